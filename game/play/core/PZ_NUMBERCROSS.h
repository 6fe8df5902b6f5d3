#pragma once

#include <cstddef>
#include <vector>

#include "game/play/core/PZ_CLUE_ITEM.h"

namespace game {

class PZ_CELL;

// The clue numbers of every row and column, built from the level's solution,
// and the rules that cross them out as cells are revealed: after each revealed
// cell the cell's row and column are looked at again, and a number is crossed
// only once every cell of its own run is revealed and its place in the line is
// settled. Embedded in the puzzle; the clue panels draw its lists.
class PZ_NUMBERCROSS {
 public:
  using LINE = std::vector<PZ_CLUE_ITEM*>;

  PZ_NUMBERCROSS() = default;
  PZ_NUMBERCROSS(const PZ_NUMBERCROSS&) = delete;
  PZ_NUMBERCROSS& operator=(const PZ_NUMBERCROSS&) = delete;
  virtual ~PZ_NUMBERCROSS();

  // The cells in row-major order, width x height of them (not owned).
  void fBuild(const std::vector<PZ_CELL*>* cells, int width, int height);
  // Applies the crossing rules to that row and that column until a pass
  // changes nothing.
  void fUpdate(int row, int column);
  void fClear();

  PZ_CELL* fGetCell(int row, int column) const;
  std::vector<LINE>& fGetRows() { return rows; }
  std::vector<LINE>& fGetColumns() { return columns; }

  // Every filled cell of the range revealed; a range without filled cells
  // is settled once all its cells are revealed.
  bool fIsRowSettled(int row, int firstColumn, int lastColumn) const;
  bool fIsColumnSettled(int column, int firstRow, int lastRow) const;
  // The longest stretch of the rectangle where a block could still lie.
  int fLargestFreeRun(int firstRow, int lastRow, int firstColumn, int lastColumn) const;
  // A block of the item's length no longer fits both after and before it.
  bool fIsPinnedInRow(const PZ_CLUE_ITEM& item) const;
  bool fIsPinnedInColumn(const PZ_CLUE_ITEM& item) const;
  PZ_CLUE_ITEM* fUniqueLongestInRow(int row) const;
  PZ_CLUE_ITEM* fUniqueLongestInColumn(int column) const;

 private:
  // Rows and columns share one set of rules, written over a "line": a row
  // (along = column index) or a column (along = row index).
  struct LINE_VIEW {
    bool isRow;
    int index;
  };

  void fBuildLines(bool isRow);
  PZ_CELL* fLineCell(LINE_VIEW line, int along) const;
  int fLineLength(LINE_VIEW line) const;
  LINE& fLineItems(LINE_VIEW line);
  const LINE& fLineItems(LINE_VIEW line) const;
  bool fIsSettled(LINE_VIEW line, int first, int last) const;
  int fLineFreeRun(LINE_VIEW line, int first, int last) const;
  bool fIsPinned(LINE_VIEW line, const PZ_CLUE_ITEM& item) const;
  static PZ_CLUE_ITEM* fUniqueLongest(const LINE& items);
  static void fCross(PZ_CLUE_ITEM& item);
  // One pass of the rules over a line; true when a number was crossed by
  // one of the per-number rules.
  bool fPass(LINE_VIEW line);
  bool fShouldCross(LINE_VIEW line, std::size_t i) const;

  std::vector<LINE> rows;
  std::vector<LINE> columns;
  int width = 0;
  int height = 0;
  const std::vector<PZ_CELL*>* cells = nullptr;
};

}  // namespace game
