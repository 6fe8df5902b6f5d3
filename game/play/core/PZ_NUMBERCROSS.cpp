/*
 * Turns the solution grid into clue numbers and crosses them out as cells are revealed. fBuild
 * keeps the puzzle's cell list without owning it and makes one heap item per run of filled cells,
 * rows first, then columns. This object deletes those items in fClear and on destruction. After
 * each reveal, fUpdate reruns fPass on the cell's row and column. A settled line crosses all its
 * numbers; otherwise fShouldCross tests each uncrossed number whose own run is revealed.
 */
#include "game/play/core/PZ_NUMBERCROSS.h"

#include <algorithm>

#include "game/play/core/PZ_CELL.h"

namespace game {

PZ_NUMBERCROSS::~PZ_NUMBERCROSS() { fClear(); }

void PZ_NUMBERCROSS::fBuild(const std::vector<PZ_CELL*>* cellList, int gridWidth, int gridHeight) {
  // Frees the old items before the pointer and sizes change, since they were built for the
  // previous grid.
  fClear();
  cells = cellList;
  width = gridWidth;
  height = gridHeight;
  fBuildLines(true);
  fBuildLines(false);
}

void PZ_NUMBERCROSS::fBuildLines(bool isRow) {
  std::vector<LINE>& lines = isRow ? rows : columns;
  lines.assign(static_cast<size_t>(std::max(isRow ? height : width, 0)), LINE());
  for (size_t index = 0; index < lines.size(); ++index) {
    const LINE_VIEW line{isRow, static_cast<int>(index)};
    LINE& items = lines[index];
    bool startNew = true;
    for (int along = 0; along < fLineLength(line); ++along) {
      const PZ_CELL* cell = fLineCell(line, along);
      if (!cell || !cell->fIsFilled()) {
        startNew = true;
      } else if (startNew) {
        const int r = isRow ? line.index : along;
        const int c = isRow ? along : line.index;
        items.push_back(new PZ_CLUE_ITEM{r, r, c, c, 1});
        startNew = false;
      } else {
        ++items.back()->length;
        // A row's run grows along its columns, a column's along its rows. For example, a row
        // reading filled, filled, empty, filled gives a 2 on columns 0..1 and a 1 on column 3.
        ++(isRow ? items.back()->lastColumn : items.back()->lastRow);
      }
    }
    // A line without filled cells still gets one number, of length 0, spanning the whole line, so
    // no line is left without an item.
    if (items.empty()) {
      const int last = fLineLength(line) - 1;
      items.push_back(isRow ? new PZ_CLUE_ITEM{line.index, line.index, 0, last, 0}
                            : new PZ_CLUE_ITEM{0, last, line.index, line.index, 0});
    }
  }
}

void PZ_NUMBERCROSS::fClear() {
  for (std::vector<LINE>* lines : {&rows, &columns})
    for (LINE& items : *lines) {
      for (PZ_CLUE_ITEM* item : items) delete item;
      // Only the items are freed; the per-line lists stay, empty, until the next build reassigns
      // them.
      items.clear();
    }
}

PZ_CELL* PZ_NUMBERCROSS::fGetCell(int row, int column) const {
  if (!cells || row < 0 || column < 0 || row >= height || column >= width) return nullptr;
  const size_t index = static_cast<size_t>(column) + static_cast<size_t>(row) * static_cast<size_t>(width);
  return index < cells->size() ? (*cells)[index] : nullptr;
}

PZ_CELL* PZ_NUMBERCROSS::fLineCell(LINE_VIEW line, int along) const {
  return line.isRow ? fGetCell(line.index, along) : fGetCell(along, line.index);
}

int PZ_NUMBERCROSS::fLineLength(LINE_VIEW line) const { return line.isRow ? width : height; }

PZ_NUMBERCROSS::LINE& PZ_NUMBERCROSS::fLineItems(LINE_VIEW line) {
  return (line.isRow ? rows : columns)[static_cast<size_t>(line.index)];
}

const PZ_NUMBERCROSS::LINE& PZ_NUMBERCROSS::fLineItems(LINE_VIEW line) const {
  return (line.isRow ? rows : columns)[static_cast<size_t>(line.index)];
}

bool PZ_NUMBERCROSS::fIsRowSettled(int row, int firstColumn, int lastColumn) const {
  return fIsSettled({true, row}, firstColumn, lastColumn);
}

bool PZ_NUMBERCROSS::fIsColumnSettled(int column, int firstRow, int lastRow) const {
  return fIsSettled({false, column}, firstRow, lastRow);
}

bool PZ_NUMBERCROSS::fIsSettled(LINE_VIEW line, int first, int last) const {
  bool sawFilled = false;
  int opened = 0;
  for (int along = first; along <= last; ++along) {
    const PZ_CELL* cell = fLineCell(line, along);
    if (!cell) continue;
    if (cell->fIsFilled() && !cell->fIsOpened()) return false;
    sawFilled = sawFilled || cell->fIsFilled();
    opened += cell->fIsOpened() ? 1 : 0;
  }
  // Cells off the grid are skipped but not counted, so such a range settles only through a filled
  // cell. For example, three empty cells with two revealed are not settled; with all three
  // revealed they are.
  return sawFilled || opened == last - first + 1;
}

// A revealed filled cell costs the run beside it one cell (a block placed
// there would touch it); the rectangle's own ends cost nothing.
int PZ_NUMBERCROSS::fLargestFreeRun(int firstRow, int lastRow, int firstColumn, int lastColumn) const {
  int best = 0;
  int run = 0;
  for (int r = firstRow; r <= lastRow; ++r)
    for (int c = firstColumn; c <= lastColumn; ++c) {
      const PZ_CELL* cell = fGetCell(r, c);
      if (!cell) continue;
      if (!cell->fIsOpened()) {
        ++run;
      } else if (cell->fIsFilled()) {
        best = std::max(best, run - 1);
        // The run ending here loses its last cell, and the next run starts at -1 so it loses its
        // first. With hidden, hidden, hidden, revealed filled, hidden, hidden, the result is max(3
        // - 1, 2 - 1) = 2.
        run = -1;
      } else {
        best = std::max(best, run);
        run = 0;
      }
    }
  return std::max(best, run);
}

int PZ_NUMBERCROSS::fLineFreeRun(LINE_VIEW line, int first, int last) const {
  return line.isRow ? fLargestFreeRun(line.index, line.index, first, last)
                    : fLargestFreeRun(first, last, line.index, line.index);
}

bool PZ_NUMBERCROSS::fIsPinnedInRow(const PZ_CLUE_ITEM& item) const {
  return fIsPinned({true, item.firstRow}, item);
}

bool PZ_NUMBERCROSS::fIsPinnedInColumn(const PZ_CLUE_ITEM& item) const {
  return fIsPinned({false, item.firstColumn}, item);
}

// The regions before and after keep one gap cell from the item's run.
bool PZ_NUMBERCROSS::fIsPinned(LINE_VIEW line, const PZ_CLUE_ITEM& item) const {
  const int first = line.isRow ? item.firstColumn : item.firstRow;
  const int last = line.isRow ? item.lastColumn : item.lastRow;
  const int end = fLineLength(line) - 1;
  // A number is pinned as soon as either side lacks room. On a line of 10, a run ending at 8 gives
  // 8 + 2 > 9, with no cell left after the gap. Otherwise each side is pinned when its free
  // stretch is shorter than the number.
  if (last + 2 > end) return true;
  if (fLineFreeRun(line, last + 2, end) < item.length) return true;
  if (first < 2) return true;
  return fLineFreeRun(line, 0, first - 2) < item.length;
}

PZ_CLUE_ITEM* PZ_NUMBERCROSS::fUniqueLongestInRow(int row) const {
  if (row < 0 || row >= static_cast<int>(rows.size())) return nullptr;
  return fUniqueLongest(rows[static_cast<size_t>(row)]);
}

PZ_CLUE_ITEM* PZ_NUMBERCROSS::fUniqueLongestInColumn(int column) const {
  if (column < 0 || column >= static_cast<int>(columns.size())) return nullptr;
  return fUniqueLongest(columns[static_cast<size_t>(column)]);
}

PZ_CLUE_ITEM* PZ_NUMBERCROSS::fUniqueLongest(const LINE& items) {
  if (items.empty()) return nullptr;
  if (items.size() == 1) return items.front();
  PZ_CLUE_ITEM* longest = items.front();
  for (PZ_CLUE_ITEM* item : items)
    if (static_cast<unsigned>(item->length) > static_cast<unsigned>(longest->length)) longest = item;
  for (PZ_CLUE_ITEM* item : items)
    if (item != longest && item->length == longest->length) return nullptr;
  return longest;
}

void PZ_NUMBERCROSS::fCross(PZ_CLUE_ITEM& item) {
  // Crossing is one-way, and pending is raised only on the first crossing, so the crossing
  // animation plays once.
  if (item.crossed) return;
  item.crossed = true;
  item.pending = true;
}

void PZ_NUMBERCROSS::fUpdate(int row, int column) {
  const bool hasRow = row >= 0 && row < static_cast<int>(rows.size());
  const bool hasColumn = column >= 0 && column < static_cast<int>(columns.size());
  bool changed = true;
  // A crossing can enable the neighbour rule for a number a pass has already skipped, so the
  // passes repeat. Each change crosses one more number, so the loop ends.
  while (changed) {
    changed = false;
    if (hasRow) changed = fPass({true, row}) || changed;
    if (hasColumn) changed = fPass({false, column}) || changed;
  }
}

// A settled line crosses everything without counting as a change; otherwise
// each uncrossed number whose own run is revealed is tested by the rules.
bool PZ_NUMBERCROSS::fPass(LINE_VIEW line) {
  LINE& items = fLineItems(line);
  // Returning false here keeps a settled line from forcing another pass.
  if (fIsSettled(line, 0, fLineLength(line) - 1)) {
    for (PZ_CLUE_ITEM* item : items) fCross(*item);
    return false;
  }
  bool changed = false;
  for (size_t i = 0; i < items.size(); ++i) {
    PZ_CLUE_ITEM& item = *items[i];
    const int first = line.isRow ? item.firstColumn : item.firstRow;
    const int last = line.isRow ? item.lastColumn : item.lastRow;
    // Items are tested in order, so a number crossed here already counts as a crossed neighbour
    // for the next item in this pass. The item before it waits for the next pass of fUpdate.
    if (item.crossed || !fIsSettled(line, first, last) || !fShouldCross(line, i)) continue;
    fCross(item);
    changed = true;
  }
  return changed;
}

// The rules in their fixed order: the unique longest number; an end number
// that is pinned; a neighbour already crossed; a longer number than a
// neighbour that is pinned.
bool PZ_NUMBERCROSS::fShouldCross(LINE_VIEW line, size_t i) const {
  const LINE& items = fLineItems(line);
  const PZ_CLUE_ITEM& item = *items[i];
  const size_t n = items.size();
  const bool hasBefore = i > 0;
  const bool hasAfter = i + 1 < n;
  const unsigned length = static_cast<unsigned>(item.length);
  // Uniqueness is judged over every number of the line, crossed ones included.
  if (fUniqueLongest(items) == &item) return true;
  if (!hasBefore && fIsPinned(line, item)) return true;
  if (!hasAfter && fIsPinned(line, item)) return true;
  if (hasBefore && items[i - 1]->crossed) return true;
  if (hasAfter && items[i + 1]->crossed) return true;
  // The last two rules cross a number that is itself pinned and longer than its neighbour on that
  // side.
  if (hasBefore && static_cast<unsigned>(items[i - 1]->length) < length && fIsPinned(line, item)) return true;
  return hasAfter && static_cast<unsigned>(items[i + 1]->length) < length && fIsPinned(line, item);
}

}  // namespace game
