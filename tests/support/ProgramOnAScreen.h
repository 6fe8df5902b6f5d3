#pragma once

// Runs the real program the way a player or a script does, and reads its exit
// status; on a screen of the test's own (Xvfb), it also watches the
// program's windows and message boxes there.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/OpenPaths.h"
#include "support/XvfbScreen.h"

namespace program {

// The program the build made.
const std::filesystem::path& fProgram();
// Every wait is for something the program does, with a deadline long enough
// for a machine busy with builds.
constexpr double kDeadline = 120.0;
// The game window's title, which the text table gives.
constexpr const char* kGameTitle = "Pixel Cross";
// The no-sound warning's title names the game.
constexpr const char* kSoundWarningTitle = "Pixel Cross: Warning";
constexpr const char* kRunningText = "The game is already running.";

// Run in the started program's process between the fork and the exec (after
// its standard error went to its file): what a test changes of the start.
using MT_IN_CHILD = std::function<void()>;

// True once the program catches the signal, i.e. it can be closed by it.
bool fCatches(pid_t pid, int signal);
// Whether the signal was sent to the process and waits to be taken in.
bool fPending(pid_t pid, int signal);
// Whether the process holds a lock on the file.
bool fHoldsLock(pid_t pid, const std::filesystem::path& file);

// One process as /proc tells of it.
struct sProcess {
  pid_t pid = 0;
  pid_t parent = 0;
  pid_t group = 0;
  char state = '?';  // 'Z' for one that has ended and waits to be reaped
};
std::vector<sProcess> fProcesses();
// The process groups of the program's children that are not its own group.
std::vector<pid_t> fGroupsOfChildrenApart(pid_t pid);
// Whether any process of the group still runs.
bool fGroupRuns(pid_t group);
// Waits for the program's end and returns its wait status; one that has not
// ended by the deadline is killed.
int fWait(pid_t pid);
// Every file below the folder with its bytes and the time it was last changed.
std::map<std::string, std::string> fFilesBelow(const std::filesystem::path& folder);
std::string fDescribe(const std::vector<XvfbScreen::sWindow>& windows);

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // A copy a failed check left running goes with the test.
  void TearDown() override;

  // Starts the program in the test's folder with exactly the given
  // environment; its standard error goes to the named file in the folder.
  // It finds no signal ignored or blocked, as when started from a fresh
  // terminal, whatever this test program was started with (under nohup, as
  // a script's background job); `inChild` ignores those a row means to be.
  // With `ignoreChildren` it inherits SIGCHLD ignored, as a launcher may
  // leave it.
  pid_t fLaunch(const std::vector<std::string>& environment, const std::string& errorFile,
                bool ignoreChildren = false, const MT_IN_CHILD& inChild = nullptr);
  std::string fErrors(const std::string& errorFile) const;
  // Waits until the condition holds for the running program; fails when it
  // ends first or the deadline passes.
  void fAwait(pid_t pid, const std::string& errorFile, const std::function<bool()>& condition,
              const std::string& what);
  // A signal, as the desktop sends at logout: the game saves and ends with
  // the normal status.
  void fCloseNormally(pid_t pid, const std::string& errorFile);
  // Waits for the end of a program asked to close and expects the normal status.
  void fExpectNormalEnd(pid_t pid, const std::string& errorFile, const std::string& what = "");
  std::filesystem::path fUserFolder() const;

  std::filesystem::path folder;
  std::vector<std::string> base;
  std::vector<pid_t> started;
};

// The game with its data on a screen of the test's own (Xvfb and SDL's x11
// driver), as on a player's desktop: its windows and message boxes are real
// windows there.
class ProgramOnAScreenTest : public ProgramTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Whether the copy has loaded: a signal closes it, and its window, titled
  // from the start, was given its title again once on the screen, which
  // loading does when it hands over to the title screen.
  bool fLoaded(pid_t pid);
  // Starts a copy and waits until it has loaded and holds the players' folder.
  void fStartAndLoad(const std::vector<std::string>& environment, const std::string& errorFile, pid_t& pid,
                     const MT_IN_CHILD& inChild = nullptr);
  // With a first copy loaded, starts a second one that shows its message
  // box on the screen and waits for the box: a window with a title. The box
  // must be the only window the second copy made.
  void fRefuse();
  // Starts another copy beside the first and waits for its box.
  void fStartRefused(const std::string& errorFile, bool ignoreChildren = false,
                     const MT_IN_CHILD& inChild = nullptr);
  // Once the second copy has ended: its box is gone, it wrote nothing, and
  // the first copy plays on to its normal end.
  void fExpectTheBoxGoneAndNothingWritten();
  void fExpectTheBoxGone(const std::string& why = "");
  // Starts a copy that finds no sound device and waits for its warning: a
  // window of that title, shown while the copy holds the players' folder.
  void fStartWithoutSound(const std::string& errorFile, pid_t& pid, const MT_IN_CHILD& inChild = nullptr);
  // The two halves of that: the start, and the wait for the warning.
  void fLaunchWithoutSound(const std::string& errorFile, pid_t& pid, const MT_IN_CHILD& inChild = nullptr);
  void fAwaitTheSoundWarning(const std::string& errorFile, pid_t pid);
  // Kills the copy whose box (`box`) is up and expects the box to go.
  void fKillAndExpectTheBoxGone(pid_t pid);
  // The box runs in a process group of its own under the copy, and none of
  // its processes holds anything of the players' folder.
  void fExpectTheBoxApartFromThePlayers(pid_t pid, pid_t& group);

  std::unique_ptr<XvfbScreen> screen;
  std::vector<std::string> onScreen;
  // The copies a test starts one after the other, the second's message box,
  // and the files below "data" before the second started.
  pid_t first = -1;
  pid_t second = -1;
  XvfbScreen::sWindow box;
  std::map<std::string, std::string> before;
};

}  // namespace program
