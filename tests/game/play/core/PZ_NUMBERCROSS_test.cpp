#include "game/play/core/PZ_NUMBERCROSS.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/play/core/PictureCells.h"

using game::PZ_CLUE_ITEM;
using game::PZ_NUMBERCROSS;
using play_test::PictureCells;

namespace {

// The clue numbers of a line, "2 1".
std::string fLengths(const PZ_NUMBERCROSS::LINE& items) {
  std::string text;
  for (const PZ_CLUE_ITEM* item : items) text += (text.empty() ? "" : " ") + std::to_string(item->length);
  return text;
}

// One mark per number of a line: 1 crossed, 0 not.
std::string fCrossed(const PZ_NUMBERCROSS::LINE& items) {
  std::string text;
  for (const PZ_CLUE_ITEM* item : items) text += item->crossed ? '1' : '0';
  return text;
}

// A board and its clue model, revealing cells the way the field does: the
// cell first, then the rules for its row and column.
struct Board {
  explicit Board(const std::vector<std::string>& picture) : cells(picture) {
    clues.fBuild(&cells.cells, cells.width, cells.height);
  }
  void fReveal(int row, int column) {
    cells.fOpen(row, column);
    clues.fUpdate(row, column);
  }
  PictureCells cells;
  PZ_NUMBERCROSS clues;
};

}  // namespace

TEST(ClueModel, BuildsRunsOfEveryRowAndColumn) {
  Board board({"XX.X", "....", "X.XX"});
  const auto& rows = board.clues.fGetRows();
  const auto& columns = board.clues.fGetColumns();
  ASSERT_EQ(rows.size(), 3u);
  ASSERT_EQ(columns.size(), 4u);
  EXPECT_EQ(fLengths(rows[0]), "2 1");
  EXPECT_EQ(fLengths(rows[1]), "0");
  EXPECT_EQ(fLengths(rows[2]), "1 2");
  EXPECT_EQ(fLengths(columns[0]), "1 1");
  EXPECT_EQ(fLengths(columns[1]), "1");
  EXPECT_EQ(fLengths(columns[2]), "1");
  EXPECT_EQ(fLengths(columns[3]), "1 1");
  // Each number knows where its run lies; an empty line's 0 spans it whole.
  const PZ_CLUE_ITEM& two = *rows[2][1];
  EXPECT_EQ((std::vector<int>{two.firstRow, two.lastRow, two.firstColumn, two.lastColumn}),
            (std::vector<int>{2, 2, 2, 3}));
  const PZ_CLUE_ITEM& zero = *rows[1][0];
  EXPECT_EQ((std::vector<int>{zero.firstRow, zero.lastRow, zero.firstColumn, zero.lastColumn}),
            (std::vector<int>{1, 1, 0, 3}));
  const PZ_CLUE_ITEM& lower = *columns[3][1];
  EXPECT_EQ((std::vector<int>{lower.firstRow, lower.lastRow, lower.firstColumn, lower.lastColumn}),
            (std::vector<int>{2, 2, 3, 3}));
  EXPECT_FALSE(zero.crossed || zero.pending || zero.shownCrossed);

  board.clues.fClear();
  EXPECT_EQ(board.clues.fGetRows().size(), 3u);
  EXPECT_TRUE(board.clues.fGetRows()[0].empty());
  EXPECT_TRUE(board.clues.fGetColumns()[3].empty());
}

// Rows as one-row boards: the cells revealed in each step, then the crossed
// marks of the row's numbers after that step.
TEST(ClueModel, RowCrossingsFollowTheRules) {
  struct Step {
    std::vector<int> reveal;
    const char* crossed;
  };
  struct Case {
    const char* row;
    std::vector<Step> steps;
  } cases[] = {
      // The first 1 is pinned: no region before it.
      {".X.X.", {{{1}, "10"}, {{3}, "11"}}},
      // A 1 still fits before and after; the whole row settles with column 5.
      {"...X.X...", {{{3}, "00"}, {{5}, "11"}}},
      // The 3 crosses as the unique longest once its run is revealed.
      {"XXX.X", {{{0, 1}, "00"}, {{2}, "10"}}},
      // The last number, with no region after it.
      {"XXX.X", {{{4}, "01"}}},
      {"XX.X.XX", {{{0, 1}, "100"}}},
      // A line without filled cells waits for every cell.
      {".....", {{{0, 1, 2, 3}, "0"}, {{4}, "1"}}},
      // Revealed empty cells shrink the region before the first 1.
      {"...X.X...", {{{3}, "00"}, {{0}, "00"}, {{1}, "10"}}},
      // Every filled cell revealed: the whole row crosses at once.
      {"..X.XX.X..", {{{2, 7, 4}, "000"}, {{5}, "111"}}},
      // With a filled cell still hidden: the 2 as unique longest, the next
      // 1 by its crossed neighbour, the first 1 only in the repeated pass.
      {"..X.XX.X..X", {{{2, 7, 4}, "0000"}, {{5}, "1110"}}},
      // Several 1s could match the middle run: it waits for a neighbour.
      {"X.X.X", {{{2}, "000"}, {{0}, "110"}, {{4}, "111"}}},
      // Equal longest numbers are not unique; the ends are pinned.
      {"XX..XX", {{{4, 5}, "01"}, {{0}, "01"}, {{1}, "11"}}},
      // A longer number beside a shorter one crosses once it is pinned: a 2
      // no longer fits before it.
      {"X.XX.XX.X", {{{2, 3}, "0100"}}},
      // Longer than its neighbour, but a 2 still fits before and after it.
      {".X....XX....XX.X.", {{{6, 7}, "0000"}}},
  };
  for (const Case& c : cases) {
    Board board({c.row});
    const PZ_NUMBERCROSS::LINE& row = board.clues.fGetRows()[0];
    for (const Step& step : c.steps) {
      for (int column : step.reveal) board.fReveal(0, column);
      EXPECT_EQ(fCrossed(row), step.crossed) << c.row << " after column " << step.reveal.back();
    }
    // Every crossed number waits for its panel to animate it.
    for (const PZ_CLUE_ITEM* item : row) EXPECT_EQ(item->pending, item->crossed) << c.row;
  }
}

TEST(ClueModel, RevealCrossesInTheCellsRowAndColumn) {
  Board board({"XX.", "X..", "G.X"});
  const auto& rows = board.clues.fGetRows();
  const auto& columns = board.clues.fGetColumns();
  EXPECT_EQ(fLengths(rows[0]) + "/" + fLengths(rows[1]) + "/" + fLengths(rows[2]), "2/1/1");
  EXPECT_EQ(fLengths(columns[0]) + "/" + fLengths(columns[1]) + "/" + fLengths(columns[2]), "2/1/1");
  const auto marks = [&] {
    std::string text;
    for (const auto& line : rows) text += fCrossed(line);
    text += "|";
    for (const auto& line : columns) text += fCrossed(line);
    return text;
  };
  board.fReveal(0, 0);
  EXPECT_EQ(marks(), "000|000");
  board.fReveal(0, 1);
  EXPECT_EQ(marks(), "100|010");
  board.fReveal(1, 0);
  EXPECT_EQ(marks(), "110|110");
  // Crossing is for good, and pending stays until a panel takes it.
  rows[0][0]->pending = false;
  board.fReveal(2, 1);
  EXPECT_TRUE(rows[0][0]->crossed);
  EXPECT_FALSE(rows[0][0]->pending);
}

TEST(ClueModel, LineTestsOverRevealedCells) {
  Board board({"...X.X..", "X.X....."});
  board.cells.fOpen(0, 3);
  board.cells.fOpen(0, 1);
  const PZ_NUMBERCROSS& clues = board.clues;
  struct Case {
    int firstColumn, lastColumn, freeRun;
    bool settled;
  } cases[] = {
      {0, 7, 3, false},   // the runs beside the open filled cell lose one cell each
      {0, 0, 1, false},   // one hidden empty cell
      {1, 1, 0, true},    // one open empty cell
      {3, 3, 0, true},    // one open filled cell
      {5, 5, 1, false},   // a hidden filled cell
      {6, 7, 2, false},   // hidden empty cells only
      {4, 3, 0, true},    // an empty range
      {-2, 1, 1, false},  // positions outside the row are skipped
  };
  for (const Case& c : cases) {
    EXPECT_EQ(clues.fLargestFreeRun(0, 0, c.firstColumn, c.lastColumn), c.freeRun)
        << c.firstColumn << ".." << c.lastColumn;
    EXPECT_EQ(clues.fIsRowSettled(0, c.firstColumn, c.lastColumn), c.settled)
        << c.firstColumn << ".." << c.lastColumn;
  }
  // Columns: the open empty cell over a hidden empty one.
  EXPECT_FALSE(clues.fIsColumnSettled(1, 0, 1));
  board.cells.fOpen(1, 1);
  EXPECT_TRUE(clues.fIsColumnSettled(1, 0, 1));
  EXPECT_EQ(clues.fLargestFreeRun(0, 1, 0, 1), 1);
  EXPECT_EQ(clues.fUniqueLongestInRow(0), nullptr);
  EXPECT_EQ(clues.fUniqueLongestInColumn(0), board.clues.fGetColumns()[0][0]);
  EXPECT_EQ(clues.fUniqueLongestInRow(5), nullptr);
}
