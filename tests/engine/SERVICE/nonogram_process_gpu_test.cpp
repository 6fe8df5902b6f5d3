// Runs the real program the way a player or a script does, and reads its exit
// status; on a screen of the test's own, it also watches the program's windows.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "support/ServiceTestFiles.h"
#include "support/WaitUntil.h"
#include "support/XvfbScreen.h"

namespace fs = std::filesystem;

namespace {

const fs::path kProgram = fs::path(NONOGRAM_BINARY_DIR) / "nonogram";
// Every wait is for something the program does, with a deadline long enough
// for a machine busy with builds.
constexpr double kDeadline = 120.0;
// The game window's title, which the text table gives once the game has loaded.
constexpr const char* kGameTitle = "Pixel Cross";
constexpr const char* kRunningText = "The game is already running.";

// Starts the program in `folder` with exactly the given environment; its
// standard error goes to the named file in the folder. With `ignoreChildren`
// it inherits SIGCHLD ignored, as a launcher may leave it.
pid_t fStart(const fs::path& folder, const std::vector<std::string>& environment,
             const std::string& errorFile, bool ignoreChildren) {
  const pid_t child = fork();
  if (child == 0) {
    const int error = open((folder / errorFile).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (error < 0 || dup2(error, STDERR_FILENO) < 0 || chdir(folder.c_str()) != 0) {
      _exit(127);
    }
    if (ignoreChildren) signal(SIGCHLD, SIG_IGN);
    std::vector<char*> env;
    for (const std::string& entry : environment) {
      env.push_back(const_cast<char*>(entry.c_str()));
    }
    env.push_back(nullptr);
    char* argv[] = {const_cast<char*>(kProgram.c_str()), nullptr};
    execve(kProgram.c_str(), argv, env.data());
    _exit(127);
  }
  return child;
}

// True once the program catches the signal, i.e. it can be closed by it.
// Until the fork has run the program it carries this test's own handlers
// (an earlier case may have left SDL's), so those do not count.
bool fCatches(pid_t pid, int signal) {
  std::error_code error;
  const fs::path running = fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
  if (error || !fs::equivalent(running, kProgram, error)) return false;
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("SigCgt:", 0) == 0) {
      const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
      return (mask >> (signal - 1)) & 1u;
    }
  }
  return false;
}

// Whether the process holds a lock on the file: the kernel lists every lock
// with its holder and the file's inode ("1: FLOCK ADVISORY WRITE 42 fe:00:1234 0 EOF").
bool fHoldsLock(pid_t pid, const fs::path& file) {
  struct stat status {};
  if (stat(file.c_str(), &status) != 0) return false;
  std::ifstream locks("/proc/locks");
  std::string line;
  while (std::getline(locks, line)) {
    std::istringstream fields(line);
    std::string number, kind, advisory, mode, holder, where;
    fields >> number >> kind >> advisory >> mode >> holder >> where;
    if (kind == "->") continue;  // a waiter, not a holder
    const std::size_t inode = where.rfind(':');
    if (holder == std::to_string(pid) && inode != std::string::npos &&
        where.substr(inode + 1) == std::to_string(status.st_ino)) {
      return true;
    }
  }
  return false;
}

// One process as /proc tells of it.
struct sProcess {
  pid_t pid = 0;
  pid_t parent = 0;
  pid_t group = 0;
  char state = '?';  // 'Z' for one that has ended and waits to be reaped
};

std::vector<sProcess> fProcesses() {
  std::vector<sProcess> processes;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;  // ended meanwhile
    // "pid (name) state parent group ...": the name may hold spaces and parentheses.
    const std::size_t end = line.rfind(')');
    if (end == std::string::npos) continue;
    std::istringstream fields(line.substr(end + 1));
    sProcess process;
    process.pid = std::stoi(name);
    fields >> process.state >> process.parent >> process.group;
    processes.push_back(process);
  }
  return processes;
}

// The process groups of the program's children that are not its own group.
std::vector<pid_t> fGroupsOfChildrenApart(pid_t pid) {
  std::vector<pid_t> groups;
  for (const sProcess& process : fProcesses())
    if (process.parent == pid && process.group != getpgid(pid)) groups.push_back(process.group);
  return groups;
}

// Whether any process of the group still runs.
bool fGroupRuns(pid_t group) {
  const std::vector<sProcess> processes = fProcesses();
  return std::any_of(processes.begin(), processes.end(),
                     [group](const sProcess& p) { return p.group == group && p.state != 'Z'; });
}

// The paths the process's descriptors name ("socket:[...]" and the like for
// what is not a file); empty once it has ended.
std::vector<std::string> fOpenPaths(pid_t pid) {
  std::vector<std::string> paths;
  std::error_code error;
  for (fs::directory_iterator entry("/proc/" + std::to_string(pid) + "/fd", error), end;
       !error && entry != end; entry.increment(error)) {
    std::error_code unreadable;
    const fs::path target = fs::read_symlink(entry->path(), unreadable);
    if (!unreadable) paths.push_back(target.string());
  }
  return paths;
}

// Waits for the program's end and returns its wait status; one that has not
// ended by the deadline is killed.
int fWait(pid_t pid) {
  int status = 0;
  if (!fWaitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; })) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    ADD_FAILURE() << "the program did not end";
  }
  return status;
}

// Every file below the folder with its bytes and the time it was last
// changed, to the nanosecond.
std::map<std::string, std::string> fFilesBelow(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    struct stat status {};
    stat(entry.path().c_str(), &status);
    files[entry.path().string()] = std::to_string(status.st_mtim.tv_sec) + "." +
                                   std::to_string(status.st_mtim.tv_nsec) + " " +
                                   (entry.is_regular_file() ? fReadServiceTestFile(entry.path()) : "");
  }
  return files;
}

std::string fDescribe(const std::vector<XvfbScreen::sWindow>& windows) {
  std::string text;
  for (const XvfbScreen::sWindow& window : windows) {
    text += "[" + std::to_string(window.width) + "x" + std::to_string(window.height) + " \"" + window.title +
            "\" pid " + std::to_string(window.pid) + (window.gone ? " gone" : "") + "] ";
  }
  return text;
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kProgram)) << kProgram;
    folder = fMakeServiceTestFolder("nonogram-program");
    base = {"PATH=/usr/bin:/bin",
            "HOME=" + folder.string(),
            "XDG_DATA_HOME=" + (folder / "data").string(),
            "XDG_CONFIG_HOME=" + (folder / "config").string(),
            "ALSOFT_DRIVERS=null",
            "ALSOFT_CONF=/dev/null"};
    // A sanitized build judges the program as it judges the tests: the same
    // options, suppressions and preloaded driver.
    for (const char* name :
         {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS", "LD_PRELOAD", "LP_NUM_THREADS"}) {
      if (const char* value = std::getenv(name)) base.push_back(std::string(name) + "=" + value);
    }
  }
  // A copy a failed check left running goes with the test.
  void TearDown() override {
    for (const pid_t pid : started) {
      if (waitpid(pid, nullptr, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
      }
    }
    fs::remove_all(folder);
  }

  pid_t fLaunch(const std::vector<std::string>& environment, const std::string& errorFile,
                bool ignoreChildren = false) {
    const pid_t pid = fStart(folder, environment, errorFile, ignoreChildren);
    if (pid > 0) started.push_back(pid);
    return pid;
  }
  std::string fErrors(const std::string& errorFile) const { return fReadServiceTestFile(folder / errorFile); }
  // Waits until the condition holds for the running program; fails when it
  // ends first or the deadline passes.
  void fAwait(pid_t pid, const std::string& errorFile, const std::function<bool()>& condition,
              const std::string& what) {
    ASSERT_GT(pid, 0);
    bool ended = false;
    const bool met = fWaitUntil([&] {
      ended = waitpid(pid, nullptr, WNOHANG) == pid;
      return ended || condition();
    });
    ASSERT_FALSE(ended) << "ended before " << what << ": " << fErrors(errorFile);
    ASSERT_TRUE(met) << what << " never came: " << fErrors(errorFile);
  }
  // A signal, as the desktop sends at logout: the game saves and ends with
  // the normal status.
  void fCloseNormally(pid_t pid, const std::string& errorFile) {
    ASSERT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << fErrors(errorFile);
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    const int status = fWait(pid);
    ASSERT_TRUE(WIFEXITED(status)) << "signalled: " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 148) << fErrors(errorFile);  // 100500 mod 256
  }
  fs::path fUserFolder() const { return folder / "data" / "QuietGrid" / "PixelCross"; }

  fs::path folder;
  std::vector<std::string> base;
  std::vector<pid_t> started;
};

// The game with its data on a screen of the test's own (Xvfb and SDL's x11
// driver), as on a player's desktop: its windows and message boxes are real
// windows there.
class ProgramOnAScreenTest : public ProgramTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramTest::SetUp());
    fs::copy(fs::path(NONOGRAM_BINARY_DIR) / "Resources", folder / "Resources", fs::copy_options::recursive);
    screen = std::make_unique<XvfbScreen>();
    ASSERT_EQ(screen->fProblem(), "");
    onScreen = base;
    onScreen.push_back("DISPLAY=" + screen->fDisplayName());
    onScreen.push_back("SDL_VIDEODRIVER=x11");
    // A session bus that is not there: without an address, D-Bus forks to
    // start a bus for the test's display, and a sanitized build can hang in
    // that fork (its allocator's lock taken by another thread).
    onScreen.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=" + (folder / "no-session-bus").string());
  }
  void TearDown() override {
    ProgramTest::TearDown();
    screen.reset();
  }

  // Starts a copy and waits until it has loaded: it holds the players'
  // folder, a signal closes it, and its window carries the title the text
  // table gives when loading hands over to the title screen.
  void fStartAndLoad(const std::vector<std::string>& environment, const std::string& errorFile, pid_t& pid) {
    pid = fLaunch(environment, errorFile);
    const fs::path lock = fUserFolder() / "running.lock";
    ASSERT_NO_FATAL_FAILURE(fAwait(
        pid, errorFile,
        [&] {
          return fHoldsLock(pid, lock) && fCatches(pid, SIGTERM) && screen->fHasWindow(pid, kGameTitle);
        },
        "the loaded game"));
  }
  // With a first copy loaded, starts a second one that shows its message
  // box on the screen and waits for the box: a window with a title. The box
  // must be the only window the second copy made.
  void fRefuse() {
    ASSERT_NO_FATAL_FAILURE(fStartAndLoad(onScreen, "first.txt", first));
    before = fFilesBelow(folder / "data");
    ASSERT_NO_FATAL_FAILURE(fStartRefused("second.txt"));
  }
  // Starts another copy beside the first and waits for its box.
  void fStartRefused(const std::string& errorFile, bool ignoreChildren = false) {
    screen->fMark();
    second = fLaunch(onScreen, errorFile, ignoreChildren);
    std::vector<XvfbScreen::sWindow> windows;
    ASSERT_NO_FATAL_FAILURE(fAwait(
        second, errorFile,
        [&] {
          windows = screen->fWindows();
          return std::any_of(windows.begin(), windows.end(),
                             [](const XvfbScreen::sWindow& w) { return !w.gone && !w.title.empty(); });
        },
        "the message box"));
    ASSERT_EQ(windows.size(), 1u) << "the box should be its only window: " << fDescribe(windows);
    box = windows[0];
  }
  // Once the second copy has ended: its box is gone, it wrote nothing, and
  // the first copy plays on to its normal end.
  void fExpectTheBoxGoneAndNothingWritten() {
    fExpectTheBoxGone();
    EXPECT_EQ(fFilesBelow(folder / "data"), before);
    ASSERT_NO_FATAL_FAILURE(fCloseNormally(first, "first.txt"));
  }
  void fExpectTheBoxGone(const std::string& why = "") {
    EXPECT_TRUE(screen->fWaitFor(
        [](const std::vector<XvfbScreen::sWindow>& windows) {
          return std::all_of(windows.begin(), windows.end(),
                             [](const XvfbScreen::sWindow& w) { return w.gone; });
        },
        kDeadline))
        << why << ": the box stayed up: " << fDescribe(screen->fWindows());
  }

  // Starts a copy that finds no sound device and waits for its warning: a
  // window of that title, shown while the copy holds the players' folder.
  void fStartWithoutSound(const std::string& errorFile, pid_t& pid) {
    std::vector<std::string> silent = onScreen;
    // The wave backend without a file to write opens no device.
    std::replace(silent.begin(), silent.end(), std::string("ALSOFT_DRIVERS=null"),
                 std::string("ALSOFT_DRIVERS=wave"));
    screen->fMark();
    pid = fLaunch(silent, errorFile);
    const fs::path lock = fUserFolder() / "running.lock";
    std::vector<XvfbScreen::sWindow> windows;
    ASSERT_NO_FATAL_FAILURE(fAwait(
        pid, errorFile,
        [&] {
          windows = screen->fWindows();
          return fHoldsLock(pid, lock) &&
                 std::any_of(windows.begin(), windows.end(),
                             [](const XvfbScreen::sWindow& w) { return !w.gone && w.title == "Warning"; });
        },
        "the sound warning"));
    for (const XvfbScreen::sWindow& window : windows)
      if (!window.gone && window.title == "Warning") box = window;
  }
  // The box runs in a process group of its own under the copy, and none of
  // its processes holds anything of the players' folder.
  void fExpectTheBoxApartFromThePlayers(pid_t pid, pid_t& group) {
    const std::vector<pid_t> groups = fGroupsOfChildrenApart(pid);
    ASSERT_EQ(groups.size(), 1u) << "the box should run in a group of its own";
    group = groups[0];
    for (const sProcess& process : fProcesses()) {
      if (process.group != group) continue;
      for (const std::string& path : fOpenPaths(process.pid)) {
        EXPECT_NE(path.rfind(fUserFolder().string(), 0), 0u)
            << "process " << process.pid << " holds " << path;
      }
    }
  }

  std::unique_ptr<XvfbScreen> screen;
  std::vector<std::string> onScreen;
  // The copies a test starts one after the other, the second's message box,
  // and the files below "data" before the second started.
  pid_t first = -1;
  pid_t second = -1;
  XvfbScreen::sWindow box;
  std::map<std::string, std::string> before;
};

// It loads behind its loading screen, hands over to the title screen and,
// closed by a signal, saves the players and ends with the normal status.
TEST_F(ProgramOnAScreenTest, ClosedByASignalAfterLoadingItSavesAndEndsWithTheNormalStatus) {
  std::vector<std::string> environment = onScreen;
  environment.push_back("ALSOFT_LOGLEVEL=2");  // OpenAL warns of devices left open at exit
  pid_t pid = -1;
  ASSERT_NO_FATAL_FAILURE(fStartAndLoad(environment, "stderr.txt", pid));
  ASSERT_NO_FATAL_FAILURE(fCloseNormally(pid, "stderr.txt"));
  const std::string error = fErrors("stderr.txt");
  EXPECT_EQ(error.find("not closed"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_regular_file(fUserFolder() / "players.save"));
  for (const fs::directory_entry& entry : fs::directory_iterator(fUserFolder())) {
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();  // written whole, then renamed
  }
}

// One copy of the game per player folder. A second copy started while the
// first runs says that the game is already running (on standard error when
// told it has no screen), titled as the game's window, and ends at once with
// the failed status: it makes no window and leaves every file of the player
// folder as it was. The first copy plays on and saves at its end; after that
// the game starts again.
TEST_F(ProgramOnAScreenTest, ASecondCopyOnTheSamePlayersSaysTheGameIsRunningAndEndsWithoutWriting) {
  ASSERT_NO_FATAL_FAILURE(fStartAndLoad(onScreen, "first.txt", first));
  before = fFilesBelow(folder / "data");
  screen->fMark();
  std::vector<std::string> headless = onScreen;
  headless.push_back("NONOGRAM_HEADLESS=1");
  const int status = fWait(fLaunch(headless, "second.txt"));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 108);  // -100500 mod 256
  EXPECT_NE(fErrors("second.txt").find(std::string(kGameTitle) + ": " + kRunningText), std::string::npos)
      << fErrors("second.txt");
  EXPECT_EQ(fFilesBelow(folder / "data"), before);
  const std::vector<XvfbScreen::sWindow> made = screen->fWindows();
  EXPECT_TRUE(made.empty()) << fDescribe(made);

  ASSERT_NO_FATAL_FAILURE(fCloseNormally(first, "first.txt"));
  EXPECT_TRUE(fs::is_regular_file(fUserFolder() / "players.save"));
  ASSERT_NO_FATAL_FAILURE(fStartAndLoad(onScreen, "third.txt", second));
  ASSERT_NO_FATAL_FAILURE(fCloseNormally(second, "third.txt"));
}

// On the desktop the refused copy shows its message box and nothing else,
// titled as the game's window; a signal takes the box down and ends the
// copy, which has written nothing.
TEST_F(ProgramOnAScreenTest, TheRefusedCopyShowsOnlyItsBoxAndASignalEndsIt) {
  ASSERT_NO_FATAL_FAILURE(fRefuse());
  EXPECT_EQ(box.title, kGameTitle);
  ASSERT_EQ(kill(second, SIGTERM), 0);
  const int status = fWait(second);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "wait status " << status;
  fExpectTheBoxGoneAndNothingWritten();
}

// Answered with its OK (the Return key), the box goes and the refused copy
// ends with the failed status, having written nothing: also when it was
// started with SIGCHLD ignored, so that it is never told of its children's end.
TEST_F(ProgramOnAScreenTest, TheRefusedCopyEndsWithTheFailedStatusOnceItsBoxIsAnswered) {
  ASSERT_NO_FATAL_FAILURE(fRefuse());
  for (const bool ignoreChildren : {false, true}) {
    const std::string what = ignoreChildren ? "SIGCHLD ignored" : "SIGCHLD as usual";
    if (ignoreChildren) {
      ASSERT_NO_FATAL_FAILURE(fStartRefused("ignoring.txt", true));
    }
    screen->fPressKey(box.id, "Return");
    const int status = fWait(second);
    ASSERT_TRUE(WIFEXITED(status)) << what << ": wait status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 108) << what;  // -100500 mod 256
    fExpectTheBoxGone(what);
  }
  fExpectTheBoxGoneAndNothingWritten();
}

// However the refused copy ends, killed or by a signal it does not wait for,
// its box ends with it: the window goes, and so does every process of the
// box (a process group of its own, under the copy).
TEST_F(ProgramOnAScreenTest, TheRefusedCopysBoxEndsWithTheCopyHoweverItEnds) {
  ASSERT_NO_FATAL_FAILURE(fStartAndLoad(onScreen, "first.txt", first));
  before = fFilesBelow(folder / "data");
  for (const int signal : {SIGKILL, SIGUSR1, SIGALRM, SIGPIPE}) {
    const std::string what = std::string("ended by ") + strsignal(signal);
    ASSERT_NO_FATAL_FAILURE(fStartRefused("second.txt"));
    const std::vector<pid_t> groups = fGroupsOfChildrenApart(second);
    ASSERT_EQ(groups.size(), 1u) << what << ": the box should run in a group of its own";
    ASSERT_EQ(kill(second, signal), 0);
    const int status = fWait(second);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << what << ": wait status " << status;
    fExpectTheBoxGone(what);
    EXPECT_TRUE(fWaitUntil([&] { return !fGroupRuns(groups[0]); }, kDeadline))
        << what << ": the box's processes run on";
  }
  fExpectTheBoxGoneAndNothingWritten();
}

// Without a sound device the game warns in a box while it starts, a box
// apart from the game that holds nothing of the players' folder; answered,
// it goes, and the game loads and plays on silently.
TEST_F(ProgramOnAScreenTest, TheSoundWarningHoldsNothingOfThePlayersAndTheGameGoesOnOnceItIsAnswered) {
  ASSERT_NO_FATAL_FAILURE(fStartWithoutSound("first.txt", first));
  pid_t group = 0;
  ASSERT_NO_FATAL_FAILURE(fExpectTheBoxApartFromThePlayers(first, group));
  screen->fPressKey(box.id, "Return");
  EXPECT_TRUE(fWaitUntil([&] { return !fGroupRuns(group); }, kDeadline)) << "the box's processes run on";
  const fs::path lock = fUserFolder() / "running.lock";
  ASSERT_NO_FATAL_FAILURE(fAwait(
      first, "first.txt", [&] { return fCatches(first, SIGTERM) && screen->fHasWindow(first, kGameTitle); },
      "the loaded game"));
  EXPECT_TRUE(fHoldsLock(first, lock));
  ASSERT_NO_FATAL_FAILURE(fCloseNormally(first, "first.txt"));
}

// Killed while its sound warning is up, the game takes the box with it, and
// nothing is left holding the players' folder: the next start runs.
TEST_F(ProgramOnAScreenTest, AGameKilledUnderItsSoundWarningLeavesThePlayersFree) {
  ASSERT_NO_FATAL_FAILURE(fStartWithoutSound("first.txt", first));
  ASSERT_EQ(kill(first, SIGKILL), 0);
  const int status = fWait(first);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "wait status " << status;
  const unsigned long warning = box.id;
  EXPECT_TRUE(screen->fWaitFor(
      [warning](const std::vector<XvfbScreen::sWindow>& windows) {
        return std::all_of(windows.begin(), windows.end(),
                           [warning](const XvfbScreen::sWindow& w) { return w.id != warning || w.gone; });
      },
      kDeadline))
      << "the box stayed up: " << fDescribe(screen->fWindows());
  ASSERT_NO_FATAL_FAILURE(fStartAndLoad(onScreen, "second.txt", second));
  ASSERT_NO_FATAL_FAILURE(fCloseNormally(second, "second.txt"));
}

// While the first copy runs, its "running.lock" removed, or replaced by a
// folder, a link or a pipe: a second copy finds the players taken all the
// same, says so and ends having written nothing. A link of that name planted
// before the first start keeps nobody out either: the first copy replaces it
// with a lock file of its own, and its target stays as it was.
TEST_F(ProgramOnAScreenTest, NoChangeToTheRunningLockLetsASecondCopyIn) {
  const fs::path lock = fUserFolder() / "running.lock";
  fs::create_directories(fUserFolder());
  std::ofstream(folder / "target") << "not the game's";
  fs::create_symlink(folder / "target", lock);
  ASSERT_NO_FATAL_FAILURE(fStartAndLoad(onScreen, "first.txt", first));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(lock)));
  EXPECT_EQ(fReadServiceTestFile(folder / "target"), "not the game's");

  std::vector<std::string> headless = onScreen;
  headless.push_back("NONOGRAM_HEADLESS=1");
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"removed", [] {}},
      {"a folder", [&] { fs::create_directory(lock); }},
      {"a link", [&] { fs::create_symlink(folder / "target", lock); }},
      {"a pipe", [&] { ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0); }},
  };
  for (const auto& [what, change] : changes) {
    fs::remove_all(lock);
    change();
    before = fFilesBelow(folder / "data");
    const std::string errors = std::string("second, running.lock ") + what + ".txt";
    const pid_t pid = fLaunch(headless, errors);
    // A copy that is let in catches the stop signals once its engine is up.
    bool ended = false;
    int status = 0;
    ASSERT_TRUE(fWaitUntil([&] {
      ended = waitpid(pid, &status, WNOHANG) == pid;
      return ended || fCatches(pid, SIGTERM);
    }));
    ASSERT_TRUE(ended) << what << ": a second copy started: " << fErrors(errors);
    ASSERT_TRUE(WIFEXITED(status)) << what;
    EXPECT_EQ(WEXITSTATUS(status), 108) << what;
    EXPECT_NE(fErrors(errors).find(kRunningText), std::string::npos) << what << ": " << fErrors(errors);
    EXPECT_EQ(fFilesBelow(folder / "data"), before) << what;
  }
  ASSERT_NO_FATAL_FAILURE(fCloseNormally(first, "first.txt"));
}

// Without the game's data the configuration is missing: the start fails.
TEST_F(ProgramTest, WithoutItsDataItEndsWithTheFailedStatus) {
  std::vector<std::string> environment = base;
  environment.push_back("NONOGRAM_HEADLESS=1");
  environment.push_back("SDL_VIDEODRIVER=offscreen");
  const int status = fWait(fLaunch(environment, "stderr.txt"));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 108);  // -100500 mod 256
  EXPECT_TRUE(fs::is_directory(folder / "Resources"));
  EXPECT_FALSE(fs::exists(folder / "data" / "QuietGrid"));
}

TEST_F(ProgramTest, WithoutADisplayItRefusesToStart) {
  std::vector<std::string> environment = base;  // no DISPLAY, no WAYLAND_DISPLAY, no SDL_VIDEODRIVER
  environment.push_back("NONOGRAM_HEADLESS=1");
  const int status = fWait(fLaunch(environment, "stderr.txt"));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 108);  // -100500 mod 256
  EXPECT_NE(fErrors("stderr.txt").find("No display found"), std::string::npos);
}

}  // namespace
