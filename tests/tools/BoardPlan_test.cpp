// How the level tool sizes and places boards: the clue look read from the look file and
// the font, the clue numbers placed as the game prints them, neighbours that would touch,
// the plan that gives every level the largest cells that keep the board and its clues
// on the screen, clear of the controls, and the counts of a stroke inside their marks.
#include "tools/levels/BoardPlan.h"
#include "tools/levels/ClueLook.h"
#include "tools/levels/PackSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>

using namespace levelkit;

namespace {

// A look like the game's: digits 11 pixels wide whose ink runs from 4 to 19 below a
// 21-pixel line; rows 26 pixels off the board, 22 apart; columns 24 off, 20 apart.
ClueLook fLook() {
  ClueLook look;
  look.fontName = "clue";
  std::fill(std::begin(look.digits.advance), std::end(look.digits.advance), 11);
  look.digits.lineHeight = 21;
  look.digits.inkTop = 4;
  look.digits.inkBottom = 19;
  look.rows = {26, 0, 22};
  look.columns = {24, 0, 20};
  return look;
}

Level fLevel(const std::vector<std::string>& rows) {
  std::string text = "pack id=0 first_level=1 folder=f\nlevel file=a.xml name=t\n";
  for (const std::string& row : rows) text += row + "\n";
  return fParsePack(text, "test.txt").levels.at(0);
}

std::string fJoined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

const std::vector<std::string> kPlus = {"..#..", "..#..", "#####", "..#..", "..#.."};

// Ten rows whose first two columns are full: two clues of 10 side by side.
std::vector<std::string> fTwoFullColumns() {
  std::vector<std::string> rows(10, "##........");
  rows[0] = "##.#.#.#.#";
  return rows;
}

const char* kNumbers = R"(<numbers>
  <numbersLeft font="clue_18" font_color="FF000000" font_cross="FF000000" interval="22" shift_first="26 0"/>
  <numbersUp font="clue_18" font_color="FF000000" font_cross="FF000000" interval="20" shift_first="0 24"/>
</numbers>)";

std::string fFontXml(int advance) {
  std::string font = R"(<font><common lineHeight="21"/><chars>)";
  for (int digit = 0; digit < 10; ++digit)
    font += "<char id=\"" + std::to_string('0' + digit) + "\" xadvance=\"" + std::to_string(advance) +
            "\" yoffset=\"" + std::to_string(4 + digit % 2) + "\" height=\"" +
            std::to_string(14 + digit % 2) + "\"/>";
  return font + "</chars></font>";
}

}  // namespace

TEST(ClueLook, ReadsBothPanelsAndTheFontsDigits) {
  ClueLook look = fReadClueSpacing(kNumbers, "numbers.xml");
  EXPECT_EQ(look.fontName, "clue_18");
  EXPECT_FLOAT_EQ(look.rows.fromBoard, 26);
  EXPECT_FLOAT_EQ(look.rows.alongLine, 0);
  EXPECT_EQ(look.rows.interval, 22);
  EXPECT_FLOAT_EQ(look.columns.fromBoard, 24);
  EXPECT_EQ(look.columns.interval, 20);
  look.digits = fReadFontDigits(fFontXml(11), "clue_18.xml");
  EXPECT_EQ(look.digits.fNumberWidth(7), 11);
  EXPECT_EQ(look.digits.fNumberWidth(14), 22);
  EXPECT_EQ(look.digits.inkTop, 4);
  EXPECT_EQ(look.digits.inkBottom, 20);  // the odd digits reach 5 + 15
  EXPECT_EQ(
      fFontTableName(R"(<fonts><font name="clue_18" xml="data/share/font clue_18.xml"/></fonts>)", "clue_18"),
      "data/share/font clue_18.xml");
}

TEST(ClueLook, NamesWhatItCannotRead) {
  struct Case {
    std::string numbers;
    const char* message;
  } cases[] = {
      {"<numbers><numbersUp font=\"a\" interval=\"2\" shift_first=\"0 0\"/></numbers>",
       "lacks <numbersLeft>"},
      {"<numbers><numbersLeft font=\"a\" shift_first=\"0 0\"/><numbersUp/></numbers>",
       "<numbersLeft> lacks interval"},
      {"<numbers><numbersLeft font=\"a\" interval=\"2\" shift_first=\"0 0\"/><numbersUp font=\"b\" "
       "interval=\"2\" "
       "shift_first=\"0 0\"/></numbers>",
       "both panels must print with one font"},
      {"<numbers", "numbers.xml: does not parse"},
  };
  for (const Case& c : cases) {
    try {
      fReadClueSpacing(c.numbers, "numbers.xml");
      ADD_FAILURE() << "accepted " << c.numbers;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
  EXPECT_THROW(
      fReadFontDigits(R"(<font><common lineHeight="21"/><chars><char id="48"/></chars></font>)", "f"),
      std::runtime_error);
}

// The numbers lie where the game prints them: each line's numbers on its centre line,
// the last run nearest to the board, the others an interval further out.
TEST(BoardLayout, PlacesTheNumbersAsTheCluePanelsPrintThem) {
  Placement at;
  at.cell = 40;
  at.x = 300;
  at.y = 300;  // the board spans 200..400 both ways
  std::map<std::string, ClueNumber> numbers;
  for (const ClueNumber& number :
       fClueNumbers(fLevel({"#.#..", ".....", "#####", "..#..", "..#.."}), at, fLook()))
    numbers[std::string(number.row ? "r" : "c") + std::to_string(number.line) + "." +
            std::to_string(number.order)] = number;
  ASSERT_EQ(numbers.size(), 13u);
  EXPECT_EQ(numbers["c2.0"].value, 3);  // column 2: 1 then 3; the 3 is nearest the board
  EXPECT_EQ(numbers["c2.0"].x, 300);
  EXPECT_EQ(numbers["c2.0"].y, 200 - 24);
  EXPECT_EQ(numbers["c0.1"].value, 1);
  EXPECT_EQ(numbers["c0.1"].y, 200 - 24 - 20);
  EXPECT_EQ(numbers["r0.0"].value, 1);
  EXPECT_EQ(numbers["r0.1"].x, 200 - 26 - 22);
  EXPECT_EQ(numbers["r0.1"].y, 220);
  EXPECT_EQ(numbers["r1.0"].value, 0);  // an empty line shows 0
  EXPECT_EQ(numbers["r2.0"].value, 5);
  // A number's box: its advances across, centred; its ink up and down.
  const Rect box = numbers["r2.0"].box;
  EXPECT_FLOAT_EQ(box.left, 174 - 5);
  EXPECT_FLOAT_EQ(box.right, 174 - 5 + 11);
  EXPECT_FLOAT_EQ(box.top, 300 - 10 + 4);
  EXPECT_FLOAT_EQ(box.bottom, 300 - 10 + 19);
}

TEST(BoardLayout, NamesNeighbouringNumbersThatWouldTouch) {
  const ClueLook look = fLook();
  Placement at;
  at.x = 500;
  at.y = 400;
  // Two 22-pixel numbers side by side on 24-pixel columns are 2 pixels apart.
  at.cell = 24;
  const std::string clashes = fJoined(fClueClashes(fLevel(fTwoFullColumns()), at, look));
  EXPECT_NE(clashes.find(
                "the clue numbers 10 (column 1) and 10 (column 2) side by side are 2 px apart; they need 4"),
            std::string::npos)
      << clashes;
  at.cell = 26;
  EXPECT_EQ(fJoined(fClueClashes(fLevel(fTwoFullColumns()), at, look)), "");

  // Within a row: a two-digit number beside a one-digit one needs 16.5 + 4 pixels.
  ClueLook tight = look;
  tight.rows.interval = 19;
  const std::vector<std::string> wide = {"##########.#", "............", "............", "............",
                                         "............"};
  EXPECT_NE(fJoined(fClueClashes(fLevel(wide), at, tight)).find("10 (row 1) and 1 (row 1) in one row"),
            std::string::npos);
  tight.rows.interval = 21;
  EXPECT_EQ(fJoined(fClueClashes(fLevel(wide), at, tight)), "");
  // One above the other in a column, and in neighbouring rows at the same place.
  tight.columns.interval = 16;
  const std::vector<std::string> twoRuns = {"#....", ".....", "#....", ".....", "....."};
  EXPECT_NE(
      fJoined(fClueClashes(fLevel(twoRuns), at, tight)).find("1 (column 1) and 1 (column 1) in one column"),
      std::string::npos);
  at.cell = 18;
  EXPECT_NE(fJoined(fClueClashes(fLevel(kPlus), at, look)).find("one above the other"), std::string::npos);
}

// The counts of a dragged stroke, in a font like the highlight's: digits 9 pixels apart
// whose ink is 7 wide from the pen's next pixel and 10 high, 3 below the top of a 16-pixel
// line. A count centred on a cell takes 7 (one digit) or 16 (two) pixels across, 10 down.
TEST(BoardLayout, PlacesAStrokesCountsAndNamesOneOutOfItsMark) {
  std::string font = R"(<font><common lineHeight="16"/><chars>)";
  for (int digit = 0; digit < 10; ++digit)
    font += "<char id=\"" + std::to_string('0' + digit) +
            "\" xadvance=\"9\" xoffset=\"1\" width=\"7\" yoffset=\"3\" height=\"10\"/>";
  StrokeCountLook look =
      fReadStrokeCountLook(R"(<ambient><highlight font="small" shift="0 -1"/></ambient>)", "ambient.xml");
  EXPECT_EQ(look.fontName, "small");
  look.digits = fReadFontDigits(font + "</chars></font>", "small.xml");
  // Centred on the truncated point: the centre moved by the shift.
  EXPECT_EQ(fStrokeCountInk(look, 7, 100.5f, 50.5f).fText(), "x 97..104, y 44..54");
  EXPECT_EQ(fStrokeCountInk(look, 14, 100.5f, 50.5f).fText(), "x 92..108, y 44..54");
  look.shiftY = 0;
  // The inside of a 20-pixel mark is 14 pixels across: room for one digit, not for two.
  const Rect mark{-10, -10, 10, 10};
  Placement at;
  at.x = 500;
  at.y = 400;
  at.cell = 20;
  EXPECT_EQ(fStrokeCountFault(fLevel(kPlus), at, look, mark), "");
  const std::vector<std::string> ten(10, "#.........");
  EXPECT_EQ(fStrokeCountFault(fLevel(ten), at, look, mark),
            "the stroke's count 10 on the cell of row 1, column 1 covers x 402..418, y 305..315, out of its "
            "mark's inside x 403..417, y 303..317 (20-pixel cells): it must fit within the mark's ring");
  at.cell = 22;
  EXPECT_EQ(fStrokeCountFault(fLevel(ten), at, look, Rect{-11, -11, 11, 11}), "");
  EXPECT_THROW(fReadStrokeCountLook(R"(<ambient><highlight font="small"/></ambient>)", "ambient.xml"),
               std::runtime_error);
}

// A screen with one control in its middle left: boards go as large as fit, clear of it.
TEST(BoardPlan, GivesTheLargestCellsThatKeepTheBoardClearOfTheControls) {
  ScreenPlan screen;
  screen.playArea = {0, 0, 1000, 700};
  screen.middle = screen.playArea;
  screen.tutorialMiddle = {0, 200, 1000, 700};
  screen.controls = {{"the button", {0, 300, 100, 400}}};
  screen.tutorialControls = {{"the panel", {0, 0, 1000, 200}}};
  screen.clearance = 5;
  screen.smallestCell = 20;
  screen.largestCell = 200;
  screen.frameReach = 8;
  const Level plus = fLevel(kPlus);
  const ClueLook look = fLook();
  // The plus has one number per line: 5 cells plus its clue panel above fill the height.
  const BoardPlan plan = fPlanBoard(plus, look, screen, false);
  ASSERT_TRUE(plan.placed) << plan.why;
  const BoardShape shape = fBoardShape(plus, plan.at, look, screen.frameReach);
  EXPECT_TRUE(fCheckPlacement(shape, screen.playArea, screen.controls).empty());
  EXPECT_LE(shape.fBounds().bottom, 700);
  EXPECT_GT(shape.fBounds().bottom, 700 - 2 * screen.cellStep * 5) << "the next larger cells would fit";
  EXPECT_EQ(plan.at.cell % 2, 0);
  EXPECT_GT(shape.board.left, 100 + 5);
  // With the tutorial, the board stays below its panel: smaller cells.
  const BoardPlan taught = fPlanBoard(plus, look, screen, true);
  ASSERT_TRUE(taught.placed) << taught.why;
  EXPECT_LT(taught.at.cell, plan.at.cell);
  EXPECT_GE(fBoardShape(plus, taught.at, look, screen.frameReach).fBounds().top, 200 + 5);

  // A cap on the cells; and a board that nowhere fits is named with the reason.
  screen.largestCell = 40;
  EXPECT_EQ(fPlanBoard(plus, look, screen, false).at.cell, 40);
  screen.largestCell = 24;
  screen.playArea = {0, 0, 400, 700};
  const BoardPlan none = fPlanBoard(fLevel(fTwoFullColumns()), look, screen, false);
  EXPECT_FALSE(none.placed);
  EXPECT_NE(none.why.find("at 24 px cells the clue numbers 10 (column 1) and 10 (column 2)"),
            std::string::npos)
      << none.why;
  screen.playArea = {0, 0, 120, 120};
  EXPECT_NE(
      fPlanBoard(plus, look, screen, false).why.find("fit the play area clear of the controls at no cell"),
      std::string::npos);
}

// Done means for the shipped levels, with the game's own look: every board inside the
// play area clear of the controls, 5x5 cells of 48 pixels and more, 10x10 of 36, 15x15 of
// 28, and no two clue numbers touching.
TEST(BoardPlan, ShippedLevelsGetReadableCells) {
  const std::string fonts = NONOGRAM_BINARY_DIR "/Resources/data/share/font";
  if (!std::filesystem::exists(fonts + "/fonts.xml")) GTEST_SKIP() << "the fonts are not staged";
  const ClueLook look = fReadClueLookFiles(NONOGRAM_SOURCE_DIR "/data/GameProcess/numbers.xml", fonts);
  const std::set<int> taught = fReadTutorialLevels(NONOGRAM_SOURCE_DIR "/data/other/tutorial.xml");
  ASSERT_FALSE(taught.empty());
  const std::map<int, int> smallest = {{5, 48}, {10, 36}, {15, 28}, {20, 24}};
  std::vector<std::filesystem::path> sources;
  for (const auto& entry : std::filesystem::directory_iterator(NONOGRAM_SOURCE_DIR "/tools/levels/packs"))
    sources.push_back(entry.path());
  for (const auto& source : sources) {
    for (const Level& level : fReadPackFile(source.string()).levels) {
      SCOPED_TRACE(level.source);
      const bool tutorial = taught.count(level.id) != 0;
      const BoardPlan plan = fPlanBoard(level, look, fGameScreen(), tutorial);
      ASSERT_TRUE(plan.placed) << plan.why;
      const auto least = smallest.find(std::max(level.columns, level.rows));
      if (least != smallest.end()) {
        EXPECT_GE(plan.at.cell, least->second);
      }
      EXPECT_LE(plan.at.cell, fGameScreen().largestCell);
      EXPECT_EQ(fJoined(fClueClashes(level, plan.at, look)), "");
      std::vector<ScreenArea> controls = fGameScreen().controls;
      if (tutorial)
        controls.insert(controls.end(), fGameScreen().tutorialControls.begin(),
                        fGameScreen().tutorialControls.end());
      EXPECT_EQ(fJoined(fCheckPlacement(fBoardShape(level, plan.at, look, fGameScreen().frameReach),
                                        fGameScreen().playArea, controls)),
                "");
    }
  }
}
