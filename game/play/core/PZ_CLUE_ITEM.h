#pragma once

namespace game {

// One clue number: the run of filled cells it stands for (a row item spans
// columns of one row, a column item rows of one column) and whether it is
// crossed out. Owned by the clue model; the clue panels read it and consume
// the pending flag to play the crossing animation once.
struct PZ_CLUE_ITEM {
  int firstRow = 0;
  int lastRow = 0;
  int firstColumn = 0;
  int lastColumn = 0;
  int length = 0;
  bool pending = false;
  bool shownCrossed = false;
  bool crossed = false;
};

}  // namespace game
