#include "game/play/PZ_PROCESS.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/MC_RANDOM.h"
#include "engine/platform/MC_TIMER.h"
#include "game/play/FieldBoard.h"
#include "tests/game/play/core/PictureCells.h"

using game::PZ_ELEMENT;
using game::PZ_PROCESS;
using play_test::Attributes;
using play_test::FieldBoard;
using Strings = std::vector<std::string>;

namespace {

const std::vector<std::string> kTen = {"XXXXXXXXXX", "X........X", "X.XX..XX.X", "X........X", "X...GG...X",
                                       "X........X", "X.X....X.X", "X..XXXX..X", "X........X", "XXXXXXXXXX"};

}  // namespace

TEST(PuzzleField, LoadLaysOutCellsRowMajorOnTheBoardGeometry) {
  FieldBoard board(kTen, {{"elSize", "30 30"}, {"shiftBlock", "-2 -2"}});
  ASSERT_TRUE(board.loaded);
  ASSERT_EQ(board.field.fGetCells().size(), 100u);
  for (int row = 0; row < 10; ++row)
    for (int column = 0; column < 10; ++column) {
      const PZ_ELEMENT* cell = board.fAt(row, column);
      ASSERT_EQ(cell, board.field.fGetCells()[static_cast<size_t>(column + row * 10)]);
      EXPECT_EQ(cell->fGetRow(), row);
      EXPECT_EQ(cell->fGetColumn(), column);
      EXPECT_EQ(cell->fGetCenter(), board.settings.fGetCellCenter(row, column));
      const char mark = kTen[static_cast<size_t>(row)][static_cast<size_t>(column)];
      EXPECT_EQ(cell->fGetSolution(), mark == 'X' ? 100 : mark == 'G' ? 103 : 101);
    }
  EXPECT_EQ(board.fAt(0, 5)->fGetX(), 528.0f);
  EXPECT_EQ(board.fAt(0, 0)->fGetHitLeft(), 361);
  EXPECT_EQ(board.field.fGetFilledCount(), 46u);
  EXPECT_EQ(board.field.fGetCell(10, 0), nullptr);
  EXPECT_EQ(board.field.fGetCell(0, -1), nullptr);
  EXPECT_EQ(board.field.fGetClues().fGetRows()[2].size(), 4u);
}

TEST(PuzzleField, LoadRefusesUnplayableCells) {
  struct Case {
    const char* name;
    std::vector<std::string> picture;
    Attributes attributes;
  } cases[] = {
      {"too few cells", {"X.", "X."}, {{"grid", "2 3"}}},
      {"too many cells", {"X.", "X.", ".X"}, {{"grid", "2 2"}}},
      {"no filled cell", {"..", ".G"}, {}},
      {"more bonuses than filled cells", {"X.", ".X"}, {{"bonuses", "3"}}},
  };
  for (const Case& c : cases) {
    FieldBoard board(c.picture, c.attributes);
    EXPECT_FALSE(board.loaded) << c.name;
    EXPECT_TRUE(board.field.fGetCells().empty()) << c.name;
    EXPECT_EQ(board.field.fGetCell(0, 0), nullptr) << c.name;
  }
  // Types that are no solution: the shown-only 102, a missing type, junk.
  for (const char* child : {"<c type=\"102\"/>", "<c/>", "<c type=\"7\"/>"}) {
    FieldBoard board({"X"});
    ASSERT_TRUE(board.loaded);
    pugi::xml_document cells;
    ASSERT_TRUE(
        cells.load_string((std::string("<gElements><c type=\"100\"/>") + child + "</gElements>").c_str()));
    board.settings.grid.fSet(2, 1);
    EXPECT_FALSE(board.field.fLoad(cells.document_element(), &board.settings)) << child;
    EXPECT_TRUE(board.field.fGetCells().empty());
  }
  FieldBoard board({"X"});
  EXPECT_FALSE(board.field.fLoad(pugi::xml_node(), &board.settings));
}

TEST(PuzzleField, StrokeReportsEachCellInOrderThenTheEnd) {
  FieldBoard board({"X.X", "..G"});
  ASSERT_TRUE(board.loaded);
  // Fill over a filled and then an empty cell.
  board.field.fStroke(0, 0, 0, 1, true);
  EXPECT_EQ(board.listener.fTake(),
            (Strings{"open 0,0", "sound fulltileclick", "mistake 0,1", "sound errorclick", "check"}));
  EXPECT_EQ(board.fAt(0, 0)->fGetShown(), PZ_ELEMENT::FILLED);
  EXPECT_EQ(board.fAt(0, 1)->fGetShown(), PZ_ELEMENT::EMPTY);
  // The cross tool: a correct empty cell and a mistake on a filled one.
  board.field.fStroke(1, 0, 1, 0, false);
  board.field.fStroke(0, 2, 0, 2, false);
  EXPECT_EQ(board.listener.fTake(), (Strings{"open 1,0", "sound emptytileclick", "check", "mistake 0,2",
                                             "sound errorclick", "check"}));
  // Nothing left to reveal on the line: only the end of the stroke.
  board.field.fStroke(0, 0, 0, 2, true);
  board.field.fStroke(1, 2, 1, 2, true);
  EXPECT_EQ(board.listener.fTake(), (Strings{"check", "check"}));
  EXPECT_EQ(board.fAt(1, 1)->fGetShown(), PZ_ELEMENT::HIDDEN);
}

TEST(PuzzleField, CellsOfAStrokeOpenOneRevealStepApart) {
  FieldBoard board({"XX.X.X"});
  ASSERT_TRUE(board.loaded);
  board.field.fSetRevealStep(0.0625f);
  board.field.fStroke(0, 2, 0, 2, false);
  board.listener.fTake();
  board.field.fStroke(0, 0, 0, 5, true);
  // Column 2 was open already and costs no step.
  const float delays[] = {0, 0.0625f, -1, 0.125f, 0.1875f, 0.25f};
  for (int column = 0; column < 6; ++column) {
    if (delays[column] < 0) continue;
    EXPECT_FLOAT_EQ(board.fAt(0, column)->fGetRevealDelay(), delays[column]) << column;
  }
  // Only the first cell's sound plays with the stroke; the others play
  // theirs as they show, one per frame here.
  EXPECT_EQ(board.listener.fTake(), (Strings{"open 0,0", "sound fulltileclick", "open 0,1", "open 0,3",
                                             "mistake 0,4", "open 0,5", "check"}));
  MRV::gFrameStep = 0.0625f;
  Strings heard;
  for (int frame = 0; frame < 5; ++frame) {
    board.field.fUpdate();
    const Strings sounds = board.listener.fTake();
    heard.push_back(std::to_string(frame) + (sounds.empty() ? std::string(" -") : " " + sounds.front()));
    EXPECT_LE(sounds.size(), 1u);
  }
  MRV::gFrameStep = 0.0f;
  EXPECT_EQ(heard, (Strings{"0 sound fulltileclick", "1 sound fulltileclick", "2 sound errorclick",
                            "3 sound fulltileclick", "4 -"}));
}

// The field places its bonus cells as it loads, drawn from the engine's
// generator: the cells the puzzle's rules pick from a generator seeded as the
// engine's is.
TEST(PuzzleField, BonusCellsAreDrawnFromTheEnginesGenerator) {
  FieldBoard board(kTen, {{"bonuses", "3"}});
  ASSERT_TRUE(board.loaded);
  play_test::PicturePuzzle rules(kTen);
  MRV::MC_RANDOM seeded(0);
  ASSERT_TRUE(rules.puzzle.fPlaceBonuses(3, &seeded));
  std::set<std::string> expected;
  for (const game::PZ_CELL* cell : rules.puzzle.fGetCells())
    if (cell->fIsBonus())
      expected.insert(std::to_string(cell->fGetRow()) + "," + std::to_string(cell->fGetColumn()));
  std::set<std::string> bonus;
  for (PZ_ELEMENT* cell : board.field.fGetCells())
    if (cell->fIsBonus()) bonus.insert(FieldBoard::fPlaces({cell}).front());
  EXPECT_EQ(bonus.size(), 3u);
  EXPECT_EQ(bonus, expected);
}

namespace {

int gSweepDone = 0;
int fOnSweepDone(void*, void*) {
  ++gSweepDone;
  return 0;
}

}  // namespace

TEST(PuzzleField, WinningSweepCrossesTheBoardDiagonally) {
  // Ten columns by eight rows of 30 pixels with 2-pixel gaps: extent 306 x 246.
  std::vector<std::string> picture(8, "X........X");
  picture[0] = "XXXXXXXXXX";
  FieldBoard board(picture, {{"elSize", "30 30"}, {"shiftBlock", "-2 -2"}, {"block", "5 4"}});
  ASSERT_TRUE(board.loaded);
  ASSERT_EQ(board.settings.extent, MRV::MS_POINT2I(306, 246));
  EXPECT_FALSE(board.field.fIsSweeping());
  MRV_GF::G_ANIMATION sweepPicture;
  sweepPicture.fSetLoop(false);
  sweepPicture.fSetFrameCount(4);
  sweepPicture.fSetFps(4);
  board.field.fSetCellEffects(sweepPicture);

  MRV::MS_DELEGATE* done = MRV::fNewDelegate(fOnSweepDone);
  gSweepDone = 0;
  const float duration = board.field.fStartWinSweep(300, done);
  delete done;  // the sweep keeps its own copy
  EXPECT_FLOAT_EQ(duration, 306.0f * std::sqrt(2.0f) / 300.0f);
  EXPECT_TRUE(board.field.fIsSweeping());
  const MRV::MS_VECTOR2 corner = board.settings.cellOrigin;
  EXPECT_EQ(board.field.fGetSweepA().fGetPosition(), corner + MRV::MS_VECTOR2(153, -153));
  EXPECT_EQ(board.field.fGetSweepB().fGetPosition(), corner + MRV::MS_VECTOR2(-153, 153));

  // Cells start their animation as the segment passes, nearest corner first.
  MRV::gFrameStep = 1.0f / 30.0f;
  const PZ_ELEMENT* first = board.fAt(0, 0);
  const PZ_ELEMENT* last = board.fAt(7, 9);
  int firstStart = -1;
  int lastStart = -1;
  int frame = 0;
  for (; frame < 60 && gSweepDone == 0; ++frame) {
    board.field.fUpdate();
    if (firstStart < 0 && first->fIsSweepStarted()) firstStart = frame;
    if (lastStart < 0 && last->fIsSweepStarted()) lastStart = frame;
  }
  MRV::gFrameStep = 0.0f;
  EXPECT_EQ(gSweepDone, 1);
  EXPECT_NEAR(frame / 30.0f, duration, 0.1f);
  EXPECT_GE(firstStart, 0);
  EXPECT_GT(lastStart, firstStart);
  // Every filled cell was reached, and no empty one.
  for (const PZ_ELEMENT* cell : board.field.fGetCells())
    EXPECT_EQ(cell->fIsSweepStarted(), cell->fIsFilled()) << cell->fGetRow() << "," << cell->fGetColumn();
  // Both ends moved by the larger extent on each axis.
  EXPECT_NEAR(board.field.fGetSweepA().position.x, corner.x + 153 + 306, 12);
  EXPECT_NEAR(board.field.fGetSweepB().position.y, corner.y + 153 + 306, 12);

  // A speed that is not positive runs the sweep for one second.
  EXPECT_FLOAT_EQ(board.field.fStartWinSweep(0, nullptr), 1.0f);
  EXPECT_FLOAT_EQ(board.field.fStartWinSweep(-5, nullptr), 1.0f);
  // A new level ends the sweep.
  ASSERT_TRUE(board.field.fLoad(board.level.fCells(), &board.settings));
  EXPECT_FALSE(board.field.fIsSweeping());
}
