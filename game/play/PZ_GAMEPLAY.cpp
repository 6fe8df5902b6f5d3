#include "game/play/PZ_GAMEPLAY.h"

#include <memory>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include <pugixml.hpp>

#include "engine/core/MR_RESULTS.h"
#include "engine/gui/MC_FONT.h"
#include "engine/gui/MS_FONT_ANCHOR.h"
#include "engine/objects/MC_BOT_MOVE_CUBEBEZIER.h"
#include "engine/objects/MC_BOT_SLEEP.h"
#include "engine/core/MS_POINT2I.h"
#include "engine/platform/MC_INPUT.h"
#include "engine/platform/MC_TIMER.h"
#include "engine/render/MC_QUAD.h"
#include "engine/resources/MC_BORROWED_XML.h"
#include "framework/G_EFFECT_T.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "framework/G_XML_VALUES.h"
#include "game/play/PZ_ELEMENT.h"
#include "game/play/PlayerValueKeys.h"
#include "game/play/cSceneHost.h"

namespace game {

namespace {

// Colour of the hint picture while no hint flies: white, fully transparent.
constexpr uint32_t HINT_HIDDEN = 0x00FFFFFF;
constexpr uint32_t HINT_SHOWN = 0xFFFFFFFF;
// How long the hint's finish burst lasts, and where its trail waits.
constexpr float HINT_BURST = 0.5f;
constexpr float PARKED = -500.0f;
// How often a won level looks again whether its flights have ended.
constexpr float FINISH_RETRY = 0.12f;

using HINT_FLIGHT = MRV_GF::G_EFFECT_T<PZ_ELEMENT*>;

}  // namespace

PZ_GAMEPLAY::PZ_GAMEPLAY(cSceneHost& sceneHost, const MRV_GF::G_FONT_LIBRARY* fonts,
                         const MRV::MC_STRING_TABLE* texts, bool storeButton)
    : host(sceneHost),
      field(this),
      ambient(fonts),
      controls(
          &sceneHost, this, [](PZ_GAMEPLAY* scene) { scene->fUseHint(); },
          [](PZ_GAMEPLAY* scene) { scene->fResetSelection(); }) {
  fLoadSettings();
  controls.fLoad(storeButton);
  fLoadEffects(fonts, texts);
  onWinSweepDone = MRV::fNewDelegate(&PZ_GAMEPLAY::fOnWinSweepDone, nullptr, this);
  onRestoreMusic = MRV::fNewDelegate(&PZ_GAMEPLAY::fRestoreMusicVolume, nullptr, this);
}

PZ_GAMEPLAY::~PZ_GAMEPLAY() {
  effects.fDeleteAll();
  objects.fDeleteAll();
  fDeleteBonuses();
  delete onRestoreMusic;
  delete onWinSweepDone;
}

bool PZ_GAMEPLAY::fLoadSettings() {
  const MRV::MC_BORROWED_XML document(SETTINGS_FILE);
  const pugi::xml_node root = document.fRoot();
  const pugi::xml_attribute one = root.attribute("sunime_one");
  const pugi::xml_attribute bonus = root.attribute("sunime_bonus");
  const pugi::xml_attribute hints = root.attribute("max_hints");
  // All three or none: a half-written file keeps every default.
  if (!one || !bonus || !hints) return false;
  currencyPerCell = MRV_GF::fXmlInt(one);
  bonusAmount = MRV_GF::fXmlInt(bonus);
  maxHints = MRV_GF::fXmlUnsigned(hints);
  return true;
}

bool PZ_GAMEPLAY::fLoadEffects(const MRV_GF::G_FONT_LIBRARY* fonts, const MRV::MC_STRING_TABLE* texts) {
  const MRV::MC_BORROWED_XML document(EFFECTS_FILE);
  const pugi::xml_node root = document.fRoot();
  const pugi::xml_node openCell = root.child("effect_open_cell");
  field.fSetRevealStep(MRV_GF::fXmlFloat(openCell.attribute("anim_delay")));
  if (const pugi::xml_node yes = openCell.child("yes")) board.openYes.fReadXml(yes);
  if (const pugi::xml_node no = openCell.child("no")) board.openNo.fReadXml(no);
  if (const pugi::xml_node locked = openCell.child("locked")) board.lockedSprite.fReadXml(locked);

  // Without "hint_fly" the flight keeps its defaults: straight, 600 px/s.
  if (const pugi::xml_node hint = root.child("hint_fly")) {
    deflection1 = MRV_GF::fXmlInt(hint.attribute("deflection1"));
    deflection2 = MRV_GF::fXmlInt(hint.attribute("deflection2"));
    hintSpeed = MRV_GF::fXmlFloat(hint.attribute("speed"));
    if (const pugi::xml_node fly = hint.child("sprite_fly")) hintSprite.fReadXml(fly);
    if (const pugi::xml_node finish = hint.child("particles_finish")) hintFinishParticles.fReadXml(finish);
    if (const pugi::xml_node follow = hint.child("particles_follow")) hintTrailParticles.fReadXml(follow);
  }
  hintSprite.fSetColor(HINT_HIDDEN);

  if (const pugi::xml_node end = root.child("end_level_effect")) {
    if (const pugi::xml_node anim = end.child("sprite_anim")) endLevelAnimation.fReadXml(anim);
    endLevelSpeed = MRV_GF::fXmlFloat(end.attribute("speed"), endLevelSpeed);
  }
  if (const pugi::xml_node bonus = root.child("bonus_effect")) bonusTemplate.fLoad(bonus, fonts, texts);
  return static_cast<bool>(root);
}

// ---- level lifecycle ----

bool PZ_GAMEPLAY::fLoadLevel(const std::string& name) {
  if (!levelName.empty()) fUnloadLevel();
  inputLocked = false;
  finished = false;
  // A level without the player's records of it cannot be scored: it does not load.
  int packId = 0;
  int levelId = 0;
  if (!host.fBeginLevel(packId, levelId)) return false;
  if (!fLoadBoard(name)) return false;
  fStartLevelFigures(packId, levelId);
  controls.fSelectFillTool();
  fTellHintCount();
  mLoaded = true;
  mPaused = false;
  field.fSetCellEffects(endLevelAnimation);
  return true;
}

// A board that fails after the field has loaded leaves nothing behind: the
// next load starts from an empty field.
bool PZ_GAMEPLAY::fLoadBoard(const std::string& name) {
  const MRV::MC_BORROWED_XML document(name);
  const pugi::xml_node root = document.fRoot();
  if (!root) return false;
  levelName = name;
  if (board.fLoad(root.child("settings")) && field.fLoad(root.child("gElements"), &board) && fLoadAmbient()) {
    result.picture = root.attribute("name").as_string();
    return true;
  }
  field.fClear();
  levelName.clear();
  return false;
}

bool PZ_GAMEPLAY::fUnloadLevel() {
  if (!mLoaded) return false;
  mLoaded = false;
  levelName.clear();
  result = PZ_LEVEL_RESULT{};
  fCancelFlights();
  fCancelLossQuestion();
  // A stroke still held refers to cells about to go; it ends with them.
  fResetSelection();
  pointerOverBoard = false;
  field.fClear();
  fResetAmbient();
  highlightFont = nullptr;
  return true;
}

// Flights, timers and a pending hint belong to the level that started them:
// none of them may reach the next level's cells, counter or windows.
void PZ_GAMEPLAY::fCancelFlights() {
  effects.fDeleteAll();
  fDeleteBonuses();
  hintSprite.fStop();
  hintSprite.fSetColor(HINT_HIDDEN);
  hintTrailParticles.fGetSystem().fStop();
  inputLocked = false;
  controls.fGetHintButton().fCancelSlide();
  if (objects.fCount() != 0) {
    objects.fDeleteAll();
    fRestoreMusicVolume(this, nullptr);
  }
}

void PZ_GAMEPLAY::fShow() {
  background.fLoad();
  background.fGetTransform()->fSetPosition(0.0f, 0.0f, 0.0f);
  background.fSetHotSpot(MRV::HS_UL, 0.0f, 0.0f);
  fShowAmbient();
  controls.fShow();
  for (MRV_GF::G_SPRITE* picture : fBoardPictures()) picture->fLoad();
  field.fLoadResources(&board);
  fLoadEffectResources();
}

void PZ_GAMEPLAY::fHide() {
  background.fUnload();
  fHideAmbient();
  controls.fHide();
  for (MRV_GF::G_SPRITE* picture : fBoardPictures()) picture->fUnload();
  field.fUnloadResources();
  fUnloadEffectResources();
}

std::vector<MRV_GF::G_SPRITE*> PZ_GAMEPLAY::fBoardPictures() {
  return {&board.blockSprite, &board.openYes,      &board.openNo,     &board.lockedSprite,
          &board.selection,   &board.selectionYes, &board.selectionNo};
}

void PZ_GAMEPLAY::fLoadEffectResources() {
  hintSprite.fLoad();
  hintFinishParticles.fLoad();
  hintTrailParticles.fLoad();
  fLoadBonusResources();
}

void PZ_GAMEPLAY::fUnloadEffectResources() {
  hintSprite.fUnload();
  hintFinishParticles.fUnload();
  hintTrailParticles.fUnload();
  fUnloadBonusResources();
}

void PZ_GAMEPLAY::fPause() { mPaused = true; }

void PZ_GAMEPLAY::fResume() {
  if (mLoaded) mPaused = false;
}

void PZ_GAMEPLAY::fRestartLevel() {
  const std::string name = levelName;
  fUnloadLevel();
  fHide();
  fLoadLevel(name);
  fShow();
}

int PZ_GAMEPLAY::fUpdate() {
  objects.fUpdate();
  if (!mLoaded || mPaused) return -1;
  // The clock stops at the end: the result shows and keeps the time of the win.
  if (!finished) result.time += MRV::gFrameStep.load();
  fUpdateAmbient();
  controls.fUpdate();
  field.fUpdate();
  fUpdateEffects();
  return 0;
}

void PZ_GAMEPLAY::fUpdateEffects() {
  effects.fUpdate();
  hintFinishParticles.fUpdate();
  hintTrailParticles.fUpdate();
  hintSprite.fUpdate();
  fUpdateBonuses();
}

int PZ_GAMEPLAY::fDraw() {
  if (!mLoaded) return 0;
  background.fDraw();
  fDrawAmbientUnder();
  field.fDraw();
  fDrawSelection();
  controls.fDrawHintButton();
  controls.fDrawStoreButton();
  fDrawAmbientOver();
  controls.fDrawResetButton();
  controls.fDrawToolSwitch();
  controls.fDrawPauseButton();
  fDrawEffects();
  return 0;
}

bool PZ_GAMEPLAY::fCanRefillHints() const {
  return result.hintsAvailable == 0 && host.fGetPlayerItem(KEY_START_HINT) > 0;
}

void PZ_GAMEPLAY::fAddControlListener(cControlDelegate* listener) { controls.fAddListener(listener); }

void PZ_GAMEPLAY::fSetBlocks(bool cells, bool hint, bool tool, bool store, bool reset) {
  controls.fSetBlocks(hint, tool, store, reset);
  field.fSetAllBlocked(cells);
}

void PZ_GAMEPLAY::fSetAllowedMistakes(int n) {
  allowedMistakes = n;
  fAmbientAllowedMistakes(n);
}

void PZ_GAMEPLAY::fTellHintCount() {
  controls.fGetHintButton().fSetHintCount(result.hintsAvailable);
  controls.fGetStoreButton().fSetHintCount(result.hintsAvailable);
}

// ---- pointer and strokes ----

int PZ_GAMEPLAY::fPointerMove() {
  if (!mLoaded || mPaused) return -1;
  controls.fPointerMove();
  if (MRV::gMousePosition == nullptr) return -1;
  const int x = MRV::gMousePosition->x;
  const int y = MRV::gMousePosition->y;
  const auto left = static_cast<int>(board.cellOrigin.x);
  const auto top = static_cast<int>(board.cellOrigin.y);
  if (left <= x && x <= left + board.extent.x && top <= y && y <= top + board.extent.y) {
    pointerOverBoard = true;
    fUpdateHoverCell(x - left, y - top);
    return -1;
  }
  pointerOverBoard = false;
  if (!dragging) {
    hoverRow = hoverColumn = -1;
    fAmbientHideHighlight();
  }
  return -1;
}

// The cell along one axis under an offset from the first cell's edge,
// following the cells as drawn: every block is followed by a gap of -shift
// pixels. An offset in a gap picks the block's last cell, the nearest one.
int PZ_GAMEPLAY::fCellAlong(float offset, float cellSize, int shift, int block) {
  if (cellSize <= 0.0f || block < 1) return 0;
  const float blockSpan = static_cast<float>(block) * cellSize - static_cast<float>(shift);
  const int blockIndex = blockSpan > 0.0f ? static_cast<int>(offset / blockSpan) : 0;
  const float inBlock = offset - static_cast<float>(blockIndex) * (blockSpan > 0.0f ? blockSpan : 0.0f);
  const int cell = std::min(static_cast<int>(inBlock / cellSize), block - 1);
  return blockIndex * block + cell;
}

void PZ_GAMEPLAY::fUpdateHoverCell(int x, int y) {
  const int oldRow = hoverRow;
  const int oldColumn = hoverColumn;
  hoverRow = fCellAlong(static_cast<float>(y), board.elSize.y, board.shiftBlock.y, board.block.y);
  hoverColumn = fCellAlong(static_cast<float>(x), board.elSize.x, board.shiftBlock.x, board.block.x);
  hoverRow = std::min(hoverRow, board.grid.y - 1);
  hoverColumn = std::min(hoverColumn, board.grid.x - 1);
  if (dragging) {
    // The stroke stays on its start row or column: the longer way wins, a
    // tie goes along the row.
    if (std::abs(hoverRow - startRow) > std::abs(hoverColumn - startColumn)) {
      hoverColumn = startColumn;
    } else {
      hoverRow = startRow;
    }
  }
  if (hoverRow != oldRow || hoverColumn != oldColumn) fOnHoverChanged();
}

void PZ_GAMEPLAY::fOnHoverChanged() {
  if (!pointerOverBoard) return;
  fUpdateSelection();
  if (const PZ_ELEMENT* cell = field.fGetCell(hoverRow, hoverColumn))
    fAmbientShowHighlight(cell->fGetCenter());
}

void PZ_GAMEPLAY::fUpdateSelection() {
  selection.clear();
  if (dragging) selection = field.fGetLineCells(startRow, startColumn, hoverRow, hoverColumn);
}

// An ended level takes no strokes, whatever left its input open; its controls
// (the pause button) still answer.
int PZ_GAMEPLAY::fButtonDown(int button) {
  if (!mLoaded || mPaused || inputLocked) return 0;
  controls.fButtonDown(button);
  if (finished || !pointerOverBoard) return 0;
  const PZ_ELEMENT* cell = field.fGetCell(hoverRow, hoverColumn);
  if (cell == nullptr) return -1;
  if (cell->fHitTest(button) != MRV::RC_HANDLED) return 0;
  const int switchTool = controls.fIsFillTool() ? 1 : 0;
  tool = button == 1 ? switchTool : 1 - switchTool;
  dragging = true;
  startRow = hoverRow;
  startColumn = hoverColumn;
  controls.fArmResetButton();
  return MRV::RC_HANDLED;
}

int PZ_GAMEPLAY::fButtonUp(int button) {
  if (!mLoaded || mPaused || inputLocked) return 0;
  controls.fButtonUp(button);
  if (finished) {
    // A stroke held while the level ended is not applied.
    fResetSelection();
    return 0;
  }
  if (startRow == -1 || startColumn == -1) return 0;
  const int row = startRow;
  const int column = startColumn;
  dragging = false;
  startRow = startColumn = -1;
  fUpdateSelection();
  controls.fDisarmResetButton();
  field.fStroke(row, column, hoverRow, hoverColumn, tool == 1);
  return 0;
}

void PZ_GAMEPLAY::fResetSelection() {
  selection.clear();
  dragging = false;
  startRow = startColumn = hoverRow = hoverColumn = -1;
  controls.fDisarmResetButton();
}

// ---- correct cells, bonuses and earned hints ----

void PZ_GAMEPLAY::fOnCellOpened(PZ_ELEMENT* cell) {
  if (!cell->fIsFilled()) return;
  fEarn(currencyPerCell);
  if (cell->fIsBonus()) fLaunchBonus(cell);
  fGrantEarnedHint();
}

void PZ_GAMEPLAY::fEarn(int amount) {
  result.earned += amount;
  fAmbientAddCurrency(amount);
}

// Hints are earned at the fractions 1/(maxHints+1), 2/(maxHints+1) ... of the
// filled cells, counted exactly so a fraction equal to a threshold grants
// nothing: revealed / filled > (granted + 1) / (maxHints + 1).
void PZ_GAMEPLAY::fGrantEarnedHint() {
  if (static_cast<unsigned>(result.hintsAvailable) >= maxHints) return;
  const double progress =
      static_cast<double>(field.fGetRevealedCount()) / static_cast<double>(field.fGetFilledCount());
  const double threshold = (result.hintsGranted + 1) * (1.0 / (static_cast<double>(maxHints) + 1.0));
  if (!(progress > threshold)) return;
  result.hintsGranted += 1;
  result.hintsAvailable += 1;
  fTellHintCount();
}

// ---- hints ----

MRV::MS_VECTOR3 PZ_GAMEPLAY::fHintStart() {
  if (!hintStartTaken) {
    hintStart = hintSprite.fGetTransform()->position;
    hintStartTaken = true;
  }
  return hintStart;
}

// The button slides away before it asks: a level that has ended meanwhile
// gets no hint, and keeps it uncounted.
void PZ_GAMEPLAY::fUseHint() {
  PZ_ELEMENT* target = finished ? nullptr : field.fGetHintTarget();
  if (target == nullptr) {
    // Nothing left to hint: the button that slid away comes back.
    fTellHintCount();
    return;
  }
  inputLocked = true;
  const MRV::MS_VECTOR3 start = fHintStart();
  hintSprite.fSetColor(HINT_SHOWN);
  hintSprite.fGetTransform()->fSetPosition(start.x, start.y, 0.0f);

  auto* flight = new HINT_FLIGHT();
  flight->fAddStepWithHandler(this, &PZ_GAMEPLAY::fOnHintArrived, target);
  const MRV::MS_VECTOR2 centre = target->fGetCenter();
  const MRV::MS_VECTOR3 end(centre.x, centre.y, 0.0f);
  const MRV::MS_VECTOR3 d(end.x - start.x, end.y - start.y, end.z - start.z);
  MRV::MS_VECTOR3 control1(start.x + 0.33f * d.x, start.y + 0.33f * d.y + static_cast<float>(deflection1),
                           start.z + 0.33f * d.z);
  MRV::MS_VECTOR3 control2(start.x + 0.66f * d.x, start.y + 0.66f * d.y + static_cast<float>(deflection2),
                           start.z + 0.66f * d.z);
  flight->fAddBot(
      MRV::fNewBotMoveCubeBezier(hintSprite.fGetTransform(), control1, control2, end, 0.0f, hintSpeed, 0.0f));
  hintTrailParticles.fSetEmitterX(PARKED);
  hintTrailParticles.fSetEmitterY(PARKED);
  hintTrailParticles.fGetSystem().fEmitParticle();
  effects.fAdd(flight);
  hintSprite.fStart(0.0f);
  if (result.hintsAvailable != 0) {
    result.hintsAvailable -= 1;
    result.hintsUsed += 1;
  }
  fTellHintCount();
}

// A level that ended while the hint flew stays as it ended: its board stays
// locked and the hint opens nothing.
void PZ_GAMEPLAY::fOnHintArrived(void* user, PZ_ELEMENT* cell) {
  auto* scene = static_cast<PZ_GAMEPLAY*>(user);
  const MRV::MS_VECTOR3& at = scene->hintSprite.fGetTransform()->position;
  scene->hintFinishParticles.fSetEmitterX(at.x);
  scene->hintFinishParticles.fSetEmitterY(at.y);
  scene->hintFinishParticles.fGetSystem().fBurst(HINT_BURST);
  scene->hintTrailParticles.fGetSystem().fStop();
  scene->hintSprite.fSetColor(HINT_HIDDEN);
  if (scene->finished) return;
  scene->inputLocked = false;
  scene->field.fStroke(cell->fGetRow(), cell->fGetColumn(), cell->fGetRow(), cell->fGetColumn(), true);
  scene->host.fOnHintUsed();
}

void PZ_GAMEPLAY::fDrawEffects() {
  if (hintSprite.fIsPlaying()) {
    hintSprite.fDraw();
    hintFinishParticles.fDraw();
    const MRV::MS_VECTOR3& at = hintSprite.fGetTransform()->position;
    hintTrailParticles.fSetEmitterX(at.x);
    hintTrailParticles.fSetEmitterY(at.y);
    hintTrailParticles.fDraw();
  }
  fDrawBonuses();
}

void PZ_GAMEPLAY::fOnEvent(const std::string& event, const std::string& id) {
  if (!mLoaded || event != "buy") return;
  if (id == KEY_REFILL_HINT) {
    result.hintsAvailable += host.fGetPlayerItem(KEY_START_HINT);
    fTellHintCount();
  } else if (id == KEY_ERRORS) {
    fSetAllowedMistakes(host.fGetPlayerItem(KEY_ERRORS));
  }
}

// ---- selection pictures ----

// The fill tool's picture for a fill, the cross tool's for a cross, drawn at
// the cell's centre; with the highlight's font each cell of a dragged stroke
// is numbered from 1, and the hovered cell shows the stroke's length.
void PZ_GAMEPLAY::fDrawSelection() {
  if (highlightFont != nullptr) fPrepareHighlightFont();
  const int count = static_cast<int>(selection.size());
  for (int i = 0; i + 1 < count; ++i) fDrawSelectionMark(selection[static_cast<size_t>(i)], tool == 1, i + 1);
  const PZ_ELEMENT* hovered = field.fGetCell(hoverRow, hoverColumn);
  if (hovered == nullptr) return;
  const bool fill = selection.empty() ? controls.fIsFillTool() : tool == 1;
  fDrawSelectionMark(hovered, fill, selection.empty() ? 0 : count);
}

void PZ_GAMEPLAY::fDrawSelectionMark(const PZ_ELEMENT* cell, bool fill, int number) {
  const MRV::MS_VECTOR2 centre = cell->fGetCenter();
  (fill ? board.selectionYes : board.selectionNo).fDrawAt(centre.x, centre.y, 0.0f, 1.0f, 1.0f);
  if (highlightFont == nullptr || number == 0) return;
  const MRV::MS_VECTOR2 shift = fAmbientHighlightShift();
  // The font is shared: the number is placed from its top left corner here,
  // whatever anchor another screen left on it.
  const MRV::MS_FONT_ANCHOR anchor(*highlightFont, MRV::HS_UL);
  highlightFont->fPrintW(static_cast<int>(centre.x + shift.x), static_cast<int>(centre.y + shift.y), L"%i",
                         number);
}

// ---- mistakes, losing and winning ----

// The mistake panel's sign also plays on the cell, which keeps it.
void PZ_GAMEPLAY::fOnMistake(PZ_ELEMENT* cell) {
  if (cell->fIsFilled()) fEarn(currencyPerCell);
  result.mistakes += 1;
  fAmbientAddMistake();
  cell->fMarkMistake(ambient.fGetMistakes().signTemplate);
  if (result.mistakes >= allowedMistakes) fFinish(false);
}

void PZ_GAMEPLAY::fCheckSolved() {
  if (field.fGetProgress() >= 1.0f) fFinish(true);
}

void PZ_GAMEPLAY::fPlaySound(const char* name) { host.fPlaySound(name); }

void PZ_GAMEPLAY::fFinish(bool won) {
  if (finished) return;
  finished = true;
  if (won) {
    fOnLevelWon();
  } else {
    fOnLevelLost();
  }
}

// The music gives way to the win's sound until it has played; the coins
// still flying count toward the win before the game records it.
void PZ_GAMEPLAY::fOnLevelWon() {
  inputLocked = true;
  const float sweep = field.fStartWinSweep(endLevelSpeed, onWinSweepDone);
  host.fSetMusicShare(0.5f);
  host.fPlaySound("levelwin");
  objects.fAdd(MRV::fNewBotSleep(nullptr, onRestoreMusic, host.fGetSoundLength("levelwin"), 0));
  fPayFlyingCoins();
  host.fOnLevelWon(result, sweep);
}

int PZ_GAMEPLAY::fOnWinSweepDone(void* user, void*) {
  auto* scene = static_cast<PZ_GAMEPLAY*>(user);
  if (scene->effects.fIsEmpty()) {
    if (MRV_GF::G_WINDOW_MANAGER* windows = scene->host.fGetWindows()) windows->fShow("GP_Finish", false);
  } else {
    scene->objects.fAdd(MRV::fNewBotSleep(nullptr, scene->onWinSweepDone, FINISH_RETRY, 0));
  }
  return 0;
}

void PZ_GAMEPLAY::fOnLevelLost() {
  host.fPlaySound("levelloose");
  host.fOnLevelLost();
  if (fOfferSecondChance()) return;
  if (host.fGetHeartsLeft() < 1) {
    fShowLossDialog("Confirm_Restart_NoHealth", false);
  } else {
    fShowLossDialog("Confirm_Restart_Finish", false);
  }
}

// The three questions after a loss open once the mistake panel has shown its
// last sign and held it in view, and pause the board when they are up.
bool PZ_GAMEPLAY::fShowLossDialog(const char* name, bool intAnswer) {
  MRV_GF::G_WINDOW_MANAGER* windows = host.fGetWindows();
  auto* dialog = dynamic_cast<MRV_GF::G_WINDOW_CONFIRM*>(windows != nullptr ? windows->fFind(name) : nullptr);
  if (dialog == nullptr) return false;
  if (intAnswer) {
    dialog->fSetIntCallback(this, [](void* scene, int answer) {
      static_cast<PZ_GAMEPLAY*>(scene)->fOnSecondChanceAnswer(answer);
    });
  } else if (std::string(name) == "Confirm_Restart_NoHealth") {
    dialog->fSetBoolCallback(
        this, [](void* scene, bool yes) { static_cast<PZ_GAMEPLAY*>(scene)->fOnRestartNoHealthAnswer(yes); });
  } else {
    dialog->fSetBoolCallback(
        this, [](void* scene, bool yes) { static_cast<PZ_GAMEPLAY*>(scene)->fOnRestartFinishAnswer(yes); });
  }
  dialog->fSetEventCallback(MRV_GF::WE_SHOWN, this,
                            [](void* scene) { static_cast<PZ_GAMEPLAY*>(scene)->fPause(); });
  dialog->fSetDelay(true, fAmbientQuestionDelay());
  inputLocked = true;
  lossQuestion = dialog;
  windows->fShow(name, false);
  return true;
}

// A question still waiting to come up, or up and unanswered, belongs to the
// level being unloaded: it closes at once and no answer of it reaches the
// next level, nor does its coming up pause it.
void PZ_GAMEPLAY::fCancelLossQuestion() {
  MRV_GF::G_WINDOW_CONFIRM* question = std::exchange(lossQuestion, nullptr);
  if (question == nullptr) return;
  question->fSetBoolCallback(nullptr, nullptr);
  question->fSetIntCallback(nullptr, nullptr);
  question->fSetEventCallback(MRV_GF::WE_SHOWN, nullptr, nullptr);
  question->fHide(true);
}

bool PZ_GAMEPLAY::fOfferSecondChance() { return fShowLossDialog("Confirm_SecondChance", true); }

// Button 4 of the second-chance question leaves like button 5: no answer
// may leave the player on a paused, finished board.
void PZ_GAMEPLAY::fOnSecondChanceAnswer(int answer) {
  lossQuestion = nullptr;
  if (answer == 1) {
    if (host.fGetHeartsLeft() < 1) {
      fShowLossDialog("Confirm_Restart_NoHealth", false);
    } else {
      fLeaveLostLevel(true);
    }
  } else if (answer == 0 || answer == -1) {
    fLeaveLostLevel(false);
  }
}

// An answered question closes itself: the level it leaves no longer holds it.
void PZ_GAMEPLAY::fOnRestartFinishAnswer(bool yes) {
  lossQuestion = nullptr;
  fLeaveLostLevel(yes);
}

void PZ_GAMEPLAY::fOnRestartNoHealthAnswer(bool) {
  lossQuestion = nullptr;
  fLeaveLostLevel(false);
}

void PZ_GAMEPLAY::fLeaveLostLevel(bool restart) {
  if (restart) {
    host.fRestartLevel();
    return;
  }
  MRV_GF::G_WINDOW_MANAGER* windows = host.fGetWindows();
  MRV_GF::G_WINDOW* fade = windows != nullptr ? windows->fShow("Fade_Transition", false) : nullptr;
  if (fade != nullptr) fade->fSetEventCallback(MRV_GF::WE_SHOWN, this, &PZ_GAMEPLAY::fOnFadeToLevels);
}

void PZ_GAMEPLAY::fOnFadeToLevels(void* user) {
  cSceneHost& host = static_cast<PZ_GAMEPLAY*>(user)->host;
  host.fLeaveForLevelList();
  MRV_GF::G_WINDOW_MANAGER* windows = host.fGetWindows();
  if (windows == nullptr) return;
  if (MRV_GF::G_WINDOW* fade = windows->fHide("Fade_Transition", false))
    fade->fSetEventCallback(MRV_GF::WE_SHOWN, nullptr, nullptr);
}

int PZ_GAMEPLAY::fRestoreMusicVolume(void* user, void*) {
  static_cast<PZ_GAMEPLAY*>(user)->host.fSetMusicShare(1.0f);
  return 1;
}

// ---- the level's figures ----

void PZ_GAMEPLAY::fStartLevelFigures(int packId, int levelId) {
  if (const MRV_GF::G_SPRITE* picture = host.fGetPackBackground()) background = *picture;
  highlightFont = fAmbientHighlightFont();
  result.packId = packId;
  result.levelId = levelId;
  fSetAllowedMistakes(host.fGetPlayerItem(KEY_ERRORS));
  result.hintsAvailable += host.fGetPlayerItem(KEY_START_HINT);
}

// ---- the board decorations ----

bool PZ_GAMEPLAY::fLoadAmbient() { return ambient.fLoad(&board); }
void PZ_GAMEPLAY::fResetAmbient() { ambient.fReset(); }
void PZ_GAMEPLAY::fShowAmbient() { ambient.fLoadResources(); }
void PZ_GAMEPLAY::fHideAmbient() { ambient.fUnloadResources(); }
void PZ_GAMEPLAY::fUpdateAmbient() { ambient.fUpdate(); }

void PZ_GAMEPLAY::fDrawAmbientUnder() {
  ambient.fDrawBlocks();
  ambient.fDrawRulers();
  ambient.fDrawHighlight();
}

void PZ_GAMEPLAY::fDrawAmbientOver() {
  ambient.fDrawFrame();
  ambient.fDrawErrorPanel();
  ambient.fDrawCurrency();
}

void PZ_GAMEPLAY::fAmbientAllowedMistakes(int n) { ambient.fSetAllowedMistakes(n); }

void PZ_GAMEPLAY::fAmbientShowHighlight(const MRV::MS_VECTOR2& centre) {
  ambient.fShowHighlight();
  ambient.fSetHighlight(centre.x, centre.y);
}

void PZ_GAMEPLAY::fAmbientHideHighlight() { ambient.fHideHighlight(); }
void PZ_GAMEPLAY::fAmbientAddCurrency(int amount) { ambient.fAddCurrency(amount); }
void PZ_GAMEPLAY::fAmbientAddMistake() { ambient.fAddMistake(); }
float PZ_GAMEPLAY::fAmbientQuestionDelay() const {
  return const_cast<PZ_BOARD_AMBIENT&>(ambient).fGetMistakes().fGetQuestionDelay();
}
MRV::MC_FONT* PZ_GAMEPLAY::fAmbientHighlightFont() const {
  return const_cast<PZ_BOARD_AMBIENT&>(ambient).fGetHighlight().font;
}
MRV::MS_VECTOR2 PZ_GAMEPLAY::fAmbientHighlightShift() const {
  const MRV::MS_POINT2I& shift = const_cast<PZ_BOARD_AMBIENT&>(ambient).fGetHighlight().shift;
  return {static_cast<float>(shift.x), static_cast<float>(shift.y)};
}

void PZ_GAMEPLAY::fPrepareHighlightFont() {
  highlightFont->fSetSpriteHotSpot(4);
  highlightFont->fSetColor(ambient.fGetHighlight().fontColor.fToARGB());
}

// ---- bonus flights ----

using BONUS_FLIGHT = MRV_GF::G_EFFECT_T<PZ_EFFECT_BONUS*>;

// One play of the coin on the cell, its flight to the counter, then its
// label drifting away; the scene owns the coin until the last step ends.
void PZ_GAMEPLAY::fLaunchBonus(PZ_ELEMENT* cell) {
  auto* bonus = new PZ_EFFECT_BONUS(bonusTemplate);
  bonuses.push_back(bonus);
  bonus->fLoadResources();
  const MRV::MS_VECTOR2 centre = cell->fGetCenter();
  bonus->sprite.fGetTransform()->fSetPosition(centre.x, centre.y, 0.0f);
  bonus->sprite.fStart(0.0f);
  auto* flight = new BONUS_FLIGHT();
  flight->fAddStepWithHandler(this, &PZ_GAMEPLAY::fOnBonusLaunched, bonus);
  flight->fAddBot(MRV::fNewBotSleep(nullptr, nullptr, bonus->fGetPlayTime(), 0));
  flight->fAddStepWithHandler(this, &PZ_GAMEPLAY::fOnBonusArrived, bonus);
  flight->fAddBot(bonus->fNewFlight());
  flight->fAddStepWithHandler(this, &PZ_GAMEPLAY::fOnBonusFinished, bonus);
  flight->fAddBot(bonus->fNewLabelDrift());
  flight->fAddBot(bonus->fNewLabelFade());
  effects.fAdd(flight);
}

void PZ_GAMEPLAY::fOnBonusLaunched(void*, PZ_EFFECT_BONUS* bonus) { bonus->fEmitTrail(); }

void PZ_GAMEPLAY::fOnBonusArrived(void* user, PZ_EFFECT_BONUS* bonus) {
  auto* scene = static_cast<PZ_GAMEPLAY*>(user);
  bonus->fSetLabel(scene->bonusAmount);
  if (bonus->paidAhead) {
    scene->fAmbientAddCurrency(scene->bonusAmount);
  } else {
    scene->fEarn(scene->bonusAmount);
  }
}

// The coins still flying at a win belong to it: their amounts count before
// the win's figures are recorded and its trophies tested.
void PZ_GAMEPLAY::fPayFlyingCoins() {
  for (PZ_EFFECT_BONUS* bonus : bonuses) {
    if (bonus->showLabel || bonus->paidAhead) continue;
    bonus->paidAhead = true;
    result.earned += bonusAmount;
  }
}

void PZ_GAMEPLAY::fOnBonusFinished(void* user, PZ_EFFECT_BONUS* bonus) {
  auto* scene = static_cast<PZ_GAMEPLAY*>(user);
  std::erase(scene->bonuses, bonus);
  delete bonus;
}

void PZ_GAMEPLAY::fDeleteBonuses() {
  for (PZ_EFFECT_BONUS* bonus : bonuses) delete bonus;
  bonuses.clear();
}

void PZ_GAMEPLAY::fLoadBonusResources() {
  for (PZ_EFFECT_BONUS* bonus : bonuses) bonus->fLoadResources();
}

void PZ_GAMEPLAY::fUnloadBonusResources() {
  for (PZ_EFFECT_BONUS* bonus : bonuses) bonus->fUnloadResources();
}

void PZ_GAMEPLAY::fUpdateBonuses() {
  for (PZ_EFFECT_BONUS* bonus : bonuses) bonus->fUpdate();
}

void PZ_GAMEPLAY::fDrawBonuses() {
  for (PZ_EFFECT_BONUS* bonus : bonuses) bonus->fDraw();
}

}  // namespace game
