#include "engine/resources/MR_FILE_REPLACE.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/seccomp.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/ServiceTestFiles.h"
#include "tests/support/SystemCallFilter.h"

using namespace MRV;
namespace fs = std::filesystem;

namespace {

// The steps a hook saw, "<step> <name>" each, a new file's unique suffix
// written as "*"; and the step the hook makes fail, with its error.
std::vector<std::string> gSteps;
eFileStep gFailing = eFileStep::SYNC_FILE;
int gFailWith = 0;

std::string fStepName(eFileStep step) {
  switch (step) {
    case eFileStep::SYNC_FILE:
      return "sync";
    case eFileStep::LINK:
      return "link";
    case eFileStep::RENAME:
      return "rename";
    case eFileStep::SYNC_FOLDER:
      return "sync-folder";
  }
  return "?";
}

// From now on every reading of a folder's names by this process fails with
// EIO. False when the system offers no such filter.
bool fFailEveryFolderReading() { return fFilterSystemCall(SYS_getdents64, SECCOMP_RET_ERRNO | EIO) == 0; }

int fRecordStep(eFileStep step, const std::string& name) {
  const std::size_t temporary = name.find(".tmp-");
  gSteps.push_back(fStepName(step) + " " +
                   (temporary == std::string::npos ? name : name.substr(0, temporary + 5) + "*"));
  return step == gFailing ? gFailWith : 0;
}

// A folder of the test's own, opened as the game opens the folder it holds;
// every file step of the case is recorded.
class FileReplace : public ::testing::Test {
 protected:
  void SetUp() override {
    mRoot = fMakeServiceTestFolder("file-replace");
    mFolder = ::open(mRoot.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(mFolder, 0);
    gSteps.clear();
    gFailWith = 0;
    fSetFileStepHook(fRecordStep);
  }
  void TearDown() override {
    fSetFileStepHook(nullptr);
    ::close(mFolder);
    fs::remove_all(mRoot);
  }

  MS_REPLACE_TARGET fTarget(eFolderSync sync = eFolderSync::BEST_EFFORT) const {
    return {mFolder, mRoot.string() + "/", "settings.xml", fReplacePrefix("settings.xml"), sync};
  }
  std::string fRead(const std::string& name) const { return fReadServiceTestFile(mRoot / name); }
  std::vector<std::string> fNames() const {
    std::vector<std::string> names;
    EXPECT_EQ(fForEachName(mFolder,
                           [&](const std::string& name) {
                             names.push_back(name);
                             return true;
                           }),
              0);
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path mRoot;
  int mFolder = -1;
};

}  // namespace

// The new file's bytes are on the disk before its rename over the name, and
// the folder's names after it: a crash at any moment leaves the old file or
// the new one, whole.
TEST_F(FileReplace, TheNewFileIsSyncedThenRenamedThenTheFolderSynced) {
  std::ofstream(mRoot / "settings.xml") << "old";
  ASSERT_EQ(fReplaceIn(fTarget(), "new"), 0);
  EXPECT_EQ(gSteps,
            (std::vector<std::string>{"sync settings.xml.tmp-*", "rename settings.xml", "sync-folder ."}));
  EXPECT_EQ(fRead("settings.xml"), "new");
  EXPECT_EQ(fNames(), std::vector<std::string>{"settings.xml"});
}

// A step that fails: before the rename the old file stays as it was and
// nothing of the new one remains; the folder's sync after the rename fails
// the replace only when the change guards the only copy of something, and
// otherwise counts as done, said once for the folder. A file system that
// cannot sync a folder at all (EINVAL) counts as done either way.
TEST_F(FileReplace, AFailedStepFailsTheReplaceOnlyWhereItMatters) {
  const struct Case {
    const char* what;
    eFileStep failing;
    int error;
    eFolderSync sync;
    int result;
    const char* left;  // the file's bytes afterwards
    bool said;
  } cases[] = {
      {"the new file's sync", eFileStep::SYNC_FILE, EIO, eFolderSync::BEST_EFFORT, EIO, "old", false},
      {"the rename", eFileStep::RENAME, EXDEV, eFolderSync::REQUIRED, EXDEV, "old", false},
      {"the folder's sync, required", eFileStep::SYNC_FOLDER, EIO, eFolderSync::REQUIRED, EIO, "new", false},
      {"the folder's sync, best effort", eFileStep::SYNC_FOLDER, EIO, eFolderSync::BEST_EFFORT, 0, "new",
       true},
      {"no folder sync on this disk", eFileStep::SYNC_FOLDER, EINVAL, eFolderSync::REQUIRED, 0, "new", false},
  };
  for (const Case& c : cases) {
    for (const std::string& name : fNames()) fs::remove(mRoot / name);
    std::ofstream(mRoot / "settings.xml") << "old";
    gFailing = c.failing;
    gFailWith = c.error;
    ::testing::internal::CaptureStderr();
    const int first = fReplaceIn(fTarget(c.sync), "new");
    const int second = fReplaceIn(fTarget(c.sync), "new");
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(first, c.result) << c.what;
    EXPECT_EQ(second, c.result) << c.what;
    EXPECT_EQ(fRead("settings.xml"), c.left) << c.what;
    EXPECT_EQ(fNames(), std::vector<std::string>{"settings.xml"}) << c.what;
    if (c.said) {
      const std::size_t at = said.find("cannot put the names of " + mRoot.string() + "/ on the disk");
      EXPECT_NE(at, std::string::npos) << c.what << ": " << said;
      EXPECT_EQ(said.find('\n'), said.size() - 1) << c.what << ": said more than once: " << said;
    } else {
      EXPECT_EQ(said, "") << c.what;
    }
  }
}

// Whatever stops a replace before its rename, an exception too, takes the
// new file away with it.
TEST_F(FileReplace, AReplaceStoppedBeforeItsRenameLeavesNothingBehind) {
  std::ofstream(mRoot / "settings.xml") << "old";
  EXPECT_EQ(fReplaceIn(fTarget(), "new", [] { return ENOSPC; }), ENOSPC);
  EXPECT_THROW(fReplaceIn(fTarget(), "new", []() -> int { throw std::runtime_error("judged"); }),
               std::runtime_error);
  EXPECT_EQ(fRead("settings.xml"), "old");
  EXPECT_EQ(fNames(), std::vector<std::string>{"settings.xml"});
}

// A symbolic link of the name is replaced, never written through.
TEST_F(FileReplace, ALinkOfTheNameIsReplacedNotFollowed) {
  const fs::path target = mRoot.string() + "-elsewhere";
  std::ofstream(target) << "not ours";
  fs::create_symlink(target, mRoot / "settings.xml");
  ASSERT_EQ(fReplaceIn(fTarget(), "new"), 0);
  EXPECT_FALSE(fs::is_symlink(mRoot / "settings.xml"));
  EXPECT_EQ(fRead("settings.xml"), "new");
  EXPECT_EQ(fReadServiceTestFile(target), "not ours");
  fs::remove(target);
}

// A listing whose reading of the folder fails once it has begun (here every
// reading after the first, in a child process) gives that error, not 0: its
// caller cannot take the names it saw for all of them.
TEST_F(FileReplace, AListingThatFailsPartWayGivesTheError) {
  if (kAuditArch == 0) GTEST_SKIP() << "no seccomp architecture known for this machine";
  for (const char* name : {"a", "b", "c"}) std::ofstream(mRoot / name) << name;
  constexpr int kNoFilter = 2;
  const pid_t child = fork();
  if (child == 0) {
    bool filtered = false;
    int names = 0;
    const int error = fForEachName(mFolder, [&](const std::string&) {
      if (!filtered && !fFailEveryFolderReading()) _exit(kNoFilter);
      filtered = true;
      ++names;
      return true;
    });
    _exit(error == EIO && names == 3 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kNoFilter) GTEST_SKIP() << "no system call filter here";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}
