// Runs the level tool as the build does: a pack source in, level files out, each board
// sized for the screen with the clue look, or a clear error and no output for a level that
// fails its proof or fits nowhere.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/tools/ToolProcess.h"

namespace fs = std::filesystem;

namespace {

class LevelToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/leveltool_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    mDir = pattern;
    // The game's look file, and a clue font of 11-pixel digits standing in for the staged one.
    fs::create_directories(mDir / "fonts");
    std::ofstream(mDir / "fonts" / "fonts.xml")
        << R"(<fonts><font name="clue_18" texture="data/share/font clue_18.png" xml="data/share/font clue_18.xml"/></fonts>)";
    std::string font = R"(<font><common lineHeight="21"/><chars>)";
    for (char digit = '0'; digit <= '9'; ++digit)
      font += "<char id=\"" + std::to_string(int(digit)) + R"(" xadvance="11" yoffset="4" height="15"/>)";
    std::ofstream(mDir / "fonts" / "clue_18.xml") << font << "</chars></font>";
  }

  // The clue look's arguments.
  std::vector<std::string> fLook() const {
    return {"--look", NONOGRAM_SOURCE_DIR "/data/GameProcess/numbers.xml", "--fonts",
            (mDir / "fonts").string()};
  }
  void TearDown() override { fs::remove_all(mDir); }

  fs::path fWrite(const std::string& name, const std::string& text) {
    std::ofstream(mDir / name) << text;
    return mDir / name;
  }

  static std::string fRead(const fs::path& path) { return tooltest::fReadText(path); }

  // Runs levelgen with the arguments; answers its exit status and keeps its error text.
  int fRun(std::vector<std::string> args, bool withLook = true) {
    const std::vector<std::string> look = fLook();
    if (withLook) args.insert(args.begin(), look.begin(), look.end());
    const tooltest::ToolRun run =
        tooltest::fRunTool(NONOGRAM_BINARY_DIR "/tools/levels/levelgen", args, mDir);
    mErrors = run.err;
    return run.status;
  }

  fs::path mDir;
  std::string mErrors;
};

const char* kGoodPack =
    "pack id=0 first_level=1 folder=data/levels/t position=512,420\n"
    "level file=01.xml name=plus\n..#..\n..#..\n#####\n..#..\n..#..\n\n"
    "level file=02.xml name=corner bonuses=1\n#####\n#....\n#....\n#....\n#....\n";

}  // namespace

TEST_F(LevelToolTest, WritesEveryLevelAndThePackListTheSameOnEveryRun) {
  const fs::path pack = fWrite("pack.txt", kGoodPack);
  const fs::path out = mDir / "Resources";
  ASSERT_EQ(fRun({"--out", out.string(), "--packs", (mDir / "packs.xml").string(), "--cell-sizes",
                  (mDir / "cells.txt").string(), pack.string()}),
            0)
      << mErrors;
  // Small boards get the largest cells; the source's old position gives way to the plan's.
  const std::string first = fRead(out / "data/levels/t/01.xml");
  EXPECT_NE(first.find("<settings elSize=\"64 64\" grid=\"5 5\""), std::string::npos) << first;
  EXPECT_EQ(first.find("position=\"512 420\""), std::string::npos) << first;
  EXPECT_NE(first.find("block5_64.png"), std::string::npos) << first;
  EXPECT_EQ(fRead(mDir / "cells.txt"), "64\n");
  EXPECT_TRUE(fs::exists(out / "data/levels/t/02.xml"));
  EXPECT_NE(fRead(mDir / "packs.xml").find("<level id=\"2\" lock=\"true\" file=\"02.xml\""),
            std::string::npos);

  const auto stamp = fs::last_write_time(out / "data/levels/t/01.xml");
  ASSERT_EQ(fRun({"--out", out.string(), pack.string()}), 0) << mErrors;
  EXPECT_EQ(fRead(out / "data/levels/t/01.xml"), first);
  EXPECT_EQ(fs::last_write_time(out / "data/levels/t/01.xml"), stamp);  // unchanged bytes are not rewritten
}

TEST_F(LevelToolTest, RejectsAPackWithABadLevelAndWritesNothing) {
  const fs::path pack =
      fWrite("pack.txt", std::string(kGoodPack) +
                             "\nlevel file=03.xml name=diagonal\n#....\n.#...\n.....\n.....\n.....\n");
  const fs::path out = mDir / "Resources";
  EXPECT_EQ(fRun({"--out", out.string(), pack.string()}), 1);
  EXPECT_NE(mErrors.find("level 'diagonal': line logic leaves 4 cells undecided"), std::string::npos)
      << mErrors;
  EXPECT_FALSE(fs::exists(out / "data/levels/t/01.xml"));
}

// Two full columns of 20 side by side: their clues need cells of 26 pixels, at which the
// board with its tall column clues no longer fits the screen's height; nothing is written.
TEST_F(LevelToolTest, RejectsALevelWhoseCluesTouchAtEveryCellSizeThatFits) {
  std::string pack = "pack id=0 first_level=1 folder=data/levels/t\nlevel file=01.xml name=tall\n";
  for (int row = 0; row < 20; ++row) pack += row % 2 ? "##.#.#.#.#\n" : "##........\n";
  const fs::path out = mDir / "Resources";
  EXPECT_EQ(fRun({"--out", out.string(), fWrite("pack.txt", pack).string()}), 1);
  EXPECT_NE(
      mErrors.find("level 'tall': at 22 px cells the clue numbers 20 (column 1) and 20 (column 2) side by "
                   "side"),
      std::string::npos)
      << mErrors;
  EXPECT_FALSE(fs::exists(out / "data/levels/t/01.xml"));
}

TEST_F(LevelToolTest, ExplainsBadArguments) {
  EXPECT_EQ(fRun({"--frobnicate"}), 2);
  EXPECT_NE(mErrors.find("unknown option --frobnicate"), std::string::npos) << mErrors;
  EXPECT_EQ(fRun({}, false), 1);
  EXPECT_NE(mErrors.find("usage: levelgen"), std::string::npos) << mErrors;
  EXPECT_EQ(fRun({"--out", (mDir / "Resources").string(), fWrite("pack.txt", kGoodPack).string()}, false), 1);
  EXPECT_NE(mErrors.find("usage: levelgen"), std::string::npos) << "the look is required: " << mErrors;
  EXPECT_EQ(fRun({"--check", (mDir / "missing.txt").string()}), 1);
  EXPECT_NE(mErrors.find("cannot open the pack source"), std::string::npos) << mErrors;
}
