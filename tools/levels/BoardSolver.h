#pragma once
#include "tools/levels/LineSolver.h"

#include <vector>

namespace levelkit {

enum class SolveStatus { Solved, Stuck, Contradiction };

// Solves a board from its clues by line logic alone: every row and column is settled in
// turn until nothing changes. A board that line logic fills completely has exactly one
// solution and needs no guessing. Used by the level tool to prove its levels.
class BoardSolver {
 public:
  BoardSolver(std::vector<Clues> rowClues, std::vector<Clues> columnClues);

  // The clues of a picture given row-major, true for a filled cell.
  static BoardSolver fFromPicture(int columns, int rows, const std::vector<bool>& filled);

  // Marks a cell as known before solving (a cell shown from the start).
  void fSetKnown(int row, int column, Cell state);

  SolveStatus fSolve();

  // Searches for solutions, line logic at every step; stops at `limit` solutions.
  // Answers -1 when the search visited more than `budget` guesses without an answer.
  int fCountSolutions(int limit, long budget);

  int fColumns() const { return static_cast<int>(mColumnClues.size()); }
  int fRows() const { return static_cast<int>(mRowClues.size()); }
  Cell fAt(int row, int column) const { return mCells[row * fColumns() + column]; }
  int fUndecided() const;

 private:
  bool fSettle(bool isRow, int index, std::vector<char>& dirtyRows, std::vector<char>& dirtyColumns);
  void fSearch(int limit, long& budget, int& found);

  std::vector<Clues> mRowClues;
  std::vector<Clues> mColumnClues;
  std::vector<Cell> mCells;
  LineSolver mLine;
  std::vector<Cell> mBefore;
};

}  // namespace levelkit
