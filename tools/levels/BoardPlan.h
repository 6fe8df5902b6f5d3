#pragma once
#include "tools/levels/BoardLayout.h"

#include <set>
#include <string>
#include <vector>

namespace levelkit {

// Something drawn on the game screen that a board must leave uncovered.
struct ScreenArea {
  std::string name;
  Rect rect;
};

// The game screen as the level tool plans boards on it: the play area, the places the
// controls take (every level) and those the tutorial's panel takes (levels with a
// tutorial), the room kept between a board and any of them, the range of cell sizes and
// how far the board's frame reaches past the cells. The content check measures the real
// controls from the staged look files; these places enclose them.
struct ScreenPlan {
  Rect playArea;
  Rect middle;          // boards and their clues are centred on its middle as far as they can
  Rect tutorialMiddle;  // the same below the tutorial's panel
  std::vector<ScreenArea> controls;
  std::vector<ScreenArea> tutorialControls;
  float clearance = 0;
  int smallestCell = 0;
  int largestCell = 0;
  int cellStep = 2;  // even cells keep every cell centre on a whole pixel
  float frameReach = 0;
};
const ScreenPlan& fGameScreen();

// The largest cell size (and the board's place for it) at which the board, its frame and
// both clue panels lie inside the play area, clear of the controls, with no two clue
// numbers touching; the board and its clues as a whole sit as near to the middle of the
// free screen as the controls allow. `why` says what stopped it when nothing fits.
struct BoardPlan {
  bool placed = false;
  Placement at;
  std::string why;
};
BoardPlan fPlanBoard(const Level& level, const ClueLook& look, const ScreenPlan& screen, bool tutorial);

// The ids of the levels a tutorial file teaches on (its "level" elements): their boards
// stay below the tutorial's panel. Throws naming the file when it cannot be read.
std::set<int> fReadTutorialLevels(const std::string& path);

// What is wrong with a board where it lies: a part leaving the play area or covering a
// control. One message per fault.
std::vector<std::string> fCheckPlacement(const BoardShape& shape, const Rect& playArea,
                                         const std::vector<ScreenArea>& controls);

}  // namespace levelkit
