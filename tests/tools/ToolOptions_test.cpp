// Every data tool answers --help with its usage and status 0, and an unknown option
// with its usage and status 2, before it reads or writes anything.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/tools/ToolProcess.h"

namespace fs = std::filesystem;

namespace {

class ToolOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tooloptions_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    mDir = pattern;
    mPrevious = fs::current_path();
    fs::current_path(mDir);  // where a tool would wrongly write a folder named after an option
  }
  void TearDown() override {
    fs::current_path(mPrevious);
    fs::remove_all(mDir);
  }

  fs::path mDir;
  fs::path mPrevious;
};

struct Tool {
  const char* name;
  const char* path;  // under the build folder
};

const Tool kTools[] = {
    {"levelgen", "tools/levels/levelgen"},
    {"imagegen", "tools/imagegen/imagegen"},
    {"font_tool", "tools/fonts/font_tool"},
    {"sound_tool", "tools/sound/sound_tool"},
    {"archive", "bin/archive"},
};

}  // namespace

TEST_F(ToolOptionsTest, HelpAndUnknownOptionsAnswerTheUsage) {
  for (const Tool& tool : kTools) {
    SCOPED_TRACE(tool.name);
    const std::string program = std::string(NONOGRAM_BINARY_DIR "/") + tool.path;
    ASSERT_TRUE(fs::exists(program)) << program;
    const tooltest::ToolRun help = tooltest::fRunTool(program, {"--help"}, mDir);
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_EQ(help.out.rfind(std::string("usage: ") + tool.name, 0), 0u) << help.out;
    const tooltest::ToolRun unknown = tooltest::fRunTool(program, {"--frobnicate", "x"}, mDir);
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("unknown option --frobnicate"), std::string::npos) << unknown.err;
    EXPECT_NE(unknown.err.find(std::string("usage: ") + tool.name), std::string::npos) << unknown.err;
  }
  for (const auto& entry : fs::directory_iterator(mDir)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "stdout.txt" || name == "stderr.txt") << "left behind: " << name;
  }
}

// The image tool refuses a level picture larger than the boards the game shows,
// before drawing anything.
TEST_F(ToolOptionsTest, ImageToolRefusesBoardsLargerThanTheScreenShows) {
  std::string pack =
      "pack id=0 first_level=1 folder=data/levels/t position=512,420\nlevel file=01.xml name=huge\n";
  for (int r = 0; r < 40; ++r) pack += std::string(40, '#') + "\n";
  std::ofstream(mDir / "pack.txt") << pack;
  const tooltest::ToolRun run =
      tooltest::fRunTool(NONOGRAM_BINARY_DIR "/tools/imagegen/imagegen",
                         {"--out", (mDir / "res").string(), "--archive", (mDir / "arc").string(), "--program",
                          (mDir / "program").string(), (mDir / "pack.txt").string()},
                         mDir);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("level 'huge'"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("larger than the screen"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(mDir / "res"));
  EXPECT_FALSE(fs::exists(mDir / "arc"));
  EXPECT_FALSE(fs::exists(mDir / "program"));
}
