#include "game/play/core/PZ_CELL.h"

#include <gtest/gtest.h>

using game::PZ_CELL;

// Every solution with both tools: the result, what the cell shows after, and
// whether the reveal was a mistake. A second reveal changes nothing.
TEST(CellRules, ARevealShowsTheSolutionWhateverTheToolAndKeepsTheMistake) {
  struct Case {
    int solution;
    bool fill;
    int result;
    bool mistake;
  } cases[] = {
      {PZ_CELL::FILLED, true, 1, false}, {PZ_CELL::FILLED, false, 2, true}, {PZ_CELL::EMPTY, false, 1, false},
      {PZ_CELL::EMPTY, true, 2, true},   {PZ_CELL::GIVEN, true, 0, false},  {PZ_CELL::GIVEN, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.solution) + (c.fill ? " fill" : " cross"));
    PZ_CELL cell(c.solution, 4, 7);
    EXPECT_EQ(cell.fGetRow(), 4);
    EXPECT_EQ(cell.fGetColumn(), 7);
    EXPECT_EQ(cell.fGetShown(), c.solution == PZ_CELL::GIVEN ? PZ_CELL::GIVEN : PZ_CELL::HIDDEN);
    EXPECT_EQ(cell.fIsFilled(), c.solution == PZ_CELL::FILLED) << "a given cell never counts as filled";
    EXPECT_EQ(cell.fReveal(c.fill), c.result);
    EXPECT_EQ(cell.fGetShown(), c.solution);
    EXPECT_TRUE(cell.fIsOpened());
    EXPECT_EQ(cell.fIsMistake(), c.mistake);
    EXPECT_EQ(cell.fReveal(!c.fill), 0);
    EXPECT_EQ(cell.fIsMistake(), c.mistake) << "an open cell keeps how it was opened";
  }
}
