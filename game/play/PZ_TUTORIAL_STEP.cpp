#include "game/play/PZ_TUTORIAL_STEP.h"

#include <cstdio>
#include <cstring>

#include "engine/core/MR_RESULTS.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "framework/G_GUI_LAYOUT.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "framework/G_XML_SIBLINGS.h"
#include "framework/G_XML_VALUES.h"
#include "framework/fLocalizeGuiTree.h"
#include "framework/fMethodCallback.h"
#include "game/play/PZ_ELEMENT.h"
#include "game/play/PZ_GAMEPLAY.h"
#include "game/play/PZ_PROCESS.h"
#include "game/play/PZ_TUTORIAL.h"
#include "game/play/cSceneHost.h"

namespace game {

namespace {

// Where an arrow the file does not describe waits: off the screen.
constexpr float kParked = -100.0f;

void fLoadPicture(MRV_GF::G_ANIMATION& animation) {
  if (!animation.fGetFile().empty()) animation.fLoad();
}

}  // namespace

PZ_TUTORIAL_STEP::PZ_TUTORIAL_STEP(const pugi::xml_node& step, int levelId, int packId, PZ_TUTORIAL* tutorial)
    : tutorial(tutorial), levelId(levelId), packId(packId) {
  type = fTypeFromName(step.attribute("type").value());
  blockCells = MRV_GF::fXmlBool(step.attribute("blockelements"), true);
  blockHint = MRV_GF::fXmlBool(step.attribute("blockhint"), true);
  blockTool = MRV_GF::fXmlBool(step.attribute("blocktool"), true);
  blockStore = MRV_GF::fXmlBool(step.attribute("blockstore"), true);
  blockReset = MRV_GF::fXmlBool(step.attribute("blockreset"), true);
  fReadGui(step.child("GUI"));
  fReadCells(step.child("cells"));
  if (pugi::xml_node node = step.child("sprite_cells")) cellHighlight.fReadXml(node);
  arrow.fSetX(kParked);
  arrow.fSetY(kParked);
  if (pugi::xml_node node = step.child("sprite_arrow")) arrow.fReadXml(node);
}

PZ_TUTORIAL_STEP::~PZ_TUTORIAL_STEP() = default;

int PZ_TUTORIAL_STEP::fTypeFromName(const char* name) {
  static constexpr const char* kNames[] = {"CELL",        "CELL_EMPTY",  "TOOL",
                                           "HINT",        "MAKERROR",    "ENDLESS",
                                           "CLICK_BONUS", "CLICK_STORE", "USE_RESET_SELECTION"};
  for (int code = 0; code < static_cast<int>(std::size(kNames)); ++code)
    if (std::strcmp(name, kNames[code]) == 0) return code;
  return CELL;
}

void PZ_TUTORIAL_STEP::fReadGui(const pugi::xml_node& layout) {
  if (!layout) return;
  gui = std::make_unique<MRV::MC_GUI_ROOT>();
  MRV_GF::fLoadGuiLayout(*gui, layout, nullptr);
  if (const MRV::MC_STRING_TABLE* texts = tutorial != nullptr ? tutorial->fGetTexts() : nullptr)
    MRV_GF::fLocalizeGuiTree(gui->fGetRoot(), *texts);
}

// Each entry holds "row column"; an entry without two numbers is left out.
void PZ_TUTORIAL_STEP::fReadCells(const pugi::xml_node& list) {
  for (pugi::xml_node entry = MRV_GF::fFirstElement(list); entry; entry = MRV_GF::fNextElement(entry)) {
    int row = 0;
    int column = 0;
    if (std::sscanf(entry.child_value(), "%d %d", &row, &column) == 2) cells.emplace_back(row, column);
  }
}

// The field of the level being played; null without a scene.
PZ_PROCESS* PZ_TUTORIAL_STEP::fRunningField() const {
  PZ_GAMEPLAY* scene = tutorial != nullptr ? tutorial->fGetScene() : nullptr;
  return scene != nullptr ? &scene->fGetField() : nullptr;
}

void PZ_TUTORIAL_STEP::fRun() {
  cSceneHost* host = tutorial != nullptr ? tutorial->fGetHost() : nullptr;
  if (host != nullptr) host->fSetBlocks(blockCells, blockHint, blockTool, blockStore, blockReset);
  PZ_PROCESS* field = fRunningField();
  if (type == CELL || type == CELL_EMPTY || type == HINT) fHighlightCells(field);
  arrow.fStart(0.0f);
  if (type != CLICK_BONUS) return;
  // The bonus step points at the first filled cell still to find, made a
  // bonus cell; on a board with none left it keeps the file's cells.
  type = CELL;
  if (field == nullptr) return;
  const std::pair<int, int> target = field->fTakeFirstUnresolved();
  if (target.first < 0) return;
  cells.assign(1, target);
  fRun();
}

void PZ_TUTORIAL_STEP::fHighlightCells(PZ_PROCESS* field) {
  highlightPositions.clear();
  for (const auto& [row, column] : cells) {
    PZ_ELEMENT* cell = field != nullptr ? field->fGetCell(row, column) : nullptr;
    if (cell == nullptr) continue;
    highlightPositions.push_back(cell->fGetCenter());
    highlightCellSize = cell->fGetSize();
    cell->fSetBlocked(false);
  }
  cellHighlight.fStart(0.0f);
}

void PZ_TUTORIAL_STEP::fShow() {
  fLoadPicture(cellHighlight);
  fLoadPicture(arrow);
  if (gui) gui->fAcquireResources();
}

void PZ_TUTORIAL_STEP::fHide() {
  cellHighlight.fUnload();
  arrow.fUnload();
  if (gui) gui->fReleaseResources();
}

void PZ_TUTORIAL_STEP::fUpdate() {
  cellHighlight.fUpdate();
  arrow.fUpdate();
  if (gui) gui->fUpdate();
}

// The ring's frame is scaled to the level's cell, as every board picture is;
// before any cell is marked, or without a picture, it keeps its own size.
MRV::MS_VECTOR2 PZ_TUTORIAL_STEP::fGetHighlightScale() const {
  const float width = cellHighlight.fGetWidth();
  const float height = cellHighlight.fGetHeight();
  return {width > 0.0f && highlightCellSize.x > 0.0f ? highlightCellSize.x / width : 1.0f,
          height > 0.0f && highlightCellSize.y > 0.0f ? highlightCellSize.y / height : 1.0f};
}

// A picture the file does not name is not drawn: there is nothing to show.
void PZ_TUTORIAL_STEP::fDraw() {
  if ((type == CELL || type == CELL_EMPTY) && !cellHighlight.fGetFile().empty()) {
    const MRV::MS_VECTOR2 scale = fGetHighlightScale();
    for (const MRV::MS_VECTOR2& at : highlightPositions)
      cellHighlight.fDrawAt(at.x, at.y, 0.0f, scale.x, scale.y);
  }
  if (!arrow.fGetFile().empty()) arrow.fDraw();
  if (gui) gui->fDraw();
}

void PZ_TUTORIAL_STEP::fPointerMove() {
  if (gui) gui->fPointerMove();
}

// The tutorial hears a press before the scene, so a hint cell under the
// pointer can be blocked before the scene would open it by hand.
void PZ_TUTORIAL_STEP::fButtonDown(int button) {
  if (gui) gui->fButtonDown();
  if (type != HINT) return;
  PZ_PROCESS* field = fRunningField();
  if (field == nullptr) return;
  for (const auto& [row, column] : cells) {
    PZ_ELEMENT* cell = field->fGetCell(row, column);
    if (cell != nullptr && cell->fHitTest(button) == MRV::RC_HANDLED) cell->fSetBlocked(true);
  }
}

int PZ_TUTORIAL_STEP::fCheckCondition() {
  const MRV::MS_GUI_EVENT* event = gui ? gui->fButtonUp() : nullptr;
  if (event != nullptr && event->id == ID_SKIP) {
    // The click belongs to the skip button: the step under it stays, also
    // one that any release ends.
    fAskToSkip();
    return 0;
  }
  PZ_PROCESS* field = fRunningField();
  switch (type) {
    case CELL:
    case CELL_EMPTY:
      return fAllCellsOpened(field) ? MRV::RC_FINISHED : 0;
    case MAKERROR:
    case ENDLESS:
      return MRV::RC_FINISHED;
    case HINT:
      fUnblockCells(field);
      return 0;
    default:
      return 0;
  }
}

void PZ_TUTORIAL_STEP::fCancelPress() {
  if (gui) gui->fGetRoot()->fCancelPressesInTree();
  if (type == HINT) fUnblockCells(fRunningField());
}

// A hint cell is kept from the player's hand only while the press that
// would open it is held.
void PZ_TUTORIAL_STEP::fUnblockCells(PZ_PROCESS* field) {
  for (const auto& [row, column] : cells)
    if (PZ_ELEMENT* cell = field != nullptr ? field->fGetCell(row, column) : nullptr)
      cell->fSetBlocked(false);
}

bool PZ_TUTORIAL_STEP::fAllCellsOpened(const PZ_PROCESS* field) const {
  for (const auto& [row, column] : cells) {
    const PZ_ELEMENT* cell = field != nullptr ? field->fGetCell(row, column) : nullptr;
    if (cell == nullptr || !cell->fIsOpened()) return false;
  }
  return true;
}

// Without the question in the scenes file the skip button does nothing.
void PZ_TUTORIAL_STEP::fAskToSkip() {
  cSceneHost* host = tutorial != nullptr ? tutorial->fGetHost() : nullptr;
  MRV_GF::G_WINDOW_MANAGER* windows = host != nullptr ? host->fGetWindows() : nullptr;
  MRV_GF::G_WINDOW* window = windows != nullptr ? windows->fShow(SKIP_WINDOW, false) : nullptr;
  auto* question = dynamic_cast<MRV_GF::G_WINDOW_CONFIRM*>(window);
  if (question == nullptr) return;
  question->fSetBoolCallback(this,
                             &MRV_GF::fMethodCallback<PZ_TUTORIAL_STEP, &PZ_TUTORIAL_STEP::fOnSkipAnswer>);
  host->fPauseScene();
}

void PZ_TUTORIAL_STEP::fOnSkipAnswer(bool yes) {
  if (tutorial == nullptr) return;
  if (cSceneHost* host = tutorial->fGetHost()) host->fResumeScene();
  if (yes) tutorial->fFinish();
}

}  // namespace game
