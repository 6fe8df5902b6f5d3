/*
 * Builds puzzles from pictures through PicturePuzzle and checks PZ_PUZZLE's rules: a row-major
 * load that refuses a grid it cannot play, the cells a stroke covers, revealing them in order with
 * mistake, progress and clue counts, bonus cells drawn from a random source, and hint targets and
 * blocking. Each test builds its own board, so none depends on another's order. The local Lcg
 * replays the generator's draws, so the expected bonus cells come from the same sequence rather
 * than from the puzzle's own choice.
 */
#include "game/play/core/PZ_PUZZLE.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/MC_RANDOM.h"
#include "tests/game/play/core/PictureCells.h"

using game::PZ_CELL;
using game::PZ_PUZZLE;
using play_test::PicturePuzzle;
using Strings = std::vector<std::string>;

namespace {

// Filled border, two given cells at row 4, columns 4 and 5; the stroke case that ends at column 14
// relies on its width of 10.
const std::vector<std::string> kTen = {"XXXXXXXXXX", "X........X", "X.XX..XX.X", "X........X", "X...GG...X",
                                       "X........X", "X.X....X.X", "X..XXXX..X", "X........X", "XXXXXXXXXX"};

// Reads the generator's sequence independently: the engine's LCG from seed 0.
class Lcg {
 public:
  // Masking off the top bit before the modulo keeps the result non-negative and below count; count
  // must be positive. From state 0 the first step leaves only the added constant, since 0 times
  // the multiplier is 0.
  int fNext(int count) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state & 0x7fffffffu) % static_cast<unsigned>(count));
  }

 private:
  // Unsigned, so the multiply-add wraps modulo 2^32 instead of overflowing.
  unsigned state = 0;
};

std::string fPlace(const PZ_CELL* cell) {
  // fPlaces takes non-const pointers but only reads the row and column.
  return PicturePuzzle::fPlaces({const_cast<PZ_CELL*>(cell)}).front();
}

}  // namespace

TEST(PuzzleRules, LoadMakesTheGridRowByRowAndRefusesWhatCannotBePlayed) {
  PicturePuzzle board({"X.G", "..X"});
  ASSERT_TRUE(board.loaded);
  EXPECT_EQ(board.puzzle.fGetWidth(), 3);
  EXPECT_EQ(board.puzzle.fGetHeight(), 2);
  // Filled cells come in row-major order; the given cell at 0,2 is not among them.
  EXPECT_EQ(PicturePuzzle::fPlaces(board.puzzle.fGetFilled()), (Strings{"0,0", "1,2"}));
  EXPECT_EQ(board.fAt(0, 2)->fGetSolution(), PZ_CELL::GIVEN);
  // Out of range gives nullptr rather than wrapping: 0,3 on a width of 3 would otherwise land on
  // 1,0.
  EXPECT_EQ(board.fAt(2, 0), nullptr);
  EXPECT_EQ(board.fAt(0, 3), nullptr);
  EXPECT_EQ(board.puzzle.fGetClues().fGetRows().size(), 2u);

  struct Case {
    const char* name;
    int width, height;
    std::vector<int> solutions;
  } cases[] = {
      {"too few cells", 2, 2, {100, 101, 101}},
      {"too many cells", 1, 2, {100, 101, 101}},
      {"no filled cell", 2, 1, {101, 103}},
      {"a shown state is no solution", 2, 1, {100, 102}},
      {"a missing type is no solution", 2, 1, {100, 0}},
      {"an empty grid", 0, 0, {}},
  };
  // Every case must fail and leave no cells at all: 2x2 needs four solutions but gets three, 1x2
  // needs two but gets three.
  for (const Case& c : cases) {
    PZ_PUZZLE puzzle;
    EXPECT_FALSE(puzzle.fLoad(c.width, c.height, c.solutions)) << c.name;
    EXPECT_TRUE(puzzle.fGetCells().empty()) << c.name;
    EXPECT_EQ(puzzle.fGetCell(0, 0), nullptr) << c.name;
  }
}

TEST(PuzzleRules, AStrokeRunsAlongTheLongerAxisWithoutBending) {
  PicturePuzzle board(kTen);
  ASSERT_TRUE(board.loaded);
  // The axis with the larger distance wins and the other end coordinate is dropped: from 2,3 to
  // 5,4 the rows span 3 and the columns 1, so the stroke runs down column 3.
  struct Case {
    int startRow, startColumn, endRow, endColumn;
    Strings cells;
  } cases[] = {
      {2, 3, 5, 4, {"2,3", "3,3", "4,3", "5,3"}},
      {2, 3, 4, 5, {"2,3", "2,4", "2,5"}},  // a tie goes along the row
      {5, 4, 2, 3, {"5,4", "4,4", "3,4", "2,4"}},
      {7, 2, 7, 0, {"7,2", "7,1", "7,0"}},
      {1, 8, 1, 14, {"1,8", "1,9"}},  // cells past the board are left out
      {6, 6, 6, 6, {"6,6"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PicturePuzzle::fPlaces(board.puzzle.fGetLine(c.startRow, c.startColumn, c.endRow, c.endColumn)),
              c.cells)
        << c.startRow << "," << c.startColumn << " to " << c.endRow << "," << c.endColumn;
}

// The stroke passes over open cells and reveals the rest in order; filled
// cells count in the order they were revealed, mistakes included.
TEST(PuzzleRules, AStrokeRevealsTheLinesHiddenCellsInOrder) {
  PicturePuzzle board({"X.XXG.X"});
  ASSERT_TRUE(board.loaded);
  // Crossing the filled cell 0,3 opens it as a mistake, so the later stroke passes over it.
  board.puzzle.fStroke(0, 3, 0, 3, false);
  Strings heard;
  board.puzzle.fStroke(0, 6, 0, 0, true, [&heard](PZ_CELL& cell, int result) {
    heard.push_back(fPlace(&cell) + " " + std::to_string(result));
  });
  // Result 1 is a correct reveal and 2 a mistake: the empty cells 0,5 and 0,1 filled are mistakes;
  // neither the given 0,4 nor the open 0,3 is heard.
  EXPECT_EQ(heard, (Strings{"0,6 1", "0,5 2", "0,2 1", "0,1 2", "0,0 1"}));
  EXPECT_EQ(PicturePuzzle::fPlaces(board.puzzle.fGetRevealed()), (Strings{"0,3", "0,6", "0,2", "0,0"}));
  // Three mistakes: 0,3 crossed, then 0,5 and 0,1 filled; all four filled cells are open, so
  // progress is 1.
  EXPECT_EQ(board.puzzle.fGetMistakes(), 3);
  EXPECT_EQ(board.puzzle.fGetProgress(), 1.0f);
  EXPECT_EQ(board.puzzle.fReveal(*board.fAt(0, 0), false), 0) << "an open cell stays as it is";
  EXPECT_EQ(board.puzzle.fGetMistakes(), 3);
}

TEST(PuzzleRules, MistakesCountTowardsProgressAndCrossClues) {
  PicturePuzzle board({"XX.X"});
  ASSERT_TRUE(board.loaded);
  EXPECT_EQ(board.puzzle.fGetProgress(), 0.0f);
  board.puzzle.fStroke(0, 0, 0, 1, false);
  // Two of the row's three filled cells are open, both as mistakes, and they still count: 2/3.
  EXPECT_FLOAT_EQ(board.puzzle.fGetProgress(), 2.0f / 3.0f);
  // The 2 is crossed although both its cells were mistakes.
  EXPECT_TRUE(board.puzzle.fGetClues().fGetRows()[0][0]->crossed);
  EXPECT_FALSE(board.puzzle.fGetClues().fGetRows()[0][1]->crossed);
  board.puzzle.fStroke(0, 3, 0, 3, false);
  EXPECT_EQ(board.puzzle.fGetProgress(), 1.0f);
  EXPECT_EQ(board.puzzle.fGetRevealedCount(), 3u);
  EXPECT_TRUE(board.puzzle.fGetClues().fGetColumns()[3][0]->crossed);
}

TEST(PuzzleRules, BonusCellsAreDistinctFilledCellsDrawnFromTheSourceGiven) {
  PicturePuzzle board(kTen);
  ASSERT_TRUE(board.loaded);
  MRV::MC_RANDOM random(0);
  ASSERT_TRUE(board.puzzle.fPlaceBonuses(3, &random));
  // The draws of a generator seeded with 0, each from the cells still left.
  Lcg lcg;
  std::set<std::string> expected;
  std::vector<PZ_CELL*> left = board.puzzle.fGetFilled();
  for (int i = 0; i < 3; ++i) {
    // Drawing an index and then erasing it means no cell is drawn twice.
    const int index = lcg.fNext(static_cast<int>(left.size()));
    expected.insert(fPlace(left[static_cast<size_t>(index)]));
    left.erase(left.begin() + index);
  }
  std::set<std::string> bonus;
  for (const PZ_CELL* cell : board.puzzle.fGetCells())
    if (cell->fIsBonus()) bonus.insert(fPlace(cell));
  EXPECT_EQ(bonus, expected);

  PicturePuzzle small({"X.", ".X"});
  // Three asked of two filled cells fails and marks none.
  EXPECT_FALSE(small.puzzle.fPlaceBonuses(3, &random)) << "more bonuses than filled cells";
  for (const PZ_CELL* cell : small.puzzle.fGetCells()) EXPECT_FALSE(cell->fIsBonus());
  // Without a source the first cell left is taken each time.
  EXPECT_TRUE(small.puzzle.fPlaceBonuses(2, nullptr));
  EXPECT_TRUE(small.fAt(0, 0)->fIsBonus());
  EXPECT_TRUE(small.fAt(1, 1)->fIsBonus());
}

TEST(PuzzleRules, AHintTargetIsNeverAGivenOpenedOrBlockedCell) {
  PicturePuzzle board({"XXG", "X.X"});
  ASSERT_TRUE(board.loaded);
  MRV::MC_RANDOM random(0);
  board.puzzle.fStroke(0, 0, 0, 0, true);
  board.fAt(1, 2)->fSetBlocked(true);
  std::set<std::string> targets;
  for (int draw = 0; draw < 40; ++draw) targets.insert(fPlace(board.puzzle.fPickHintTarget(&random)));
  // Only 0,1 and 1,0 qualify: 0,0 is opened, 0,2 given, 1,2 blocked and 1,1 empty.
  EXPECT_EQ(targets, (std::set<std::string>{"0,1", "1,0"}));
  board.puzzle.fStroke(0, 1, 0, 1, true);
  board.puzzle.fStroke(1, 0, 1, 0, true);
  EXPECT_EQ(board.puzzle.fPickHintTarget(&random), nullptr);
  // The tutorial's bonus takes the first unopened filled cell, blocked or not.
  EXPECT_EQ(board.puzzle.fTakeFirstUnresolved(), std::make_pair(1, 2));
  EXPECT_TRUE(board.fAt(1, 2)->fIsBonus());
  board.puzzle.fReveal(*board.fAt(1, 2), true);
  // With every filled cell open, nothing is left to take.
  EXPECT_EQ(board.puzzle.fTakeFirstUnresolved(), std::make_pair(-1, -1));
}

TEST(PuzzleRules, BlockingCoversEveryCell) {
  PicturePuzzle board({"X.", "GX"});
  ASSERT_TRUE(board.loaded);
  board.puzzle.fSetAllBlocked(true);
  for (const PZ_CELL* cell : board.puzzle.fGetCells()) EXPECT_TRUE(cell->fIsBlocked());
  board.puzzle.fSetAllBlocked(false);
  for (const PZ_CELL* cell : board.puzzle.fGetCells()) EXPECT_FALSE(cell->fIsBlocked());
}
