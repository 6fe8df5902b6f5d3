#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/MS_VECTOR2.h"
#include "engine/objects/G_ANIMATION.h"

namespace MRV {
class MC_GUI_ROOT;
class MC_STRING_TABLE;
}  // namespace MRV

namespace game {

class PZ_PROCESS;
class PZ_TUTORIAL;

// One step of a tutorial level, read from the tutorial file: what it blocks,
// the cells it points at, its own panel and arrow, and the condition that
// ends it. The tutorial owns its steps and hands the current one the frame
// and pointer passes; the step acts on the running level through the
// tutorial's host, the game.
class PZ_TUTORIAL_STEP {
 public:
  // Step types, as codes of the "type" attribute.
  static constexpr int CELL = 0;
  static constexpr int CELL_EMPTY = 1;
  static constexpr int TOOL = 2;
  static constexpr int HINT = 3;
  static constexpr int MAKERROR = 4;
  static constexpr int ENDLESS = 5;
  static constexpr int CLICK_BONUS = 6;
  static constexpr int CLICK_STORE = 7;
  static constexpr int USE_RESET_SELECTION = 8;
  // The step panel's control that asks to skip the tutorial.
  static constexpr int ID_SKIP = 200;
  // The pack of a level element that names none: the catalogue's first pack.
  static constexpr int FIRST_PACK = -1;
  static constexpr const char* SKIP_WINDOW = "Confirm_Skip_Tutorial";

  // The tutorial the step belongs to gives it the game and the texts of its
  // panel; a step without one reads its file and acts on nothing.
  PZ_TUTORIAL_STEP(const pugi::xml_node& step, int levelId, int packId = FIRST_PACK,
                   PZ_TUTORIAL* tutorial = nullptr);
  ~PZ_TUTORIAL_STEP();
  PZ_TUTORIAL_STEP(const PZ_TUTORIAL_STEP&) = delete;
  PZ_TUTORIAL_STEP& operator=(const PZ_TUTORIAL_STEP&) = delete;

  // The code of a type name, compared exactly; any other text is CELL.
  static int fTypeFromName(const char* name);

  void fRun();
  void fShow();
  void fHide();
  void fUpdate();
  void fDraw();
  void fPointerMove();
  void fButtonDown(int button);
  // On every release: RC_FINISHED when the step's condition is met, else 0.
  int fCheckCondition();
  // A press whose release will not come: the step's own buttons let go of it,
  // and the hint cells it blocked are free again.
  void fCancelPress();
  // The answer of the skip question.
  void fOnSkipAnswer(bool yes);

  int fGetLevelId() const { return levelId; }
  int fGetPackId() const { return packId; }
  int fGetType() const { return type; }
  const std::vector<std::pair<int, int>>& fGetCells() const { return cells; }
  const std::vector<MRV::MS_VECTOR2>& fGetHighlightPositions() const { return highlightPositions; }
  const MRV_GF::G_ANIMATION& fGetArrow() const { return arrow; }
  const MRV_GF::G_ANIMATION& fGetCellHighlight() const { return cellHighlight; }
  // How the ring around a marked cell is scaled: from its frame to the cell.
  MRV::MS_VECTOR2 fGetHighlightScale() const;
  MRV::MC_GUI_ROOT* fGetGui() const { return gui.get(); }
  bool fBlocksCells() const { return blockCells; }
  bool fBlocksHint() const { return blockHint; }
  bool fBlocksTool() const { return blockTool; }
  bool fBlocksStore() const { return blockStore; }
  bool fBlocksReset() const { return blockReset; }

 private:
  void fReadCells(const pugi::xml_node& list);
  void fReadGui(const pugi::xml_node& layout);
  void fHighlightCells(PZ_PROCESS* field);
  bool fAllCellsOpened(const PZ_PROCESS* field) const;
  void fUnblockCells(PZ_PROCESS* field);
  void fAskToSkip();
  PZ_PROCESS* fRunningField() const;

  PZ_TUTORIAL* tutorial;
  int levelId;
  int type = CELL;
  std::vector<std::pair<int, int>> cells;
  std::vector<MRV::MS_VECTOR2> highlightPositions;
  MRV::MS_VECTOR2 highlightCellSize;  // the ring is drawn at the cells' size
  MRV_GF::G_ANIMATION cellHighlight;
  MRV_GF::G_ANIMATION arrow;
  std::unique_ptr<MRV::MC_GUI_ROOT> gui;
  bool blockCells = true;
  bool blockHint = true;
  bool blockTool = true;
  bool blockStore = true;
  bool blockReset = true;
  int packId;
};

}  // namespace game
