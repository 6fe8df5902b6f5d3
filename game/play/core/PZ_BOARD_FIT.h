#pragma once

#include <string>

namespace game {

// Whether a level's board numbers lay out a board the game can show: the rule
// the gameplay scene applies to every level it loads, and the level tools to
// every board they plan and every staged level they check. A board has cells
// and blocks of cells, no more lines than the screen holds at the smallest
// cell size, and lies with all its cells inside the play area (the logical
// screen less a margin all round). Pure arithmetic on the level file's
// numbers, worked in double, so no number a file can hold overflows it.
// Static rules; nothing owns an instance.
class PZ_BOARD_FIT {
 public:
  // One axis of a board as the level file gives it: elSize, grid, block,
  // shiftBlock and position along x (across) or y (down).
  struct sAxis {
    double cell = 0;
    int cells = 0;
    int perBlock = 0;
    int shift = 0;
    double centre = 0;
  };
  // From the first pixel along an axis to just past the last.
  struct sSpan {
    double low = 0;
    double high = 0;
  };

  static constexpr int kScreenWidth = 1024;
  static constexpr int kScreenHeight = 768;
  static constexpr sSpan kPlayAcross{8, 1016};
  static constexpr sSpan kPlayDown{8, 760};
  // The smallest cell a board is planned with: a board of more lines than
  // the screen holds at it has more cells than a player can tell apart.
  static constexpr int kSmallestCell = 20;

  // Blocks needed for the cells: the ceiling of cells / perBlock; 0 when
  // there are no cells or no blocks.
  static int fBlocks(int cells, int perBlock);
  // The board's size along the axis in whole pixels (truncated towards
  // zero): whole blocks plus one gap of -shift before, between and after them.
  static double fExtent(const sAxis& axis);
  // The board along the axis: its whole extent centred on the axis's centre.
  static sSpan fBoard(const sAxis& axis);
  // The cells along the axis, from the first block's first cell to the last
  // block's last (a positive shift lets blocks overlap and reach past the
  // board's edges).
  static sSpan fCells(const sAxis& axis);

  // Why a board of that many columns and rows has too many lines for the
  // screen at the smallest cell; empty when it has not.
  static std::string fSizeProblem(int columns, int rows);
  // Why the numbers are out of range: a grid or block of no cells or of more
  // lines than the largest board, a cell size, gap or overlap beyond the
  // screen's side, a position further off the screen than its side (NaN and
  // infinities included).
  // Empty when none is; every sum of numbers in range stays far inside int.
  static std::string fNumbersProblem(const sAxis& across, const sAxis& down);
  // Why the numbers lay out no board inside the play area, naming the first
  // number out of range or the part that reaches out; empty when they do.
  static std::string fProblem(const sAxis& across, const sAxis& down);

  // "x 10..200, y 20..300", in whole pixels, for any numbers.
  static std::string fSpanText(const sSpan& across, const sSpan& down);
};

}  // namespace game
