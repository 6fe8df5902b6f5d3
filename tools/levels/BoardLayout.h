#pragma once
#include "tools/levels/ClueLook.h"
#include "tools/levels/PackSource.h"
#include "game/play/core/PZ_BOARD_FIT.h"

#include <string>
#include <vector>

namespace levelkit {

// A rectangle on the logical screen; right and bottom lie just outside it.
struct Rect {
  float left = 0, top = 0, right = 0, bottom = 0;

  bool fEmpty() const { return right <= left || bottom <= top; }
  bool fOverlaps(const Rect& other) const;
  bool fInside(const Rect& outer) const;
  Rect fGrown(float by) const { return {left - by, top - by, right + by, bottom + by}; }
  Rect fMoved(float dx, float dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  Rect fUnion(const Rect& other) const;
  std::string fText() const;  // "x 10..200, y 20..300"
};

// Pixels kept free between two neighbouring clue numbers (their advance boxes side by
// side, their ink one above the other): less and a player reads "1 4" as "14".
constexpr int kClueGap = 4;

// Where a level's board lies: its cell size, the centre the level file gives and the
// block gap (the level format's shiftBlock; the level tool writes 0).
struct Placement {
  int cell = 0;
  float x = 0, y = 0;
  int shiftX = 0, shiftY = 0;
};

// One clue number as the game prints it: its line, its place in the line counted from
// the board, its value, the point the font centres it on and the box it covers (the
// digits' advances across, their ink up and down).
struct ClueNumber {
  bool row = false;
  int line = 0;
  int order = 0;
  int value = 0;
  int x = 0, y = 0;
  Rect box;
};

// The parts of a board that must stay clear of the screen's controls: the cells with the
// frame around them and the two clue panels (the boxes of all their numbers).
struct BoardShape {
  Rect board;
  Rect rowPanel;
  Rect columnPanel;
  Rect fBounds() const { return board.fUnion(rowPanel).fUnion(columnPanel); }
};

// One axis of the level's board where it lies, in the game's terms (elSize, grid, block,
// shiftBlock and position along x when across, y otherwise).
game::PZ_BOARD_FIT::sAxis fBoardAxis(const Level& level, const Placement& at, bool across);
// Why the game would refuse the level's board where it lies (PZ_BOARD_FIT: numbers out of
// range, or a board reaching out of the play area); empty when the game takes it.
std::string fGameRefusal(const Level& level, const Placement& at);

// The clues of every row and column of a level (a line without filled cells shows "0").
std::vector<std::vector<int>> fRowClues(const Level& level);
std::vector<std::vector<int>> fColumnClues(const Level& level);

// Every clue number of the level, placed as the game's clue panels place them.
std::vector<ClueNumber> fClueNumbers(const Level& level, const Placement& at, const ClueLook& look);
// The board and its panels; `frameReach` is how far the frame reaches past the cells.
BoardShape fBoardShape(const Level& level, const Placement& at, const ClueLook& look, float frameReach);
// One message per pair of neighbouring numbers closer than kClueGap: numbers of
// neighbouring columns (or rows) at the same height, and neighbours within one line.
std::vector<std::string> fClueClashes(const Level& level, const Placement& at, const ClueLook& look);

// The ink of a stroke's count of that value on the cell centred at (x, y), placed as the
// game prints it: at the centre moved by the shift, truncated, centred there by the
// font's middle anchor.
Rect fStrokeCountInk(const StrokeCountLook& look, int value, float x, float y);
// The first count of a dragged stroke whose ink reaches past the inside of its mark (the
// mark's picture less its ring, BoardRules::kMarkRing), with `mark` the picture's
// rectangle around the cell's centre; every count from 1 to the longest stroke the
// board takes is tried on every cell. Empty when every count stays inside.
std::string fStrokeCountFault(const Level& level, const Placement& at, const StrokeCountLook& look,
                              const Rect& mark);

}  // namespace levelkit
