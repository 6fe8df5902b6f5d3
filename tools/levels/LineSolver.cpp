/*
 * Turns a line's filled flags into run lengths and settles one line of runs against its known
 * cells. fSettle first runs a backward pass that marks which states (cell i, next run j) can still
 * place all remaining runs. A forward pass then walks only the states that are reachable from the
 * start and can still finish, noting for each cell whether some full arrangement fills it or
 * leaves it empty. Unknown cells with only one possible outcome are then fixed. fBlockFits reads
 * mNextEmpty, so it is meaningful only inside fSettle, after that table is built for the current
 * line.
 */
#include "tools/levels/LineSolver.h"

#include <cstddef>

namespace levelkit {

// Example: {1,1,0,1,1,1} gives runs {2,3}; the trailing run never meets an empty cell, so it is
// pushed after the loop.
Clues fLineClues(const std::vector<bool>& filled) {
  Clues runs;
  int run = 0;
  for (bool f : filled) {
    if (f) {
      ++run;
    } else if (run > 0) {
      runs.push_back(run);
      run = 0;
    }
  }
  if (run > 0) runs.push_back(run);
  return runs;
}

// A run may start at `at` when it stays inside the line and covers no empty cell.
bool LineSolver::fBlockFits(int length, int at, int run) const {
  // mNextEmpty[at] >= at+run means no known-empty cell lies in [at, at+run); e.g. with
  // mNextEmpty[2]=4, a run of 2 fits at 2 but a run of 3 does not.
  return at + run <= length && mNextEmpty[at] >= at + run;
}

bool LineSolver::fSettle(const Clues& clues, Cell* line, int step, int length, bool& changed) {
  const int runs = static_cast<int>(clues.size());
  const int width = runs + 1;
  auto at = [&](int i) -> Cell& { return line[i * step]; };
  // Column j == runs is the state where every run is already placed; the tables are reassigned on
  // each call because length and run count vary.
  mSuffix.assign(static_cast<std::size_t>(length + 2) * width, 0);
  mReach.assign(static_cast<std::size_t>(length + 2) * width, 0);
  mFillDelta.assign(length + 1, 0);
  mCanEmpty.assign(length, 0);
  mNextEmpty.assign(length + 1, length);
  // Built right to left so each entry reuses its right neighbour; entry `length` stays `length` as
  // the sentinel.
  for (int i = length - 1; i >= 0; --i) mNextEmpty[i] = at(i) == Cell::Empty ? i : mNextEmpty[i + 1];

  // Backward pass: can cells i.. hold runs j..? Position length+1 stands for "past the end
  // after a run that touched the last cell".
  auto suffix = [&](int i, int j) -> std::uint8_t& {
    return mSuffix[static_cast<std::size_t>(i) * width + j];
  };
  auto reach = [&](int i, int j) -> std::uint8_t& { return mReach[static_cast<std::size_t>(i) * width + j]; };
  suffix(length, runs) = 1;
  suffix(length + 1, runs) = 1;
  for (int i = length - 1; i >= 0; --i) {
    for (int j = runs; j >= 0; --j) {
      // The first option leaves cell i empty, which is allowed unless it is known filled.
      bool ok = at(i) != Cell::Filled && suffix(i + 1, j);
      if (!ok && j < runs && fBlockFits(length, i, clues[j])) {
        int end = i + clues[j];
        // A run ending before the line's end needs a non-filled separator at `end` and continues
        // from end+1; a run touching the end needs only that no runs remain.
        ok = end == length ? suffix(length, j + 1) : (at(end) != Cell::Filled && suffix(end + 1, j + 1));
      }
      suffix(i, j) = ok;
    }
  }
  // No arrangement fits, so the line is left untouched and the caller sees a contradiction.
  if (!suffix(0, 0)) return false;

  // Forward pass over the reachable states that can still finish the line.
  reach(0, 0) = 1;
  for (int i = 0; i < length; ++i) {
    for (int j = 0; j <= runs; ++j) {
      if (!reach(i, j) || !suffix(i, j)) continue;
      if (at(i) != Cell::Filled && suffix(i + 1, j)) {
        mCanEmpty[i] = 1;
        reach(i + 1, j) = 1;
      }
      if (j < runs && fBlockFits(length, i, clues[j])) {
        int end = i + clues[j];
        bool tail =
            end == length ? suffix(length, j + 1) : (at(end) != Cell::Filled && suffix(end + 1, j + 1));
        if (!tail) continue;
        ++mFillDelta[i];
        --mFillDelta[end];
        if (end < length) {
          // The separator after a placed run is empty in that arrangement.
          mCanEmpty[end] = 1;
          reach(end + 1, j + 1) = 1;
        }
      }
    }
  }

  int fill = 0;
  for (int i = 0; i < length; ++i) {
    fill += mFillDelta[i];
    if (at(i) != Cell::Unknown) continue;
    bool canFill = fill > 0;
    // `changed` is only ever set here, never cleared, so the caller must reset it.
    if (canFill && !mCanEmpty[i]) {
      at(i) = Cell::Filled;
      changed = true;
    } else if (!canFill && mCanEmpty[i]) {
      at(i) = Cell::Empty;
      changed = true;
    }
  }
  return true;
}

}  // namespace levelkit
