#pragma once
#include <cstdint>
#include <vector>

namespace levelkit {

// What is known about one cell while solving.
enum class Cell : std::uint8_t { Unknown, Filled, Empty };

using Clues = std::vector<int>;

// Run lengths of the filled cells of one line, in order; an empty line has no runs.
Clues fLineClues(const std::vector<bool>& filled);

// Settles one line: every unknown cell on which all arrangements of the runs that agree
// with the known cells also agree becomes known. Owned by the board solver; it keeps its
// scratch tables between calls so that solving allocates nothing per line.
class LineSolver {
 public:
  // Returns false when no arrangement fits the known cells (a contradiction);
  // otherwise updates the line and tells whether any cell changed.
  bool fSettle(const Clues& clues, Cell* line, int step, int length, bool& changed);

 private:
  bool fBlockFits(int length, int at, int run) const;

  std::vector<std::uint8_t> mSuffix;  // (length+2) x (runs+1): rest of the line can hold the rest of the runs
  std::vector<std::uint8_t> mReach;   // same shape: the state is reachable from the line's start
  std::vector<int> mFillDelta;        // difference array of cells some arrangement fills
  std::vector<std::uint8_t> mCanEmpty;  // cells some arrangement leaves empty
  std::vector<int> mNextEmpty;          // for each cell, the first empty cell at or after it
};

}  // namespace levelkit
