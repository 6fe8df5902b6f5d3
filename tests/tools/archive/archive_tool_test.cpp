// The archive tool's output, read back by the game's own ZIP reader.
#include "engine/resources/MR_ARCHIVE_PASSWORD.h"
#include "engine/resources/MR_ZIP_ARCHIVE.h"
#include "engine/resources/ResourceTestTree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

using namespace MRV;
using resources_test::ResourceTestTree;

namespace {
// The password SetUp puts into ARCHIVE_TEST_PASSWORD; archives packed with it must open with it,
// and the tool's printed text must never contain it.
const char* const kFixturePassword = "tool-fixture-pw";

class ArchiveToolTest : public ::testing::Test {
 protected:
  ResourceTestTree tree;

  // Stops the test at once when the tool has not been built. The variable is set with overwrite
  // on, so any value already in the environment is replaced. The files are a compressible text,
  // noisy bytes, an empty file two folders deep and the short text "first" that later tests
  // compare against.
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(fTool())) << "build the archive tool first";
    setenv("ARCHIVE_TEST_PASSWORD", kFixturePassword, 1);
    tree.fWrite("src/strings.xml", resources_test::fCompressibleText(3000));
    tree.fWrite("src/image/bar.png", resources_test::fNoise(1500, 4));
    tree.fWrite("src/image/deep/empty.bin", "");
    tree.fWrite("src/a.txt", "first");
  }

  static std::string fTool() { return std::string(NONOGRAM_BINARY_DIR) + "/bin/archive"; }

  // Runs the tool; returns its exit status and keeps what it printed.
  int fRun(const std::string& arguments) {
    std::string log = (tree.fRoot() / "tool.log").string();
    // Only the tool and log paths are quoted for the shell; arguments are pasted as given, so
    // callers quote their own paths. 2>&1 sends both streams into the one log.
    std::string command = "'" + fTool() + "' " + arguments + " >'" + log + "' 2>&1";
    // A run that does not end by a normal exit is reported as -1.
    int status = std::system(command.c_str());
    printed = ResourceTestTree::fRead(log);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The reader's result code goes to *result: 1 for a good read and -1 for a wrong or missing
  // password in these tests. The bytes come back empty when the reader left no buffer, and the
  // buffer is released here with std::free.
  std::string fEntry(const std::string& archive, const std::string& name, const char* password, int* result) {
    MS_ZIP_DATA data;
    *result = fReadZipEntry((tree.fRoot() / archive).string(), name, password, data);
    std::string bytes = data.data ? std::string(static_cast<char*>(data.data), data.size) : "";
    std::free(data.data);
    return bytes;
  }

  // Both streams of the latest fRun, replaced on each run.
  std::string printed;
};
}  // namespace

TEST_F(ArchiveToolTest, PacksAFolderThatTheGameReadsWithThePassword) {
  ASSERT_EQ(fRun("src out.zip --password-env ARCHIVE_TEST_PASSWORD"), 0) << printed;
  std::list<std::string> names;
  ASSERT_TRUE(fListZipEntries((tree.fRoot() / "out.zip").string(), names));
  // std::list equality depends on order, so this also fixes the entry order: sorted by path, with
  // forward slashes and no src/ prefix.
  EXPECT_EQ(names, (std::list<std::string>{"a.txt", "image/bar.png", "image/deep/empty.bin", "strings.xml"}));
  for (const std::string& name : names) {
    int result = 0;
    std::string bytes = fEntry("out.zip", name, kFixturePassword, &result);
    EXPECT_EQ(result, 1) << name;
    EXPECT_EQ(bytes, ResourceTestTree::fRead(tree.fRoot() / "src" / name)) << name;
    fEntry("out.zip", name, "wrong", &result);
    EXPECT_EQ(result, -1) << name;
    fEntry("out.zip", name, nullptr, &result);
    EXPECT_EQ(result, -1) << name;
  }
  EXPECT_EQ(printed.find(kFixturePassword), std::string::npos);
}

// Two runs that differ only in the output name must give byte-identical archives, so nothing that
// changes between runs may reach the bytes.
TEST_F(ArchiveToolTest, OutputIsTheSameEveryTime) {
  ASSERT_EQ(fRun("src one.zip --password-env ARCHIVE_TEST_PASSWORD"), 0) << printed;
  ASSERT_EQ(fRun("src two.zip --password-env ARCHIVE_TEST_PASSWORD"), 0) << printed;
  EXPECT_EQ(ResourceTestTree::fRead(tree.fRoot() / "one.zip"),
            ResourceTestTree::fRead(tree.fRoot() / "two.zip"));
}

// Without --password-env the game's own password is used, so the fixture's must fail; --plain
// writes entries that open with no password.
TEST_F(ArchiveToolTest, DefaultsToTheGamesPasswordOrPlain) {
  ASSERT_EQ(fRun("src game.zip"), 0) << printed;
  int result = 0;
  EXPECT_EQ(fEntry("game.zip", "a.txt", fGetArchivePassword(), &result), "first");
  EXPECT_EQ(result, 1);
  fEntry("game.zip", "a.txt", kFixturePassword, &result);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(printed.find(fGetArchivePassword()), std::string::npos);

  ASSERT_EQ(fRun("src plain.zip --plain"), 0) << printed;
  EXPECT_EQ(fEntry("plain.zip", "a.txt", nullptr, &result), "first");
  EXPECT_EQ(result, 1);
}

// For "no output" the file checked for is src.zip, so the tool may not fall back to a name made
// from the folder.
TEST_F(ArchiveToolTest, RefusesBadInputWithoutLeavingAnArchive) {
  struct {
    const char* label;
    const char* arguments;
    const char* archive;
  } cases[] = {
      {"missing folder", "nothing bad1.zip", "bad1.zip"},
      {"unset variable", "src bad2.zip --password-env ARCHIVE_TEST_UNSET_VARIABLE", "bad2.zip"},
      {"unknown option", "src bad3.zip --shout", "bad3.zip"},
      {"no output", "src", "src.zip"},
      {"blank in a name", "blank bad4.zip", "bad4.zip"},
  };
  // Written only here, so no other test's src holds a name with a blank.
  tree.fWrite("blank/two words.txt", "x");
  // Removes the variable even when the environment running the tests defines it.
  unsetenv("ARCHIVE_TEST_UNSET_VARIABLE");
  for (const auto& c : cases) {
    EXPECT_NE(fRun(c.arguments), 0) << c.label;
    EXPECT_FALSE(printed.empty()) << c.label;
    EXPECT_FALSE(std::filesystem::exists(tree.fRoot() / c.archive)) << c.label;
    EXPECT_EQ(printed.find(fGetArchivePassword()), std::string::npos) << c.label;
  }
}

// The tool removes only its own unfinished file: an existing folder or file given
// as the output is left as it was; an archive inside the packed folder and an
// entry too large for the format are refused before anything is written.
TEST_F(ArchiveToolTest, NeverTouchesWhatItDidNotCreate) {
  namespace fs = std::filesystem;
  const fs::path root = tree.fRoot();
  fs::create_directories(root / "empty_out");
  tree.fWrite("keep.zip", "old bytes");
  tree.fWrite("blank/two words.txt", "x");
  tree.fWrite("huge/small.txt", "y");
  { std::ofstream(root / "huge" / "big.bin"); }
  std::error_code sparse;
  // 0x100000000 is 2^32 bytes, one more than a 32-bit ZIP size field holds.
  fs::resize_file(root / "huge" / "big.bin", 0x100000000ull, sparse);  // sparse: no disk space taken
  ASSERT_FALSE(sparse) << sparse.message();

  struct {
    const char* label;
    std::string arguments;
    const char* message;
  } cases[] = {
      {"an empty folder as the output", "src '" + (root / "empty_out").string() + "' --plain", "not a file"},
      {"a failing run over an old file", "blank '" + (root / "keep.zip").string() + "' --plain", "blank"},
      {"inside the packed folder", "src '" + (root / "src" / "inner.zip").string() + "' --plain",
       "inside the folder"},
      {"an entry of 4 GiB", "huge '" + (root / "huge.zip").string() + "' --plain", "4 GiB"},
  };
  for (const auto& c : cases) {
    // Each refusal must exit with exactly 1 and name its cause in the printed text.
    EXPECT_EQ(fRun(c.arguments), 1) << c.label;
    EXPECT_NE(printed.find(c.message), std::string::npos) << c.label << ": " << printed;
  }
  EXPECT_TRUE(fs::is_directory(root / "empty_out"));
  EXPECT_EQ(ResourceTestTree::fRead((root / "keep.zip").string()), "old bytes");
  EXPECT_FALSE(fs::exists(root / "src" / "inner.zip"));
  EXPECT_FALSE(fs::exists(root / "huge.zip"));
  // No path anywhere under the root may still contain .unfinished, so every failed run removed its
  // working file.
  for (const auto& entry : fs::recursive_directory_iterator(root))
    EXPECT_EQ(entry.path().string().find(".unfinished"), std::string::npos) << entry.path();
}
