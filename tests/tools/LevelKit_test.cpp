/*
 * Tests the level kit from clue solving to written files: the line and board solvers, the level
 * and pack rules, the pack-source parser, and the XML level writer and reader. Most levels come
 * from small pack-source texts run through fParsePack, so a failing case points at a picture drawn
 * in rows. Solver results are turned into '#', '.', '?' strings to compare against expected lines.
 * The last test loads every shipped pack source and checks its proofs, its ids and the rise in
 * difficulty from pack to pack.
 */
#include "tools/levels/BoardSolver.h"
#include "tools/levels/LevelRules.h"
#include "tools/levels/LevelWriter.h"
#include "tools/levels/PackSource.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <stdexcept>

using namespace levelkit;

namespace {

// Filled becomes '#', Empty becomes '.', and anything else (Unknown) becomes '?', so a settled
// line can be compared with a literal.
std::string fShow(const std::vector<Cell>& line) {
  std::string text;
  for (Cell cell : line) text += cell == Cell::Filled ? '#' : cell == Cell::Empty ? '.' : '?';
  return text;
}

// This undoes fShow, except that every character other than '#' and '.' becomes Unknown, not just
// '?'.
std::vector<Cell> fLine(const std::string& text) {
  std::vector<Cell> line;
  for (char ch : text) line.push_back(ch == '#' ? Cell::Filled : ch == '.' ? Cell::Empty : Cell::Unknown);
  return line;
}

// A one-level pack; `rows` joined by newlines.
Level fLevel(const std::string& rows, const std::string& extra = "",
             const std::string& pack = "position=512,420") {
  return fParsePack(
             "pack id=0 first_level=1 folder=f " + pack + "\nlevel file=a.xml name=t " + extra + "\n" + rows,
             "test.txt")
      .levels.at(0);
}

// A level with two bonuses as the tool's plan leaves it: cell size and centre given.
Level fPlacedLevel(const std::string& rows, int cell, float x, float y) {
  Level level = fLevel(rows, "bonuses=2");
  level.cell = cell;
  level.positionX = x;
  level.positionY = y;
  return level;
}

// Each error ends in a newline, so tests can search the text with find; a level that passes gives
// the empty string.
std::string fErrors(const Level& level) {
  std::string all;
  for (const std::string& error : fCheckLevel(level)) all += error + "\n";
  return all;
}

}  // namespace

TEST(LineSolver, SettlesWhatEveryArrangementAgreesOn) {
  struct Case {
    Clues clues;
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {{3}, "?????", "??#??"},
      {{5}, "?????", "#####"},
      {{}, "???", "..."},
      {{1, 1}, "???", "#.#"},
      {{2}, "?#???", "?#?.."},
      {{1}, "#??", "#.."},
      {{2, 1}, "??????", "??????"},
      {{3, 1}, "?????", "###.#"},
      {{1, 1}, "?.??.", "#.??."},
      {{2}, "?.??.", "..##."},
      {{4, 3}, "?????????#", "??##??.###"},
  };
  for (const Case& c : cases) {
    std::vector<Cell> line = fLine(c.before);
    bool changed = false;
    LineSolver solver;
    // fSettle returns false only when no arrangement fits. It sets changed when it decides at
    // least one cell.
    ASSERT_TRUE(solver.fSettle(c.clues, line.data(), 1, static_cast<int>(line.size()), changed)) << c.before;
    EXPECT_EQ(fShow(line), c.after) << c.before;
    // changed must be true exactly when the line's text moved, so a call that settles nothing
    // reports no change.
    EXPECT_EQ(changed, std::string(c.before) != c.after) << c.before;
  }
}

TEST(LineSolver, ReportsLinesNoArrangementFits) {
  struct Case {
    Clues clues;
    const char* line;
  };
  // Each line is impossible: a 4-run with at most 3 open cells in a row, two isolated filled cells
  // for one run, a filled cell with no runs, 5 cells needed for {2,2} in 4, and one run with every
  // cell already empty.
  const Case cases[] = {{{4}, "?.???"}, {{1}, "#.#"}, {{}, "?#?"}, {{2, 2}, "????"}, {{1}, "..."}};
  for (const Case& c : cases) {
    std::vector<Cell> line = fLine(c.line);
    bool changed = false;
    LineSolver solver;
    EXPECT_FALSE(solver.fSettle(c.clues, line.data(), 1, static_cast<int>(line.size()), changed)) << c.line;
  }
}

TEST(BoardSolver, SolvesAUniquePictureToItself) {
  const Level level = fLevel("..#..\n.###.\n#####\n.#.#.\n.###.\n");
  // The clues are derived from the level's own picture, so a solved board must reproduce it cell
  // for cell.
  BoardSolver solver = BoardSolver::fFromPicture(level.columns, level.rows, level.fFilled());
  ASSERT_EQ(solver.fSolve(), SolveStatus::Solved);
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 5; ++c)
      EXPECT_EQ(solver.fAt(r, c) == Cell::Filled, level.fMark(r, c) == '#') << r << "," << c;
  }
}

TEST(BoardSolver, TellsAmbiguityFromGuessing) {
  // The 2x2 diagonal has two solutions; the cup needs a guess but has one.
  BoardSolver diagonal = BoardSolver::fFromPicture(2, 2, {true, false, false, true});
  // Every row and column clue of the diagonal is {1}, so line logic decides no cell. The result is
  // Stuck, not Contradiction, and all 4 cells stay undecided.
  EXPECT_EQ(diagonal.fSolve(), SolveStatus::Stuck);
  EXPECT_EQ(diagonal.fUndecided(), 4);
  // The first argument caps the count (compare std::min at the end of the brute-force test). The
  // two diagonals are the only pictures with these clues.
  EXPECT_EQ(diagonal.fCountSolutions(5, 1000), 2);

  const Level cup = fLevel("#...#\n#####\n.###.\n..#..\n.###.\n");
  BoardSolver guess = BoardSolver::fFromPicture(5, 5, cup.fFilled());
  EXPECT_EQ(guess.fSolve(), SolveStatus::Stuck);
  EXPECT_GT(guess.fUndecided(), 0);
  EXPECT_EQ(guess.fCountSolutions(5, 1000), 1);

  // This is built straight from clue lists, one line in each direction. A run of 2 cannot fit in
  // one cell, so solving ends in Contradiction.
  BoardSolver broken({{2}}, {{1}});  // a 1x1 board cannot hold a run of 2
  EXPECT_EQ(broken.fSolve(), SolveStatus::Contradiction);
}

// Checks the solver against brute force on a random sample of 4x4 pictures: line logic
// never decides a cell wrongly, finishes only boards with one solution, and the search
// counts solutions as enumeration does.
TEST(BoardSolver, AgreesWithBruteForceOnSmallBoards) {
  // Bit i becomes cell i in row-major order: row i / 4, column i % 4.
  auto cellsOf = [](unsigned bits) {
    std::vector<bool> cells;
    for (int i = 0; i < 16; ++i) cells.push_back((bits >> i) & 1u);
    return cells;
  };
  // The key holds the clues of the 4 rows and then the 4 columns, each as digits closed by '|'.
  // Runs are at most 4 long, so one digit per run suffices. Two pictures share a key exactly when
  // they share clues.
  auto keyOf = [](const std::vector<bool>& cells) {
    std::string key;
    for (int line = 0; line < 8; ++line) {
      std::vector<bool> part;
      for (int k = 0; k < 4; ++k) part.push_back(line < 4 ? cells[line * 4 + k] : cells[k * 4 + line - 4]);
      for (int run : fLineClues(part)) key += char('0' + run);
      key += '|';
    }
    return key;
  };
  std::map<std::string, int> pictures;
  // Enumerating all 65536 pictures makes pictures[key] the exact number of solutions of that clue
  // set.
  for (unsigned bits = 0; bits < (1u << 16); ++bits) ++pictures[keyOf(cellsOf(bits))];

  // The fixed seed makes the 2000 samples the same on every run.
  std::mt19937 random(7);
  for (int sample = 0; sample < 2000; ++sample) {
    const std::vector<bool> cells = cellsOf(random() & 0xFFFFu);
    const int count = pictures[keyOf(cells)];
    BoardSolver solver = BoardSolver::fFromPicture(4, 4, cells);
    const SolveStatus status = solver.fSolve();
    // The sampled picture satisfies its own clues, so a contradiction would always be a solver
    // error.
    ASSERT_NE(status, SolveStatus::Contradiction);
    for (int i = 0; i < 16; ++i) {
      const Cell cell = solver.fAt(i / 4, i % 4);
      // A cell line logic decides must hold in every solution, so it has to match the sampled
      // picture. Undecided cells are left unchecked.
      if (cell != Cell::Unknown) {
        ASSERT_EQ(cell == Cell::Filled, cells[i]) << "sample " << sample << " cell " << i;
      }
    }
    if (status == SolveStatus::Solved) {
      EXPECT_EQ(count, 1) << "sample " << sample;
    }
    // The cap of 3 in the call is matched by std::min: a clue set with many solutions must report
    // exactly 3.
    EXPECT_EQ(solver.fCountSolutions(3, 100000), std::min(count, 3)) << "sample " << sample;
  }
}

TEST(LevelRules, RejectsLevelsThatBreakTheFormatWithAClearMessage) {
  struct Case {
    const char* what;
    std::string rows;
    std::string extra;
    std::string pack;
    const char* message;
  };
  // The plus has 9 filled cells, which is the limit the bonuses=10 case breaks.
  const std::string plus = "..#..\n..#..\n#####\n..#..\n..#..\n";
  const Case cases[] = {
      {"grid not whole blocks", "..#..#\n..#..#\n######\n..#..#\n..#..#\n", "", "position=512,420",
       "is not a whole number of 5x5 blocks"},
      {"no filled cell", ".....\n.....\n.....\n.....\n.....\n", "", "position=512,420", "no filled cell"},
      {"bonuses", plus, "bonuses=10", "position=512,420", "10 bonuses but only 9 filled cells"},
      {"block without a picture", plus, "block=4,4", "position=512,420", "has no block picture"},
      {"ambiguous", "#....\n.#...\n.....\n.....\n.....\n", "", "position=512,420",
       "the clues have more than one solution"},
      {"needs guessing", "#...#\n#####\n.###.\n..#..\n.###.\n", "", "position=512,420",
       "the solution is unique but needs guessing"},
  };
  for (const Case& c : cases) {
    const std::string errors = fErrors(fLevel(c.rows, c.extra, c.pack));
    EXPECT_NE(errors.find(c.message), std::string::npos) << c.what << ": " << errors;
    EXPECT_NE(errors.find("test.txt:2: level 't'"), std::string::npos) << c.what << ": " << errors;
  }
  // The untouched plus is the passing control: no errors at all.
  EXPECT_EQ(fErrors(fLevel(plus)), "");
}

// A board too large for the screen is refused without running the proof (a
// 40x40 picture kept it busy for over a minute).
TEST(LevelRules, ABoardThatBreaksTheSizeRuleIsNotProved) {
  std::string rows;
  for (int r = 0; r < 40; ++r) {
    // The pattern fills the cells where (r*7 + c*3) % 5 is 0 or 1, about two in five.
    for (int c = 0; c < 40; ++c) rows += ((r * 7 + c * 3) % 5 < 2) ? '#' : '.';
    rows += '\n';
  }
  Proof proof;
  // Presetting -1 lets the test tell whether fCheckLevel ran the proof and stored its time.
  proof.milliseconds = -1;
  const std::vector<std::string> errors = fCheckLevel(fLevel(rows), &proof);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("40x40 cells is larger than the screen even at 20 px cells"), std::string::npos)
      << errors[0];
  EXPECT_EQ(proof.milliseconds, -1) << "the proof ran";
}

TEST(LevelRules, NamesTheCellsLineLogicLeavesOpen) {
  // The two diagonal cells in the top-left 2x2 have two solutions. The other rows and columns are
  // empty, so those four cells stay open and are listed in row-major order.
  const std::string errors = fErrors(fLevel("#....\n.#...\n.....\n.....\n.....\n"));
  EXPECT_NE(errors.find("leaves 4 cells undecided (row,column): (0,0) (0,1) (1,0) (1,1)"), std::string::npos)
      << errors;
}

TEST(LevelRules, GivenCellsHelpTheProof) {
  // The ambiguous diagonal becomes unique once one empty corner is shown from the start.
  EXPECT_EQ(fErrors(fLevel("#o...\n.#...\n.....\n.....\n.....\n")), "");
}

TEST(LevelRules, PackIdsAndLevelIdsMustBeUnique) {
  // Both sources use pack id 0 and first_level 1, so both the pack id and the level id clash. The
  // second source is blamed and the message points back to the first.
  const std::string body = "level file=a.xml\n..#..\n..#..\n#####\n..#..\n..#..\n";
  std::vector<Pack> packs = {
      fParsePack("pack id=0 first_level=1 folder=p1 position=512,420\n" + body, "one.txt"),
      fParsePack("pack id=0 first_level=1 folder=p2 position=512,420\n" + body, "two.txt"),
  };
  std::string all;
  for (const std::string& error : fCheckPacks(packs)) all += error + "\n";
  EXPECT_NE(all.find("two.txt: pack id 0 is used twice"), std::string::npos) << all;
  EXPECT_NE(all.find("two.txt:2: level id 1 is already used at one.txt:2"), std::string::npos) << all;
}

TEST(PackSource, RejectsMalformedSourcesNamingTheLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Each text must throw a runtime_error whose message contains the expected part. A parse that
  // succeeds counts as a failure.
  const Case cases[] = {
      {"level file=a.xml\n#\n", "test.txt:1: 'level' before the 'pack' line"},
      {"pack id=0 folder=f\nlevel file=a.xml\n#.\n#x\n", "test.txt:4: unknown cell mark 'x'"},
      {"pack id=0 folder=f\nlevel file=a.xml\n##\n#\n",
       "test.txt:4: row 2 has 1 cells, the rows above have 2"},
      {"pack id=0 folder=f\nlevel name=x\n#\n", "test.txt:2: the level needs a file"},
      {"pack id=zero folder=f\n", "test.txt:1: 'id' is not a number: 'zero'"},
      {"pack id=0 folder=f position=5\n", "test.txt:1: 'position' needs two numbers as x,y"},
      {"pack id=0 folder=f\nlevel file=a.xml colour=red\n#\n", "test.txt:2: unknown level key 'colour'"},
      {"pack id=0 folder=f\nlevel file=a.xml\n\n#\n", "test.txt:3: level 'a.xml' has no picture"},
      {"pack id=0\n", "test.txt:1: the pack needs a folder"},
      // written files stay under the output folder
      {"pack id=0 folder=../up\n", "test.txt:1: 'folder' must be a relative folder under the output folder"},
      {"pack id=0 folder=data/../../up\n", "'folder' must be a relative folder"},
      {"pack id=0 folder=/tmp/x\n", "'folder' must be a relative folder"},
      {"pack id=0 folder=f\nlevel file=../a.xml\n#\n", "test.txt:2: 'file' must be a single file name"},
      {"pack id=0 folder=f\nlevel file=sub/a.xml\n#\n", "'file' must be a single file name"},
      {"pack id=0 folder=f\nlevel file=..\n#\n", "'file' must be a single file name"},
      {"pack id=0 first_level=2147483647 folder=f\nlevel file=a.xml\n#\n\nlevel file=b.xml\n#\n",
       "test.txt:5: 'first_level' 2147483647 leaves no number for level 2"},
      {"; only a comment\n", "no 'pack' line"},
  };
  for (const Case& c : cases) {
    try {
      fParsePack(c.text, "test.txt");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

TEST(LevelWriter, WritesTheSettingsAndOneCellPerGridPlace) {
  // This is a 10x5 picture, two 5x5 blocks wide, placed at cell 30 and centre (500.5, 400).
  const Level level =
      fPlacedLevel("#o.#.#....\n..........\n..........\n..........\n#........#\n", 30, 500.5f, 400);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(fLevelXml(level).c_str()));
  EXPECT_STREQ(doc.document_element().attribute("name").value(), "t") << "the picture's name, for its text";
  const pugi::xml_node settings = doc.document_element().child("settings");
  ASSERT_TRUE(settings);
  EXPECT_STREQ(settings.attribute("elSize").value(), "30 30");
  EXPECT_STREQ(settings.attribute("grid").value(), "10 5");
  EXPECT_STREQ(settings.attribute("block").value(), "5 5");
  EXPECT_STREQ(settings.attribute("shiftBlock").value(), "0 0");
  EXPECT_STREQ(settings.attribute("position").value(), "500.5 400");
  EXPECT_STREQ(settings.attribute("bonuses").value(), "2");
  for (const char* sprite : {"block", "selection", "selection_yes", "selection_no"})
    EXPECT_TRUE(settings.child(sprite).child("FILE")) << sprite;
  // The pictures drawn for this cell size.
  EXPECT_STREQ(settings.child("block").child_value("FILE"), "data/share/image/game block5_30.png");
  // 150 is one 5-cell block at 30 px per cell.
  EXPECT_STREQ(settings.child("block").child_value("SIZE"), "150 150");
  EXPECT_STREQ(settings.child("block").child_value("HOT_SPOT"), "HS_UL");
  EXPECT_STREQ(settings.child("selection_yes").child_value("FILE"), "data/share/image/game sel_yes_30.png");
  EXPECT_STREQ(settings.child("selection_no").child_value("FILE"), "data/share/image/game sel_no_30.png");

  std::vector<int> types;
  for (pugi::xml_node cell : doc.document_element().child("gElements").children())
    types.push_back(cell.attribute("type").as_int());
  ASSERT_EQ(types.size(), 50u);
  // In "#o.#.#....", '#' gives 100, 'o' gives 103 and '.' gives 101. Row 4 "#........#" puts 100
  // at indexes 40 and 49. Three '#' in row 0 plus two in row 4 give the five 100s.
  const std::vector<int> firstRow = {100, 103, 101, 100, 101, 100, 101, 101, 101, 101};
  EXPECT_EQ(std::vector<int>(types.begin(), types.begin() + 10), firstRow);
  EXPECT_EQ(types[40], 100);
  EXPECT_EQ(types[49], 100);
  EXPECT_EQ(std::count(types.begin(), types.end(), 100), 5);
}

// A level file read back gives the level and its board as written; what the
// level tool would never write is named.
TEST(LevelWriter, ReadsItsLevelFilesBack) {
  const Level written = fPlacedLevel("#o.#.\n.....\n..#..\n.....\n#...#\n", 48, 512, 390);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(fLevelXml(written).c_str()));
  Level read;
  Placement at;
  // An empty problem list means the file read back without complaint.
  EXPECT_TRUE(fReadLevelXml(doc.document_element(), read, at).empty());
  EXPECT_EQ(read.cells, written.cells);
  EXPECT_EQ(read.columns, 5);
  EXPECT_EQ(read.rows, 5);
  EXPECT_EQ(read.bonuses, 2u);
  EXPECT_EQ(at.cell, 48);
  EXPECT_FLOAT_EQ(at.x, 512);
  EXPECT_FLOAT_EQ(at.y, 390);

  // Three separate faults are planted: an unequal elSize, a missing sprite and the unknown type
  // 102. All three must appear, so reading names every problem it finds, not only the first.
  doc.document_element().child("settings").attribute("elSize").set_value("48 40");
  doc.document_element().child("settings").remove_child("selection_no");
  doc.document_element().child("gElements").first_child().attribute("type").set_value("102");
  std::string all;
  for (const std::string& problem : fReadLevelXml(doc.document_element(), read, at)) all += problem + "\n";
  EXPECT_NE(all.find("elSize needs one whole number of pixels twice"), std::string::npos) << all;
  EXPECT_NE(all.find("settings lacks <selection_no>"), std::string::npos) << all;
  EXPECT_NE(all.find("cell type 102 is none of 100, 101, 103"), std::string::npos) << all;
}

TEST(LevelWriter, ListsThePacksForThePlayerTemplate) {
  const std::string body = "..#..\n..#..\n#####\n..#..\n..#..\n";
  std::vector<Pack> packs = {
      fParsePack("pack id=0 first_level=1 folder=p1\nlevel file=a.xml\n" + body + "level file=b.xml\n" + body,
                 "a"),
      fParsePack("pack id=1 first_level=3 folder=p2\nlevel file=c.xml\n" + body, "b"),
  };
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(fPacksXml(packs).c_str()));
  std::string seen;
  for (pugi::xml_node pack : doc.child("packs").children("pack")) {
    seen += "p" + std::string(pack.attribute("id").value());
    for (pugi::xml_node level : pack.children("level"))
      seen += std::string(" ") + level.attribute("id").value() + ":" + level.attribute("file").value() + ":" +
              level.attribute("lock").value();
    seen += ";";
  }
  // Only the very first level (id 1) is unlocked. Every other level, including the first of a
  // later pack, has lock true.
  EXPECT_EQ(seen, "p0 1:a.xml:false 2:b.xml:true;p1 3:c.xml:true;");
}

// How much of a line its clue pins down: the runs and the least gaps between them over the
// line's length, averaged over the lines that have a clue. Lower means sparser clues, whose
// runs can sit in more places, so line logic settles less at once.
double fClueCoverage(const Level& level) {
  const std::vector<bool> filled = level.fFilled();
  double sum = 0;
  int lines = 0;
  auto add = [&](const std::vector<bool>& line) {
    const Clues clues = fLineClues(line);
    if (clues.empty()) return;
    // Runs need at least one empty cell between them, hence clues.size() - 1. For example "##."
    // followed by "#." gives clues {2,1}: 2 + 1 + 1 = 4 over 5 cells, or 0.8.
    int covered = static_cast<int>(clues.size()) - 1;
    for (int run : clues) covered += run;
    sum += static_cast<double>(covered) / static_cast<double>(line.size());
    ++lines;
  };
  for (int r = 0; r < level.rows; ++r)
    add(std::vector<bool>(filled.begin() + r * level.columns, filled.begin() + (r + 1) * level.columns));
  for (int c = 0; c < level.columns; ++c) {
    std::vector<bool> column;
    for (int r = 0; r < level.rows; ++r) column.push_back(filled[r * level.columns + c]);
    add(column);
  }
  // A level whose lines all lack clues gives 0 rather than dividing by zero.
  return lines ? sum / lines : 0;
}

TEST(ClueCoverage, CountsRunsAndTheirGapsOverTheLineAndSkipsEmptyLines) {
  // Rows "##.#." (3 + 1 gap of 5) and "....." (no clue); columns "#.", "#.", "..", "#.", "..".
  Level level;
  level.columns = 5;
  level.rows = 2;
  level.cells = "##.#......";
  // Only 4 lines have clues: the first row at 4/5 and three columns at 1/2. The empty row and two
  // empty columns are skipped.
  EXPECT_DOUBLE_EQ(fClueCoverage(level), (4.0 / 5 + 1.0 / 2 * 3) / 4);
}

// The shipped packs: every level proved, ids consecutive, one size per pack. The curve
// of difficulty: boards never shrink from one pack to the next, and a pack that keeps the
// size of the one before has sparser clues.
TEST(ShippedPacks, EveryLevelPassesTheProofAndTheCurveGetsHarder) {
  std::vector<Pack> packs;
  std::vector<std::filesystem::path> sources;
  for (const auto& entry : std::filesystem::directory_iterator(NONOGRAM_SOURCE_DIR "/tools/levels/packs"))
    sources.push_back(entry.path());
  // Directory iteration order is unspecified, so sorting by path fixes the pack order that the
  // curve checks below depend on.
  std::sort(sources.begin(), sources.end());
  for (const auto& source : sources) packs.push_back(fReadPackFile(source.string()));
  ASSERT_FALSE(packs.empty());
  for (const std::string& error : fCheckPacks(packs)) ADD_FAILURE() << error;
  int lastSize = 0;
  // Starting at size 0 and coverage 1 lets the first pack pass both curve checks.
  double lastCoverage = 1;
  for (const Pack& pack : packs) {
    ASSERT_FALSE(pack.levels.empty());
    // The pack's size is its first level's column count, and every level must match it.
    const int size = pack.levels.front().columns;
    EXPECT_GE(size, lastSize) << pack.source;
    double coverage = 0;
    for (size_t i = 0; i < pack.levels.size(); ++i) {
      EXPECT_EQ(pack.levels[i].id, pack.levels.front().id + static_cast<int>(i)) << pack.levels[i].source;
      EXPECT_EQ(pack.levels[i].columns, size) << pack.levels[i].source;
      // Dividing each level's coverage by the level count makes the sum the pack's mean coverage.
      coverage += fClueCoverage(pack.levels[i]) / static_cast<double>(pack.levels.size());
    }
    // Coverage is compared only between packs of equal size. A larger board already counts as
    // harder.
    if (size == lastSize) {
      EXPECT_LT(coverage, lastCoverage) << pack.source << ": clues no sparser than before";
    }
    lastSize = size;
    lastCoverage = coverage;
  }
}
