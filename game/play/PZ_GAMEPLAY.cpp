// The gameplay scene's set-up from its look files and the level's lifecycle:
// load, show, pause, restart, hide and unload, and the frame's update and
// drawing.
#include "game/play/PZ_GAMEPLAY.h"

#include <pugixml.hpp>

#include <cstdio>
#include <string>

#include "engine/core/MR_BOUNDED_NUMBER.h"
#include "engine/platform/MC_TIMER.h"
#include "engine/resources/MC_BORROWED_XML.h"
#include "engine/resources/MC_REPOSITORY.h"
#include "framework/G_XML_VALUES.h"
#include "game/play/PZ_ELEMENT.h"
#include "game/play/PlayerValueKeys.h"
#include "game/play/cSceneHost.h"

namespace game {

namespace {

// The most coins a data file may have a cell or a bonus pay, and the most
// hints a level may hold.
constexpr int kMostPerCell = 10000;
constexpr int kMostPerBonus = 1000000;
constexpr int kMostHints = 1000;

}  // namespace

PZ_GAMEPLAY::PZ_GAMEPLAY(cSceneHost& sceneHost, const MRV_GF::G_FONT_LIBRARY* fonts,
                         const MRV::MC_STRING_TABLE* texts, bool storeButton)
    : host(sceneHost),
      field(this),
      ambient(fonts),
      controls(
          &sceneHost, this, [](PZ_GAMEPLAY* scene) { scene->fUseHint(); },
          [](PZ_GAMEPLAY* scene) { scene->fResetSelection(); }),
      bonusFlights(this, &PZ_GAMEPLAY::fOnBonusLanded) {
  fLoadSettings();
  bonusFlights.fSetAmount(bonusAmount);
  controls.fLoad(storeButton);
  fLoadEffects(fonts, texts);
  onWinSweepDone = MRV::fNewDelegate(&PZ_GAMEPLAY::fOnWinSweepDone, nullptr, this);
  onRestoreMusic = MRV::fNewDelegate(&PZ_GAMEPLAY::fRestoreMusicVolume, nullptr, this);
}

PZ_GAMEPLAY::~PZ_GAMEPLAY() {
  effects.fDeleteAll();
  objects.fDeleteAll();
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
  // Every cell of the largest board at the most a cell pays, and every bonus,
  // still sum within an int.
  currencyPerCell =
      MRV_GF::fXmlBoundedInt(root, "sunime_one", 0, kMostPerCell, currencyPerCell, SETTINGS_FILE);
  bonusAmount = MRV_GF::fXmlBoundedInt(root, "sunime_bonus", 0, kMostPerBonus, bonusAmount, SETTINGS_FILE);
  maxHints = static_cast<unsigned>(
      MRV_GF::fXmlBoundedInt(root, "max_hints", 0, kMostHints, static_cast<int>(maxHints), SETTINGS_FILE));
  return true;
}

bool PZ_GAMEPLAY::fLoadEffects(const MRV_GF::G_FONT_LIBRARY* fonts, const MRV::MC_STRING_TABLE* texts) {
  const MRV::MC_BORROWED_XML document(EFFECTS_FILE);
  const pugi::xml_node root = document.fRoot();
  const pugi::xml_node openCell = root.child("effect_open_cell");
  field.fSetRevealStep(
      MRV_GF::fXmlBoundedFloat(openCell, "anim_delay", 0.0f, MRV::kLongestDataTime, 0.0f, EFFECTS_FILE));
  if (const pugi::xml_node yes = openCell.child("yes")) board.openYes.fReadXml(yes);
  if (const pugi::xml_node no = openCell.child("no")) board.openNo.fReadXml(no);
  if (const pugi::xml_node locked = openCell.child("locked")) board.lockedSprite.fReadXml(locked);

  hintFlight.fLoad(root.child("hint_fly"), EFFECTS_FILE);

  if (const pugi::xml_node end = root.child("end_level_effect")) {
    if (const pugi::xml_node anim = end.child("sprite_anim")) endLevelAnimation.fReadXml(anim);
    endLevelSpeed =
        MRV_GF::fXmlBoundedFloat(end, "speed", 0.0f, MRV::kFastestDataSpeed, endLevelSpeed, EFFECTS_FILE);
  }
  if (const pugi::xml_node bonus = root.child("bonus_effect"))
    bonusFlights.fLoad(bonus, EFFECTS_FILE, fonts, texts);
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
  boardLayer.fInvalidate();
  mLoaded = true;
  mPaused = false;
  field.fSetCellEffects(endLevelAnimation);
  return true;
}

// A board that fails after the field has loaded leaves nothing behind: the
// next load starts from an empty field. A refused level names itself and the
// reason on stderr; the player stays where the level was chosen.
bool PZ_GAMEPLAY::fLoadBoard(const std::string& name) {
  const MRV::MC_BORROWED_XML document(name);
  const pugi::xml_node root = document.fRoot();
  if (!root) return fRefuseLevel(name, MRV::MC_REPOSITORY::fRefusalOf(name));
  levelName = name;
  const std::string why = fBoardRefusal(root);
  if (why.empty()) {
    result.picture = root.attribute("name").as_string();
    return true;
  }
  field.fClear();
  levelName.clear();
  return fRefuseLevel(name, why);
}

std::string PZ_GAMEPLAY::fBoardRefusal(const pugi::xml_node& root) {
  if (!board.fLoad(root.child("settings"))) return board.refusal;
  if (!field.fLoad(root.child("gElements"), &board)) return field.fGetRefusal();
  if (!ambient.fLoad(&board))
    return std::string("the board's look ") + PZ_BOARD_AMBIENT::AMBIENT_FILE + " is missing or lacks a part";
  return {};
}

bool PZ_GAMEPLAY::fRefuseLevel(const std::string& name, const std::string& why) {
  std::fprintf(stderr, "level %s not started: %s\n", name.c_str(), why.c_str());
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
  // The next level starts without a highlight: its board lies elsewhere, and
  // the first move over it shows the right one.
  pointerOverBoard = false;
  ambient.fHideHighlight();
  field.fClear();
  ambient.fReset();
  highlightFont = nullptr;
  return true;
}

// Flights, timers and a pending hint belong to the level that started them:
// none of them may reach the next level's cells, counter or windows.
void PZ_GAMEPLAY::fCancelFlights() {
  effects.fDeleteAll();
  bonusFlights.fDeleteAll();
  hintFlight.fCancel();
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
  ambient.fLoadResources();
  controls.fShow();
  for (MRV_GF::G_SPRITE* picture : fBoardPictures()) picture->fLoad();
  field.fLoadResources(&board);
  fLoadEffectResources();
  boardLayer.fInvalidate();
}

void PZ_GAMEPLAY::fHide() {
  boardLayer.fRelease();
  background.fUnload();
  ambient.fUnloadResources();
  controls.fHide();
  for (MRV_GF::G_SPRITE* picture : fBoardPictures()) picture->fUnload();
  field.fUnloadResources();
  fUnloadEffectResources();
}

// The hint's flight and every running bonus flight.
void PZ_GAMEPLAY::fLoadEffectResources() {
  hintFlight.fLoadResources();
  bonusFlights.fLoadResources();
}

void PZ_GAMEPLAY::fUnloadEffectResources() {
  hintFlight.fUnloadResources();
  bonusFlights.fUnloadResources();
}

void PZ_GAMEPLAY::fUpdateEffects() {
  effects.fUpdate();
  hintFlight.fUpdate();
  bonusFlights.fUpdate();
}

std::vector<MRV_GF::G_SPRITE*> PZ_GAMEPLAY::fBoardPictures() {
  return {&board.blockSprite, &board.openYes,      &board.openNo,     &board.lockedSprite,
          &board.selection,   &board.selectionYes, &board.selectionNo};
}

void PZ_GAMEPLAY::fLetGoOfPresses() {
  fEndHeldStroke();
  controls.fCancelPresses();
}

// Whatever covers the board takes the release of a stroke or of a control's
// press held under it, so they end here unapplied and the stroke's marks go:
// after the board comes back the next press starts afresh, and no later
// release, wherever it falls, applies the old stroke or flips the tool.
void PZ_GAMEPLAY::fPause() {
  fLetGoOfPresses();
  mPaused = true;
}

// The pointer moved on while the board was covered: the highlight and the
// controls' hover follow where it is now, not where it was at the pause.
void PZ_GAMEPLAY::fResume() {
  if (!mLoaded) return;
  mPaused = false;
  fPointerMove();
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
  ambient.fUpdate();
  controls.fUpdate();
  field.fUpdate();
  fUpdateEffects();
  return 0;
}

// The still parts come from the board layer; what is drawn after them never
// overlaps them, so the order is the picture's. The frame's inner edge lies
// over the board's outermost pixels, which the cells and the highlight reach:
// it stays over them, out of the layer.
int PZ_GAMEPLAY::fDraw() {
  if (!mLoaded) return 0;
  boardLayer.fDraw(field.fGetClues(), [this] { fDrawStillParts(); });
  ambient.fDrawHighlight();
  field.fDrawCells();
  field.fDrawClueAnimations();
  fDrawSelection();
  controls.fDrawHintButton();
  controls.fDrawStoreButton();
  ambient.fDrawFrame();
  ambient.fDrawErrorPanel();
  ambient.fDrawCurrency();
  controls.fDrawResetButton();
  controls.fDrawToolSwitch();
  controls.fDrawPauseButton();
  fDrawEffects();
  return 0;
}

void PZ_GAMEPLAY::fDrawStillParts() {
  background.fDraw();
  ambient.fDrawBlocks();
  ambient.fDrawRulers();
  field.fDrawClueNumbers();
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
  ambient.fSetAllowedMistakes(n);
}

void PZ_GAMEPLAY::fTellHintCount() {
  controls.fGetHintButton().fSetHintCount(result.hintsAvailable);
  controls.fGetStoreButton().fSetHintCount(result.hintsAvailable);
}

int PZ_GAMEPLAY::fRestoreMusicVolume(void* user, void*) {
  static_cast<PZ_GAMEPLAY*>(user)->host.fSetMusicShare(1.0f);
  return 1;
}

// ---- the level's figures ----

void PZ_GAMEPLAY::fStartLevelFigures(int packId, int levelId) {
  if (const MRV_GF::G_SPRITE* picture = host.fGetPackBackground()) background = *picture;
  highlightFont = ambient.fGetHighlight().font;
  result.packId = packId;
  result.levelId = levelId;
  fSetAllowedMistakes(host.fGetPlayerItem(KEY_ERRORS));
  result.hintsAvailable += host.fGetPlayerItem(KEY_START_HINT);
}

}  // namespace game
