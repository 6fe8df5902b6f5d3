/*
 * Solves a board from its row and column clues, keeping every cell's state in one row-major
 * vector. fSolve keeps a dirty flag per row and column and settles each flagged line through the
 * shared line solver. Each change to a cell flags the line crossing it, and this repeats until no
 * line is flagged. fCountSolutions builds on this with a depth-first guess on the first undecided
 * cell, rerunning line logic after each guess and restoring the cells afterwards.
 */
#include "tools/levels/BoardSolver.h"

#include <algorithm>

namespace levelkit {

BoardSolver::BoardSolver(std::vector<Clues> rowClues, std::vector<Clues> columnClues)
    : mRowClues(std::move(rowClues)),
      mColumnClues(std::move(columnClues)),
      mCells(mRowClues.size() * mColumnClues.size(), Cell::Unknown) {}

// filled must hold at least rows*columns values, with cell (r,c) at filled[r*columns+c]; for 3
// columns, row 1 is entries 3 to 5.
BoardSolver BoardSolver::fFromPicture(int columns, int rows, const std::vector<bool>& filled) {
  std::vector<Clues> rowClues;
  std::vector<Clues> columnClues;
  std::vector<bool> line;
  for (int r = 0; r < rows; ++r) {
    line.assign(filled.begin() + r * columns, filled.begin() + (r + 1) * columns);
    rowClues.push_back(fLineClues(line));
  }
  for (int c = 0; c < columns; ++c) {
    line.clear();
    for (int r = 0; r < rows; ++r) line.push_back(filled[r * columns + c]);
    columnClues.push_back(fLineClues(line));
  }
  return BoardSolver(std::move(rowClues), std::move(columnClues));
}

void BoardSolver::fSetKnown(int row, int column, Cell state) { mCells[row * fColumns() + column] = state; }

int BoardSolver::fUndecided() const {
  return static_cast<int>(std::count(mCells.begin(), mCells.end(), Cell::Unknown));
}

// Settles one line and marks the crossing lines of every cell it decided.
bool BoardSolver::fSettle(bool isRow, int index, std::vector<char>& dirtyRows,
                          std::vector<char>& dirtyColumns) {
  const int columns = fColumns();
  // A column is walked in strides of the row length: with 4 columns, column 1 is cells 1, 5, 9 and
  // so on.
  Cell* start = isRow ? &mCells[index * columns] : &mCells[index];
  const int step = isRow ? 1 : columns;
  const int length = isRow ? columns : fRows();
  mBefore.resize(length);
  for (int i = 0; i < length; ++i) mBefore[i] = start[i * step];
  bool changed = false;
  if (!mLine.fSettle(isRow ? mRowClues[index] : mColumnClues[index], start, step, length, changed))
    return false;
  if (!changed) return true;
  // Only a cell this line changed can give its crossing line something new, so only those
  // crossings are flagged.
  for (int i = 0; i < length; ++i) {
    if (start[i * step] != mBefore[i]) (isRow ? dirtyColumns : dirtyRows)[i] = 1;
  }
  return true;
}

SolveStatus BoardSolver::fSolve() {
  std::vector<char> dirtyRows(fRows(), 1);
  std::vector<char> dirtyColumns(fColumns(), 1);
  bool pending = true;
  while (pending) {
    pending = false;
    for (int r = 0; r < fRows(); ++r) {
      if (!dirtyRows[r]) continue;
      dirtyRows[r] = 0;
      if (!fSettle(true, r, dirtyRows, dirtyColumns)) return SolveStatus::Contradiction;
    }
    for (int c = 0; c < fColumns(); ++c) {
      if (!dirtyColumns[c]) continue;
      dirtyColumns[c] = 0;
      if (!fSettle(false, c, dirtyRows, dirtyColumns)) return SolveStatus::Contradiction;
    }
    // Only rows need checking here. A column is settled after every row in the pass, and settling
    // it flags rows alone, so every column flag is clear at this point.
    pending = std::find(dirtyRows.begin(), dirtyRows.end(), 1) != dirtyRows.end();
  }
  return fUndecided() == 0 ? SolveStatus::Solved : SolveStatus::Stuck;
}

int BoardSolver::fCountSolutions(int limit, long budget) {
  int found = 0;
  fSearch(limit, budget, found);
  return budget < 0 ? -1 : found;
}

// Guesses the first undecided cell both ways, with line logic after each guess.
void BoardSolver::fSearch(int limit, long& budget, int& found) {
  SolveStatus status = fSolve();
  if (status == SolveStatus::Contradiction) return;
  if (status == SolveStatus::Solved) {
    ++found;
    return;
  }
  // Each guess node spends one unit of budget; once the budget goes negative the search unwinds
  // and fCountSolutions reports -1.
  if (--budget < 0) return;
  const auto guess = std::find(mCells.begin(), mCells.end(), Cell::Unknown) - mCells.begin();
  const std::vector<Cell> saved = mCells;
  for (Cell state : {Cell::Filled, Cell::Empty}) {
    mCells = saved;
    mCells[guess] = state;
    fSearch(limit, budget, found);
    if (found >= limit || budget < 0) break;
  }
  // Leaves the cells as line logic left them before this node's guesses.
  mCells = saved;
}

}  // namespace levelkit
