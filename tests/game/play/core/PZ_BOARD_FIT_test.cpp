#include "game/play/core/PZ_BOARD_FIT.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

using game::PZ_BOARD_FIT;

namespace {

// A level's board: elSize, grid, block, shiftBlock and position along each axis.
struct Board {
  PZ_BOARD_FIT::sAxis across{24, 10, 5, 0, 512};
  PZ_BOARD_FIT::sAxis down{24, 10, 5, 0, 400};
};

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

}  // namespace

// The geometry of the level format: whole blocks with a gap of -shiftBlock
// before, between and after them, centred on the position.
TEST(BoardFit, TheBoardSpansWholeBlocksAndItsGapsCentredOnItsPosition) {
  const PZ_BOARD_FIT::sAxis gaps{30, 10, 5, -2, 512};
  EXPECT_EQ(PZ_BOARD_FIT::fBlocks(10, 5), 2);
  EXPECT_EQ(PZ_BOARD_FIT::fBlocks(7, 5), 2);
  EXPECT_EQ(PZ_BOARD_FIT::fBlocks(7, 0), 0);
  EXPECT_EQ(PZ_BOARD_FIT::fExtent(gaps), 306);
  EXPECT_EQ(PZ_BOARD_FIT::fBoard(gaps).low, 359);
  EXPECT_EQ(PZ_BOARD_FIT::fBoard(gaps).high, 665);
  // The cells start after the first gap and end before the last.
  EXPECT_EQ(PZ_BOARD_FIT::fCells(gaps).low, 361);
  EXPECT_EQ(PZ_BOARD_FIT::fCells(gaps).high, 663);
  // Truncated towards zero: an odd extent puts the board on a half pixel.
  const PZ_BOARD_FIT::sAxis odd{25, 3, 3, -1, 512};
  EXPECT_EQ(PZ_BOARD_FIT::fExtent(odd), 77);
  EXPECT_EQ(PZ_BOARD_FIT::fBoard(odd).low, 473.5);
  // Overlapping blocks reach past the board's edges.
  const PZ_BOARD_FIT::sAxis overlap{30, 10, 5, 2, 512};
  EXPECT_EQ(PZ_BOARD_FIT::fExtent(overlap), 294);
  EXPECT_EQ(PZ_BOARD_FIT::fCells(overlap).low, 363);
  EXPECT_EQ(PZ_BOARD_FIT::fCells(overlap).high, 661);
}

// Each number out of range is named, and so is a board that reaches out of
// the play area; a board that lies inside it, up to its edges, is taken.
TEST(BoardFit, NumbersOutOfRangeAndBoardsOutsideThePlayAreaAreRefusedWithTheirReason) {
  struct Case {
    const char* name;
    void (*change)(Board&);
    const char* reason;  // empty: taken
  } cases[] = {
      {"a plain board", [](Board&) {}, ""},
      {"up to the play area's edges",
       [](Board& b) {
         b.across = {36, 28, 4, 0, 512};  // 8..1016
         b.down = {47, 16, 4, 0, 384};    // 8..760
       },
       ""},
      {"no columns", [](Board& b) { b.across.cells = 0; }, "grid 0 10 has no cells"},
      {"rows below zero", [](Board& b) { b.down.cells = INT_MIN; }, "has no cells"},
      {"too many columns", [](Board& b) { b.across.cells = 52; },
       "a board of 52x10 cells is larger than the screen"},
      {"100x100 of 64 px",
       [](Board& b) {
         b.across = b.down = {64, 100, 5, 0, 400};
       },
       "100x100 cells is larger"},
      {"30x30 of 64 px",
       [](Board& b) {
         b.across = b.down = {64, 30, 5, 0, 400};
       },
       "the board (x -560..1360, y -560..1360) reaches out of the play area"},
      {"no block", [](Board& b) { b.down.perBlock = 0; }, "block 5 0 has no cells"},
      {"huge block", [](Board& b) { b.across.perBlock = INT_MAX; },
       "block 2147483647 5 is larger than the largest board (51x38 cells)"},
      {"elSize 0", [](Board& b) { b.down.cell = 0; }, "elSize 24 0 is no cell size"},
      {"elSize 100000", [](Board& b) { b.across.cell = b.down.cell = 100000; },
       "elSize 100000 100000 is no cell"},
      {"elSize NaN", [](Board& b) { b.across.cell = kNan; }, "is no cell size"},
      {"huge gap", [](Board& b) { b.across.shift = INT_MIN; },
       "shiftBlock -2147483648 0 is a gap or overlap"},
      {"huge overlap", [](Board& b) { b.down.shift = INT_MAX; },
       "shiftBlock 0 2147483647 is a gap or overlap"},
      {"position infinite", [](Board& b) { b.down.centre = kInf; }, "position 512 inf is far off the screen"},
      {"position huge", [](Board& b) { b.across.centre = 3e9; }, "is far off the screen"},
      {"position further off the screen than its side", [](Board& b) { b.down.centre = 1537; },
       "position 512 1537 is far off the screen"},
      {"position just off the screen", [](Board& b) { b.across.centre = -1; },
       "the board (x -121..119, y 280..520) reaches out of the play area"},
      {"overlapped away", [](Board& b) { b.across.shift = 200; },
       "overlaps the blocks until the board has no size"},
      {"a board over the left edge", [](Board& b) { b.across.centre = 100; },
       "the board (x -20..220, y 280..520) reaches out of the play area (x 8..1016, y 8..760)"},
      {"a pixel too low",
       [](Board& b) {
         b.down = {47, 16, 4, 0, 385};
       },
       "the board (x 392..632, y 9..761) reaches"},
      // The blocks overlap so far that the first cells start left of the board's edge.
      {"cells past the board's edge",
       [](Board& b) {
         b.across = {40, 10, 5, 100, 150};
       },
       "the cells (x 0..300, y 280..520) reach out of the play area"},
  };
  for (const Case& c : cases) {
    Board board;
    c.change(board);
    const std::string problem = PZ_BOARD_FIT::fProblem(board.across, board.down);
    if (*c.reason == '\0') {
      EXPECT_EQ(problem, "") << c.name;
    } else {
      EXPECT_NE(problem.find(c.reason), std::string::npos) << c.name << ": " << problem;
    }
  }
}
