/*
 * Checks a level's board numbers in a fixed order and returns a sentence naming the first problem,
 * or an empty string when the board fits. fProblem first runs fNumbersProblem, whose range limits
 * keep every later sum small. It then derives each axis's block count, whole-pixel extent, board
 * span and cell span, and tests the board and then its cells against the play area. fSizeProblem
 * stands alone for callers that know only the grid size. The unnamed-namespace helpers only format
 * numbers for the messages and test ranges, and no state is kept between calls.
 */
#include "game/play/core/PZ_BOARD_FIT.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

namespace {

// Whole pixels, or a short exponent form for numbers far off any screen.
std::string fNumber(double value) {
  char text[64];
  // Below 1e9 the value prints rounded to whole pixels. Larger magnitudes, infinities and NaN fail
  // the test and print with %g instead of hundreds of digits.
  std::snprintf(text, sizeof text, std::fabs(value) < 1e9 ? "%.0f" : "%g", value);
  return text;
}

std::string fPair(double x, double y) {
  char text[96];
  std::snprintf(text, sizeof text, "%g %g", x, y);
  return text;
}

std::string fPair(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

// A number, no larger either way than the screen's side (NaN is not).
bool fWithin(double value, int side) { return value >= -side && value <= side; }

// A place no further off the screen than its side.
bool fNear(double position, int side) { return position >= -side && position <= 2.0 * side; }

bool fInside(const PZ_BOARD_FIT::sSpan& span, const PZ_BOARD_FIT::sSpan& area) {
  return span.low >= area.low && span.high <= area.high;
}

// Lines of cells the screen holds along an axis at the smallest cell.
constexpr int kMostColumns = PZ_BOARD_FIT::kScreenWidth / PZ_BOARD_FIT::kSmallestCell;
constexpr int kMostRows = PZ_BOARD_FIT::kScreenHeight / PZ_BOARD_FIT::kSmallestCell;

}  // namespace

std::string PZ_BOARD_FIT::fNumbersProblem(const sAxis& across, const sAxis& down) {
  if (across.cells < 1 || down.cells < 1) return "grid " + fPair(across.cells, down.cells) + " has no cells";
  std::string size = PZ_BOARD_FIT::fSizeProblem(across.cells, down.cells);
  if (!size.empty()) return size;
  if (across.perBlock < 1 || down.perBlock < 1)
    return "block " + fPair(across.perBlock, down.perBlock) + " has no cells";
  if (across.perBlock > kMostColumns || down.perBlock > kMostRows)
    return "block " + fPair(across.perBlock, down.perBlock) + " is larger than the largest board (" +
           std::to_string(kMostColumns) + "x" + std::to_string(kMostRows) + " cells)";
  if (!fWithin(across.cell, kScreenWidth) || !fWithin(down.cell, kScreenHeight) || across.cell <= 0.0 ||
      down.cell <= 0.0)
    return "elSize " + fPair(across.cell, down.cell) + " is no cell size on the screen";
  if (!fWithin(across.shift, kScreenWidth) || !fWithin(down.shift, kScreenHeight))
    return "shiftBlock " + fPair(across.shift, down.shift) + " is a gap or overlap larger than the screen";
  // fNear allows a centre from -side to twice the side, so -1024..2048 across. A far-off position
  // is therefore reported here rather than as a board outside the play area.
  if (!fNear(across.centre, kScreenWidth) || !fNear(down.centre, kScreenHeight))
    return "position " + fPair(across.centre, down.centre) + " is far off the screen";
  return {};
}

int PZ_BOARD_FIT::fBlocks(int cells, int perBlock) {
  if (cells < 1 || perBlock < 1) return 0;
  // Ceiling division in integers: 10 cells in blocks of 4 give 10 / 4 = 2, plus 1 for the
  // remainder, so 3 blocks.
  return cells / perBlock + (cells % perBlock != 0 ? 1 : 0);
}

double PZ_BOARD_FIT::fExtent(const sAxis& axis) {
  const double blocks = fBlocks(axis.cells, axis.perBlock);
  // Every block counts as full even when the last is partial. With 10 cells in blocks of 5, cell
  // 20 and shift -4: 5*20*2 - 3*(-4) = 212 px. A positive shift shrinks the board instead.
  return std::trunc(static_cast<double>(axis.perBlock) * axis.cell * blocks - (blocks + 1.0) * axis.shift);
}

PZ_BOARD_FIT::sSpan PZ_BOARD_FIT::fBoard(const sAxis& axis) {
  const double extent = fExtent(axis);
  // A centre of 512 with an extent of 212 gives 406..618. Half an odd extent leaves a fractional
  // edge.
  const double low = axis.centre - extent / 2.0;
  return {low, low + extent};
}

// The blocks follow each other a block of cells less the shift apart, so the
// outermost cells are those of the first block and of the last.
PZ_BOARD_FIT::sSpan PZ_BOARD_FIT::fCells(const sAxis& axis) {
  // With the numbers above: start = 406 + 4 = 410, step = 100 + 4 = 104, and the last block runs
  // 514..614. The first block ends at 510, so the cells span 410..614, 4 px inside the board.
  const double start = fBoard(axis).low - axis.shift;
  const int blocks = fBlocks(axis.cells, axis.perBlock);
  // There are no blocks only when cells or perBlock is below 1, which fNumbersProblem rejects
  // before fProblem gets here.
  if (blocks == 0) return {start, start};
  const double step = static_cast<double>(axis.perBlock) * axis.cell - axis.shift;
  const double lastStart = start + (blocks - 1) * step;
  const double firstEnd = start + std::min(axis.perBlock, axis.cells) * axis.cell;
  const double lastEnd =
      lastStart + (axis.cells - static_cast<double>(blocks - 1) * axis.perBlock) * axis.cell;
  // min and max matter when shift exceeds a block's width. The step then turns negative and the
  // last block starts before the first.
  return {std::min(start, lastStart), std::max(firstEnd, lastEnd)};
}

std::string PZ_BOARD_FIT::fSizeProblem(int columns, int rows) {
  if (columns <= kMostColumns && rows <= kMostRows) return {};
  return "a board of " + std::to_string(columns) + "x" + std::to_string(rows) +
         " cells is larger than the screen even at " + std::to_string(kSmallestCell) + " px cells";
}

std::string PZ_BOARD_FIT::fProblem(const sAxis& across, const sAxis& down) {
  std::string numbers = fNumbersProblem(across, down);
  if (!numbers.empty()) return numbers;
  // Numbers in range can still overlap the blocks until the extent is zero or negative. This is
  // caught before any span is built from that extent.
  if (fExtent(across) <= 0.0 || fExtent(down) <= 0.0)
    return "shiftBlock " + fPair(across.shift, down.shift) +
           " overlaps the blocks until the board has no size";
  const std::string playArea = " out of the play area (" + fSpanText(kPlayAcross, kPlayDown) + ")";
  const sSpan boardAcross = fBoard(across);
  const sSpan boardDown = fBoard(down);
  if (!fInside(boardAcross, kPlayAcross) || !fInside(boardDown, kPlayDown))
    return "the board (" + fSpanText(boardAcross, boardDown) + ") reaches" + playArea;
  const sSpan cellsAcross = fCells(across);
  const sSpan cellsDown = fCells(down);
  // Cells are checked apart from the board because a positive shift lets the outer blocks reach
  // past the board's edges.
  if (!fInside(cellsAcross, kPlayAcross) || !fInside(cellsDown, kPlayDown))
    return "the cells (" + fSpanText(cellsAcross, cellsDown) + ") reach" + playArea;
  return {};
}

std::string PZ_BOARD_FIT::fSpanText(const sSpan& across, const sSpan& down) {
  return "x " + fNumber(across.low) + ".." + fNumber(across.high) + ", y " + fNumber(down.low) + ".." +
         fNumber(down.high);
}

}  // namespace game
