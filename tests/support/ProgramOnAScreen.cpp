/*
 * Launches the built game with fork and execve in a folder of the test's own, then watches it from
 * outside: through /proc for caught and pending signals, file locks, process groups and open
 * descriptors, and on an Xvfb screen through its windows. ProgramTest owns the folder, the base
 * environment and every launched pid, and TearDown kills any pid still running.
 * ProgramOnAScreenTest adds the screen and an environment pointing at it, and calls screen->fMark
 * just before each launch. The waiting helpers poll with fWaitUntil or the screen's fWaitFor, and
 * on failure they report the program's standard error file.
 */
#include "support/ProgramOnAScreen.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "support/ServiceTestFiles.h"
#include "support/SignalsAsFromATerminal.h"
#include "support/WaitUntil.h"

namespace fs = std::filesystem;

namespace program {

namespace {

// Starts the program in `folder` with exactly the given environment; its
// standard error goes to the named file in the folder.
pid_t fStart(const fs::path& folder, const std::vector<std::string>& environment,
             const std::string& errorFile, bool ignoreChildren, const MT_IN_CHILD& inChild) {
  const pid_t child = fork();
  if (child == 0) {
    // Standard error is redirected before anything else. If the open, the dup2 or the chdir fails,
    // the child exits with 127, the same status a failed execve gives.
    const int error = open((folder / errorFile).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (error < 0 || dup2(error, STDERR_FILENO) < 0 || chdir(folder.c_str()) != 0) {
      _exit(127);
    }
    // Dispositions are reset first, so that whatever inChild ignores or blocks lands on top of the
    // fresh state.
    fTakeSignalsAsFromATerminal();
    // An ignored disposition survives execve, so the program starts with SIGCHLD already ignored.
    if (ignoreChildren) signal(SIGCHLD, SIG_IGN);
    if (inChild) inChild();
    // execve wants a null-terminated array of mutable char pointers; these point into
    // `environment`, which lives in the child until the exec replaces it.
    std::vector<char*> env;
    for (const std::string& entry : environment) {
      env.push_back(const_cast<char*>(entry.c_str()));
    }
    env.push_back(nullptr);
    char* argv[] = {const_cast<char*>(fProgram().c_str()), nullptr};
    execve(fProgram().c_str(), argv, env.data());
    // Reached only when execve fails.
    _exit(127);
  }
  return child;
}

}  // namespace

const fs::path& fProgram() {
  static const fs::path program = fs::path(NONOGRAM_BINARY_DIR) / "nonogram";
  return program;
}

// Until the fork has run the program it carries this test's own handlers
// (an earlier case may have left SDL's), so those do not count.
bool fCatches(pid_t pid, int signal) {
  std::error_code error;
  // The exe link tells a fork that has not exec'd yet, which still runs the test binary, apart
  // from the program itself.
  const fs::path running = fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
  if (error || !fs::equivalent(running, fProgram(), error)) return false;
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // SigCgt is a hex mask of caught signals in which bit n-1 stands for signal n; for SIGTERM
    // (15) that is bit 14, 0x4000.
    if (line.rfind("SigCgt:", 0) == 0) {
      const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
      return (mask >> (signal - 1)) & 1u;
    }
  }
  return false;
}

// The kernel lists every lock with its holder and the file's inode
// ("1: FLOCK ADVISORY WRITE 42 fe:00:1234 0 EOF").
bool fHoldsLock(pid_t pid, const fs::path& file) {
  struct stat status {};
  // A missing file has no inode to match, so false.
  if (stat(file.c_str(), &status) != 0) return false;
  std::ifstream locks("/proc/locks");
  std::string line;
  while (std::getline(locks, line)) {
    std::istringstream fields(line);
    std::string number, kind, advisory, mode, holder, where;
    fields >> number >> kind >> advisory >> mode >> holder >> where;
    // A waiter line has "->" in the second field, which shifts every later field.
    if (kind == "->") continue;  // a waiter, not a holder
    // For the example, where is "fe:00:1234", so "1234", the text after the last colon, is
    // compared with st_ino as decimal text.
    const std::size_t inode = where.rfind(':');
    if (holder == std::to_string(pid) && inode != std::string::npos &&
        where.substr(inode + 1) == std::to_string(status.st_ino)) {
      return true;
    }
  }
  return false;
}

bool fPending(pid_t pid, int signal) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  bool pending = false;
  while (std::getline(status, line)) {
    // A signal counts as pending in either the thread's own set (SigPnd) or the shared
    // process-wide set (ShdPnd); both prefixes are seven characters long, like SigCgt.
    if (line.rfind("SigPnd:", 0) != 0 && line.rfind("ShdPnd:", 0) != 0) continue;
    const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
    pending = pending || ((mask >> (signal - 1)) & 1u);
  }
  return pending;
}

std::vector<sProcess> fProcesses() {
  std::vector<sProcess> processes;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    // Skips entries such as "self" and "sys" that are not pids.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;  // ended meanwhile
    // "pid (name) state parent group ...": the name may hold spaces and parentheses.
    const std::size_t end = line.rfind(')');
    if (end == std::string::npos) continue;
    // Reading starts after the last ')', so the name "a) b" does no harm: for "42 (a) b) S 1 42
    // ...", state is S, parent 1 and group 42.
    std::istringstream fields(line.substr(end + 1));
    sProcess process;
    process.pid = std::stoi(name);
    fields >> process.state >> process.parent >> process.group;
    processes.push_back(process);
  }
  return processes;
}

std::vector<pid_t> fGroupsOfChildrenApart(pid_t pid) {
  std::vector<pid_t> groups;
  for (const sProcess& process : fProcesses())
    if (process.parent == pid && process.group != getpgid(pid)) groups.push_back(process.group);
  return groups;
}

bool fGroupRuns(pid_t group) {
  const std::vector<sProcess> processes = fProcesses();
  // Zombies have ended, so they do not count as running.
  return std::any_of(processes.begin(), processes.end(),
                     [group](const sProcess& p) { return p.group == group && p.state != 'Z'; });
}

int fWait(pid_t pid) {
  int status = 0;
  // A successful WNOHANG poll also reaps the child.
  if (!fWaitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; })) {
    // The blocking reap after SIGKILL leaves no zombie; ADD_FAILURE is non-fatal, so the killed
    // status is still returned.
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    ADD_FAILURE() << "the program did not end";
  }
  return status;
}

// The time to the nanosecond.
std::map<std::string, std::string> fFilesBelow(const fs::path& folder) {
  std::map<std::string, std::string> files;
  // Each path maps to "seconds.nanoseconds contents", with folders carrying only the time, so
  // comparing two maps catches any file added, removed, rewritten or touched.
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
    // Each window reads like [640x480 "Pixel Cross" pid 42 gone] with a trailing space.
    text += "[" + std::to_string(window.width) + "x" + std::to_string(window.height) + " \"" + window.title +
            "\" pid " + std::to_string(window.pid) + (window.gone ? " gone" : "") + "] ";
  }
  return text;
}

void ProgramTest::SetUp() {
  // A fatal assertion in SetUp stops the test before its body runs.
  ASSERT_TRUE(fs::exists(fProgram())) << fProgram();
  folder = fMakeServiceTestFolder("nonogram-program");
  // Only these variables, plus the sanitizer ones copied below, reach the program. HOME and the
  // XDG folders point inside the test folder, so its data and settings land there, and OpenAL Soft
  // gets the null driver and no config file.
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

void ProgramTest::TearDown() {
  for (const pid_t pid : started) {
    // WNOHANG returns 0 only for a child still running; one already reaped by fWait returns -1 and
    // is left alone.
    if (waitpid(pid, nullptr, WNOHANG) == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  fs::remove_all(folder);
}

pid_t ProgramTest::fLaunch(const std::vector<std::string>& environment, const std::string& errorFile,
                           bool ignoreChildren, const MT_IN_CHILD& inChild) {
  const pid_t pid = fStart(folder, environment, errorFile, ignoreChildren, inChild);
  // A failed fork (-1) is not recorded, so TearDown never signals it.
  if (pid > 0) started.push_back(pid);
  return pid;
}

std::string ProgramTest::fErrors(const std::string& errorFile) const {
  return fReadServiceTestFile(folder / errorFile);
}

void ProgramTest::fAwait(pid_t pid, const std::string& errorFile, const std::function<bool()>& condition,
                         const std::string& what) {
  ASSERT_GT(pid, 0);
  bool ended = false;
  const bool met = fWaitUntil([&] {
    // Having ended is checked inside the poll, and the reap it does means a later waitpid on this
    // pid finds nothing.
    ended = waitpid(pid, nullptr, WNOHANG) == pid;
    return ended || condition();
  });
  // Ending is checked before the deadline, so a crash is reported with its standard error rather
  // than as a timeout.
  ASSERT_FALSE(ended) << "ended before " << what << ": " << fErrors(errorFile);
  ASSERT_TRUE(met) << what << " never came: " << fErrors(errorFile);
}

void ProgramTest::fCloseNormally(pid_t pid, const std::string& errorFile) {
  // The program must still be running before SIGTERM is sent; a pid already reaped would make kill
  // meaningless.
  ASSERT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << fErrors(errorFile);
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  ASSERT_NO_FATAL_FAILURE(fExpectNormalEnd(pid, errorFile));
}

void ProgramTest::fExpectNormalEnd(pid_t pid, const std::string& errorFile, const std::string& what) {
  const int status = fWait(pid);
  // WTERMSIG is read only when the status says signalled; otherwise 0 is shown.
  ASSERT_TRUE(WIFEXITED(status)) << what << ": signalled: " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0) << what << ": " << fErrors(errorFile);
}

// Mirrors the game's layout below XDG_DATA_HOME, which SetUp set to folder/data.
fs::path ProgramTest::fUserFolder() const { return folder / "data" / "QuietGrid" / "PixelCross"; }

void ProgramOnAScreenTest::SetUp() {
  ASSERT_NO_FATAL_FAILURE(ProgramTest::SetUp());
  // fStart chdirs into the folder, so the program finds Resources relative to its working
  // directory.
  fs::copy(fs::path(NONOGRAM_BINARY_DIR) / "Resources", folder / "Resources", fs::copy_options::recursive);
  screen = std::make_unique<XvfbScreen>();
  // An empty problem means the Xvfb screen came up.
  ASSERT_EQ(screen->fProblem(), "");
  onScreen = base;
  onScreen.push_back("DISPLAY=" + screen->fDisplayName());
  onScreen.push_back("SDL_VIDEODRIVER=x11");
  // A session bus that is not there: without an address, D-Bus forks to
  // start a bus for the test's display, and a sanitized build can hang in
  // that fork (its allocator's lock taken by another thread).
  onScreen.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=" + (folder / "no-session-bus").string());
}

void ProgramOnAScreenTest::TearDown() {
  // The programs are killed before the screen they draw on goes.
  ProgramTest::TearDown();
  screen.reset();
}

bool ProgramOnAScreenTest::fLoaded(pid_t pid) {
  // The /proc check comes before the screen query, and a copy not yet exec'd fails it at once.
  if (!fCatches(pid, SIGTERM)) return false;
  const std::vector<XvfbScreen::sWindow> windows = screen->fWindows();
  return std::any_of(windows.begin(), windows.end(), [pid](const XvfbScreen::sWindow& w) {
    return !w.gone && w.pid == pid && w.title == kGameTitle && w.titledShown > 0;
  });
}

void ProgramOnAScreenTest::fStartAndLoad(const std::vector<std::string>& environment,
                                         const std::string& errorFile, pid_t& pid,
                                         const MT_IN_CHILD& inChild) {
  screen->fMark();
  pid = fLaunch(environment, errorFile, false, inChild);
  const fs::path lock = fUserFolder() / "running.lock";
  // Loaded alone is not enough: the copy must also hold the lock in the players' folder.
  ASSERT_NO_FATAL_FAILURE(fAwait(
      pid, errorFile, [&] { return fHoldsLock(pid, lock) && fLoaded(pid); }, "the loaded game"));
}

void ProgramOnAScreenTest::fRefuse() {
  ASSERT_NO_FATAL_FAILURE(fStartAndLoad(onScreen, "first.txt", first));
  // The snapshot is taken after the first copy has loaded and before the second starts, so any
  // write by the second shows in the comparison.
  before = fFilesBelow(folder / "data");
  ASSERT_NO_FATAL_FAILURE(fStartRefused("second.txt"));
}

void ProgramOnAScreenTest::fStartRefused(const std::string& errorFile, bool ignoreChildren,
                                         const MT_IN_CHILD& inChild) {
  screen->fMark();
  second = fLaunch(onScreen, errorFile, ignoreChildren, inChild);
  std::vector<XvfbScreen::sWindow> windows;
  ASSERT_NO_FATAL_FAILURE(fAwait(
      second, errorFile,
      [&] {
        windows = screen->fWindows();
        return std::any_of(windows.begin(), windows.end(),
                           [](const XvfbScreen::sWindow& w) { return !w.gone && !w.title.empty(); });
      },
      "the message box"));
  // The windows are those from the poll that found the box.
  ASSERT_EQ(windows.size(), 1u) << "the box should be its only window: " << fDescribe(windows);
  box = windows[0];
}

void ProgramOnAScreenTest::fExpectTheBoxGoneAndNothingWritten() {
  fExpectTheBoxGone();
  EXPECT_EQ(fFilesBelow(folder / "data"), before);
  // The first copy must still be running and must end with status 0 on SIGTERM.
  ASSERT_NO_FATAL_FAILURE(fCloseNormally(first, "first.txt"));
}

void ProgramOnAScreenTest::fExpectTheBoxGone(const std::string& why) {
  EXPECT_TRUE(screen->fWaitFor(
      [](const std::vector<XvfbScreen::sWindow>& windows) {
        // Passes once every window the screen lists is gone, including an empty list.
        return std::all_of(windows.begin(), windows.end(),
                           [](const XvfbScreen::sWindow& w) { return w.gone; });
      },
      kDeadline))
      << why << ": the box stayed up: " << fDescribe(screen->fWindows());
}

void ProgramOnAScreenTest::fStartWithoutSound(const std::string& errorFile, pid_t& pid,
                                              const MT_IN_CHILD& inChild) {
  fLaunchWithoutSound(errorFile, pid, inChild);
  ASSERT_NO_FATAL_FAILURE(fAwaitTheSoundWarning(errorFile, pid));
}

void ProgramOnAScreenTest::fLaunchWithoutSound(const std::string& errorFile, pid_t& pid,
                                               const MT_IN_CHILD& inChild) {
  std::vector<std::string> silent = onScreen;
  // The wave backend without a file to write opens no device.
  std::replace(silent.begin(), silent.end(), std::string("ALSOFT_DRIVERS=null"),
               std::string("ALSOFT_DRIVERS=wave"));
  screen->fMark();
  pid = fLaunch(silent, errorFile, false, inChild);
}

void ProgramOnAScreenTest::fAwaitTheSoundWarning(const std::string& errorFile, pid_t pid) {
  const fs::path lock = fUserFolder() / "running.lock";
  std::vector<XvfbScreen::sWindow> windows;
  ASSERT_NO_FATAL_FAILURE(fAwait(
      pid, errorFile,
      [&] {
        windows = screen->fWindows();
        return fHoldsLock(pid, lock) &&
               std::any_of(windows.begin(), windows.end(), [](const XvfbScreen::sWindow& w) {
                 return !w.gone && w.title == kSoundWarningTitle;
               });
      },
      "the sound warning"));
  // When several live windows carry the warning title, the last one listed becomes `box`.
  for (const XvfbScreen::sWindow& window : windows)
    if (!window.gone && window.title == kSoundWarningTitle) box = window;
}

void ProgramOnAScreenTest::fKillAndExpectTheBoxGone(pid_t pid) {
  ASSERT_EQ(kill(pid, SIGKILL), 0);
  const int status = fWait(pid);
  // Both fields must hold: ended by a signal, and that signal SIGKILL.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "wait status " << status;
  // Only this window has to go; other windows on the screen may stay.
  const unsigned long shown = box.id;
  EXPECT_TRUE(screen->fWaitFor(
      [shown](const std::vector<XvfbScreen::sWindow>& windows) {
        return std::all_of(windows.begin(), windows.end(),
                           [shown](const XvfbScreen::sWindow& w) { return w.id != shown || w.gone; });
      },
      kDeadline))
      << "the box stayed up: " << fDescribe(screen->fWindows());
}

void ProgramOnAScreenTest::fExpectTheBoxApartFromThePlayers(pid_t pid, pid_t& group) {
  const std::vector<pid_t> groups = fGroupsOfChildrenApart(pid);
  // Exactly one child group apart from the copy's own is expected.
  ASSERT_EQ(groups.size(), 1u) << "the box should run in a group of its own";
  group = groups[0];
  for (const sProcess& process : fProcesses()) {
    if (process.group != group) continue;
    for (const std::string& path : fOpenPaths(process.pid)) {
      // rfind(prefix, 0) returns 0 only for a path that starts with the players' folder, so any
      // such descriptor in the box's group fails.
      EXPECT_NE(path.rfind(fUserFolder().string(), 0), 0u) << "process " << process.pid << " holds " << path;
    }
  }
}

}  // namespace program
