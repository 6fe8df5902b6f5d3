// Runs the level tool as the build does: a pack source in, level files out, or a clear
// error and no output for a level that fails its proof.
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
  }
  void TearDown() override { fs::remove_all(mDir); }

  fs::path fWrite(const std::string& name, const std::string& text) {
    std::ofstream(mDir / name) << text;
    return mDir / name;
  }

  static std::string fRead(const fs::path& path) { return tooltest::fReadText(path); }

  // Runs levelgen with the arguments; answers its exit status and keeps its error text.
  int fRun(std::vector<std::string> args) {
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
  ASSERT_EQ(fRun({"--out", out.string(), "--packs", (mDir / "packs.xml").string(), pack.string()}), 0)
      << mErrors;
  const std::string first = fRead(out / "data/levels/t/01.xml");
  EXPECT_NE(first.find("<settings elSize=\"24 24\" grid=\"5 5\""), std::string::npos) << first;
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

TEST_F(LevelToolTest, ExplainsBadArguments) {
  EXPECT_EQ(fRun({"--frobnicate"}), 2);
  EXPECT_NE(mErrors.find("unknown option --frobnicate"), std::string::npos) << mErrors;
  EXPECT_EQ(fRun({}), 1);
  EXPECT_NE(mErrors.find("usage: levelgen"), std::string::npos) << mErrors;
  EXPECT_EQ(fRun({"--check", (mDir / "missing.txt").string()}), 1);
  EXPECT_NE(mErrors.find("cannot open the pack source"), std::string::npos) << mErrors;
}
