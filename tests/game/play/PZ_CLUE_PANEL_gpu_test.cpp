// The clue numbers drawn through the real renderer beside a board with block
// gaps: where each number sits, its colour before and after it is crossed,
// and the crossing animation's life.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/play/BoardLookFixture.h"
#include "game/play/LevelText.h"
#include "game/play/PZ_BOARD_SETTINGS.h"
#include "game/play/PZ_CLUE_PANEL.h"

namespace {

using play_test::kBlue;
using play_test::kGreen;
using play_test::kRed;
using play_test::kWhite;
using play_test::kYellow;

// Owns the clue items a panel reads, line by line.
struct ClueLines {
  explicit ClueLines(const std::vector<std::vector<int>>& lengths) {
    for (const std::vector<int>& line : lengths) {
      lines.emplace_back();
      for (int length : line) {
        items.push_back(std::make_unique<game::PZ_CLUE_ITEM>());
        items.back()->length = length;
        lines.back().push_back(items.back().get());
      }
    }
  }
  game::PZ_CLUE_ITEM& fItem(int line, int index) { return *lines[line][index]; }

  std::vector<std::unique_ptr<game::PZ_CLUE_ITEM>> items;
  game::cCluePanel::LINES lines;
};

class CluePanelDrawing : public play_test::BoardLookFixture {
 protected:
  // Pictures of the crossing: four 8 x 8 frames, blue, blue, blue, yellow.
  void fWritePictures() override {
    tree.fWrite("Resources/pics/cross.png",
                sprite_test::fStripPng(8, 8, {0xff0000ffu, 0xff0000ffu, 0xff0000ffu, 0xffffff00u}));
  }
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(play_test::BoardLookFixture::SetUp());
    // A 7 x 7 board of 24-pixel cells in blocks of 5 with 2-pixel gaps:
    // extent 246, origin (389, 277).
    ASSERT_TRUE(board.fLoad(level.fSettings()));
    ASSERT_EQ(board.origin.x, 389.0f);
    ASSERT_EQ(board.origin.y, 277.0f);
  }

  void TearDown() override {
    rowPanel.reset();
    columnPanel.reset();
    play_test::BoardLookFixture::TearDown();
  }

  // Both panels loaded as the field loads them, with the given look: the
  // nearest numbers 12 pixels off the board, on their lines' centre lines.
  void fLoadPanels(const std::string& attributes, int cell = 24) {
    const std::string look = "<numbers><numbersLeft " + attributes + R"( shift_first="12 0"/><numbersUp )" +
                             attributes + R"( shift_first="0 12">
        <FILE>pics cross.png</FILE><POS>30 0</POS><ANIMATION grid="4 1" frames="4" fps="10" loop="false"/>
        </numbersUp></numbers>)";
    const pugi::xml_node root = fLook(look);
    rowPanel = std::make_unique<game::PZ_CLUE_PANEL>(true, fonts.get());
    columnPanel = std::make_unique<game::PZ_CLUE_PANEL>(false, fonts.get());
    game::PZ_CLUE_PANEL& rows = *rowPanel;
    game::PZ_CLUE_PANEL& columns = *columnPanel;
    ASSERT_TRUE(rows.fLoad(root.child("numbersLeft"), board.shiftBlock.y, cell, board.grid.y, board.block.y));
    ASSERT_TRUE(
        columns.fLoad(root.child("numbersUp"), board.shiftBlock.x, cell, board.grid.x, board.block.x));
    for (game::PZ_CLUE_PANEL* panel : {&rows, &columns}) {
      panel->fSetAnchor(389, 277);
      panel->fLoadResources();
    }
  }

  // A number is a 6-pixel-wide block centred on (x, y): 2 pixels to either
  // side are inside it, so a number 2 pixels off shows.
  void fExpectNumber(const GlPixels& pixels, int x, int y, uint32_t rgb) {
    SCOPED_TRACE("number at " + std::to_string(x) + "," + std::to_string(y));
    fExpectAt(pixels, static_cast<float>(x - 2), static_cast<float>(y), rgb);
    fExpectAt(pixels, static_cast<float>(x + 2), static_cast<float>(y), rgb);
  }

  play_test::LevelDocument level{play_test::fLevelXml(std::vector<std::string>(7, "......."),
                                                      {{"shiftBlock", "-2 -2"}, {"block", "5 5"}})};
  game::PZ_BOARD_SETTINGS board;
  std::unique_ptr<game::PZ_CLUE_PANEL> rowPanel;
  std::unique_ptr<game::PZ_CLUE_PANEL> columnPanel;
};

const char* const kWhiteNumbers =
    R"(font="digits" font_color="FFFFFFFF" font_cross="FF000000" interval="20")";

TEST_F(CluePanelDrawing, NumbersSitOnTheCellCentreLinesNearestRunClosestToTheBoard) {
  ASSERT_NO_FATAL_FAILURE(fLoadPanels(kWhiteNumbers));
  game::PZ_CLUE_PANEL& rows = *rowPanel;
  game::PZ_CLUE_PANEL& columns = *columnPanel;
  ClueLines columnClues({{2, 1, 3}, {}, {}, {}, {}, {4}, {}});
  ClueLines rowClues({{3}, {}, {}, {}, {}, {}, {1, 2}});
  columns.fSetItems(&columnClues.lines);
  rows.fSetItems(&rowClues.lines);

  const GlPixels pixels = fDrawFrame([&] {
    rows.fDrawNumbers();
    columns.fDrawNumbers();
  });
  // Column numbers on the columns' centre lines (column 5 is past a 2-pixel
  // gap, column 0 past the outer one), the last run just above the board.
  const int column0 = static_cast<int>(board.fGetCellCenter(0, 0).x);
  const int column5 = static_cast<int>(board.fGetCellCenter(0, 5).x);
  ASSERT_EQ(column0, 389 + 2 + 12);
  ASSERT_EQ(column5, 389 + 2 + 12 + 5 * 24 + 2);
  fExpectNumber(pixels, column0, 265, kBlue);
  fExpectNumber(pixels, column0, 245, kRed);
  fExpectNumber(pixels, column0, 225, kGreen);
  fExpectNumber(pixels, column5, 265, kYellow);
  // Row numbers on the rows' centre lines, the last run just left of the board.
  const int row0 = static_cast<int>(board.fGetCellCenter(0, 0).y);
  const int row6 = static_cast<int>(board.fGetCellCenter(6, 0).y);
  fExpectNumber(pixels, 377, row0, kBlue);
  fExpectNumber(pixels, 377, row6, kGreen);
  fExpectNumber(pixels, 357, row6, kRed);
  // Nothing for the lines without runs.
  const uint32_t clear = fAt(pixels, 10, 10);
  fExpectAt(pixels, static_cast<float>(column0 + 24), 265, clear);
  fExpectAt(pixels, 377, static_cast<float>(row0 + 24), clear);
}

// One look file serves every board: whatever the cell size, the numbers start
// on the first line's centre line, half a cell in from the board's corner.
TEST_F(CluePanelDrawing, NumbersFollowTheCentreLinesOfLargerCells) {
  ASSERT_NO_FATAL_FAILURE(fLoadPanels(kWhiteNumbers, 40));
  ClueLines columnClues({{3}, {}, {}, {}, {}, {4}, {}});
  ClueLines rowClues({{}, {}, {}, {}, {}, {}, {1}});
  columnPanel->fSetItems(&columnClues.lines);
  rowPanel->fSetItems(&rowClues.lines);
  const GlPixels pixels = fDrawFrame([&] {
    rowPanel->fDrawNumbers();
    columnPanel->fDrawNumbers();
  });
  fExpectNumber(pixels, 389 + 2 + 20, 265, kBlue);
  fExpectNumber(pixels, 389 + 2 + 20 + 5 * 40 + 2, 265, kYellow);
  fExpectNumber(pixels, 377, 277 + 2 + 20 + 6 * 40 + 2, kRed);
}

TEST_F(CluePanelDrawing, ACrossedNumberTurnsToTheCrossColourAfterItsAnimationStarts) {
  ASSERT_NO_FATAL_FAILURE(
      fLoadPanels(R"(font="digits" font_color="FF00FF00" font_cross="FFFF0000" interval="20")"));
  game::PZ_CLUE_PANEL& columns = *columnPanel;
  ClueLines clues({{5}, {}, {}, {}, {}, {}, {}});
  columns.fSetItems(&clues.lines);
  const int x = 389 + 2 + 12;
  const int y = 265;
  auto draw = [&] {
    columns.fDrawNumbers();
    columns.fDrawAnimations();
  };

  // The stroke that crosses the number marks it pending; the next draw still
  // prints it in the normal colour and starts the crossing over it.
  clues.fItem(0, 0).pending = true;
  GlPixels pixels = fDrawFrame(draw);
  fExpectNumber(pixels, x, y, kGreen);
  fExpectAt(pixels, static_cast<float>(x + 30), static_cast<float>(y), kBlue);
  EXPECT_FALSE(clues.fItem(0, 0).pending);
  EXPECT_TRUE(clues.fItem(0, 0).shownCrossed);
  ASSERT_EQ(columns.fGetCrossings().size(), 1u);

  // From the next frame on: the cross colour, and the crossing plays once
  // and keeps its last frame.
  fRun(30, 1.0f / 30.0f, [&] { columns.fUpdate(); });
  pixels = fDrawFrame(draw);
  fExpectNumber(pixels, x, y, kRed);
  fExpectAt(pixels, static_cast<float>(x + 30), static_cast<float>(y), kYellow);
  EXPECT_FALSE(columns.fGetCrossings().front()->fIsPlaying());
  EXPECT_EQ(columns.fGetCrossings().size(), 1u);

  // The next level's clues drop the crossings.
  ClueLines next({{5}, {}, {}, {}, {}, {}, {}});
  columns.fSetItems(&next.lines);
  EXPECT_TRUE(columns.fGetCrossings().empty());
  pixels = fDrawFrame(draw);
  fExpectNumber(pixels, x, y, kGreen);
  fExpectAt(pixels, static_cast<float>(x + 30), static_cast<float>(y), fAt(pixels, 10, 10));
}

TEST_F(CluePanelDrawing, AFontTheLibraryLacksDrawsNoNumbers) {
  ASSERT_NO_FATAL_FAILURE(
      fLoadPanels(R"(font="absent" font_color="FFFFFFFF" font_cross="FF000000" interval="20")"));
  game::PZ_CLUE_PANEL& columns = *columnPanel;
  EXPECT_EQ(columns.fGetFont(), nullptr);
  ClueLines clues({{3}, {}, {}, {}, {}, {}, {}});
  columns.fSetItems(&clues.lines);
  const GlPixels pixels = fDrawFrame([&] { columns.fDrawNumbers(); });
  fExpectAt(pixels, 389 + 2 + 12, 265, fAt(pixels, 10, 10));
}

TEST_F(CluePanelDrawing, EveryLookAttributeIsRequired) {
  const std::string all[] = {R"(font="digits")", R"(font_color="FFFFFFFF")", R"(font_cross="FF000000")",
                             R"(interval="20")", R"(shift_first="12 12")"};
  for (size_t missing = 0; missing < std::size(all); ++missing) {
    std::string attributes;
    for (size_t i = 0; i < std::size(all); ++i)
      if (i != missing) attributes += all[i] + " ";
    game::PZ_CLUE_PANEL panel(false, fonts.get());
    EXPECT_FALSE(panel.fLoad(fLook("<numbersUp " + attributes + "/>"), 0, 24, 7, 5)) << all[missing];
  }
  game::PZ_CLUE_PANEL panel(false, fonts.get());
  EXPECT_FALSE(panel.fLoad(pugi::xml_node(), 0, 24, 7, 5));
}

}  // namespace
