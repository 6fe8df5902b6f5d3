#include "engine/platform/MR_SYSTEM.h"

#include <SDL2/SDL.h>
#include <malloc.h>
#include <pthread.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <cctype>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <future>
#include <initializer_list>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/platform/MC_BOX_TAGGER.h"
#include "engine/platform/MC_MESSAGE_QUEUE.h"
#include "engine/platform/MR_STOP_SIGNALS.h"
#include "engine/platform/MR_VIDEO.h"
#include "engine/platform/MS_HELPERS_TIED.h"

extern char** environ;

namespace MRV {

int gDesktopWidth = 0;
int gDesktopHeight = 0;

namespace {

std::atomic<MT_SLEEP_FN> gSleepFunction{nullptr};

// "scheme:" at the start marks an address rather than a path.
bool fHasScheme(const std::string& target) {
  const size_t colon = target.find(':');
  if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(target[0]))) {
    return false;
  }
  for (size_t i = 1; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(target[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') {
      return false;
    }
  }
  return true;
}

std::string fReadWholeFile(const char* path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

void fReadDesktopSize() {
  SDL_DisplayMode mode;
  if (fInitVideo() && SDL_GetDesktopDisplayMode(kGameDisplay, &mode) == 0) {
    gDesktopWidth = mode.w;
    gDesktopHeight = mode.h;
  }
}

void fSleep(int milliseconds) {
  if (const MT_SLEEP_FN sleep = gSleepFunction.load()) {
    sleep(milliseconds);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void fSetSleepFunction(MT_SLEEP_FN sleep) { gSleepFunction.store(sleep); }

bool fShellOpen(const std::string& path) {
  // The target travels as one argument of its own and never through a shell;
  // a leading '-' would be read by the opener as an option.
  if (path.empty() || path[0] == '-') {
    return false;
  }
  std::error_code error;
  if (!fHasScheme(path) && !std::filesystem::exists(path, error)) {
    return false;
  }
  // The opener runs on its own, and a thread collects its exit so that it
  // leaves no zombie. That thread starts first: at the limit of processes
  // the opener may start where no thread can, and it would go unreaped.
  std::promise<pid_t> spawned;
  try {
    std::thread([opener = spawned.get_future()]() mutable {
      const pid_t child = opener.get();
      if (child > 0) waitpid(child, nullptr, 0);
    }).detach();
  } catch (const std::system_error& error) {
    std::cerr << "cannot open " << path << ": no thread to wait for the opener (" << error.what() << ")"
              << std::endl;
    return false;
  }
  std::string target = path;
  char program[] = "xdg-open";
  char* argv[] = {program, target.data(), nullptr};
  pid_t child = 0;
  const bool started = posix_spawnp(&child, program, nullptr, nullptr, argv, environ) == 0;
  spawned.set_value(started ? child : -1);
  return started;
}

bool fOpenUrl(const std::string& address) { return fShellOpen(address); }

int fKeyToChar(int key, const unsigned char*, wchar_t* buffer, int capacity) {
  std::wstring text;
  if (buffer == nullptr || capacity < 2 || !fGetMessageQueue().fGetKeyText(key, text)) {
    return -1;
  }
  const size_t count = std::min(text.size(), static_cast<size_t>(capacity - 1));
  text.copy(buffer, count);
  buffer[count] = L'\0';
  return 1;
}

std::string fGetSystemLocale() { return "no locale"; }

int fSetWallpaper(const std::string&) {
  return 0;  // the desktop's wallpaper is not ours to change here
}

int fGetTime() { return static_cast<int>(std::time(nullptr)); }

int fGetMillisecondsInto(int& out) {
  out = static_cast<int>(fGetMilliseconds());
  return out;
}

MS_POINT2I fGetDesktopSize() { return MS_POINT2I(gDesktopWidth, gDesktopHeight); }

void fGetDesktopSize(MS_POINT2I& out) { out = fGetDesktopSize(); }

void fGetDesktopSize(int& width, int& height) {
  width = gDesktopWidth;
  height = gDesktopHeight;
}

bool fParseMeminfo(const std::string& text, MS_MEMINFO& out) {
  std::istringstream lines(text);
  std::string name;
  long long value = 0;
  std::string unit;
  MS_MEMINFO info;
  while (lines >> name >> value) {
    if (name == "MemTotal:") {
      info.totalKb = value;
    } else if (name == "MemAvailable:") {
      info.availableKb = value;
    }
    std::getline(lines, unit);
  }
  if (info.totalKb <= 0) {
    return false;
  }
  out = info;
  return true;
}

int fFreeMemoryMBFrom(const MS_MEMINFO& info) {
  if (info.totalKb <= 0) {
    return 0;
  }
  // Total in whole MB times the free share; the load is kept in floating point,
  // since a whole-number load over 100 would always leave a factor of 1 or 0.
  const long long totalMb = info.totalKb / 1024;
  const double load =
      100.0 - 100.0 * static_cast<double>(info.availableKb) / static_cast<double>(info.totalKb);
  return static_cast<int>(static_cast<double>(totalMb) * (1.0 - load / 100.0));
}

// Setting the mapping limit also stops the C library from raising the limit
// above which it gives the top of its heap back: left at 128 KiB, the memory a
// frame takes and frees (the driver's scene alone takes several 64 KiB blocks)
// would go back to the system and be taken again every drawn frame.
void fReturnLargeBlocks() {
  mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
  mallopt(M_TRIM_THRESHOLD, kKeptHeapTopBytes);
}

void fReturnFreePages() { malloc_trim(0); }

int fGetFreeMemoryMB() {
  MS_MEMINFO info;
  if (!fParseMeminfo(fReadWholeFile("/proc/meminfo"), info)) {
    return 0;
  }
  return fFreeMemoryMBFrom(info);
}

int fGetProcessMemoryMB(MC_WINDOW* window) {
  std::istringstream statm(fReadWholeFile("/proc/self/statm"));
  long long sizePages = 0;
  long long residentPages = 0;
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (!(statm >> sizePages >> residentPages) || pageSize <= 0) {
    return 0;
  }
  const uint64_t bytes = static_cast<uint64_t>(residentPages) * static_cast<uint64_t>(pageSize);
  if (window != nullptr) {
    window->fGetProcessMemory().workingSetBytes = bytes;
  }
  return static_cast<int>(bytes >> 20);
}

namespace {

// The caption and text of the box a process of the program's own is asked to
// show: it runs the program afresh with them in its environment.
constexpr const char* kBoxCaptionVariable = "NONOGRAM_BOX_CAPTION";
constexpr const char* kBoxTextVariable = "NONOGRAM_BOX_TEXT";
// Written on the box's pipe when its process could not be started: the
// program then shows the box itself.
constexpr char kBoxNotStarted = 'n';
// What the box's process gets when its keeper ends (see fKeepBox): the
// keeper has hung up.
constexpr int kKeeperGoneSignal = SIGHUP;

// The window system's box, shown by this process; a failing box writes
// "caption: text" to standard error. The helper the box forks holds none of
// this process's locks and goes with it.
int fShowBoxHere(MT_WINDOW_HANDLE owner, const std::string& caption, const std::string& text) {
  const MS_HELPERS_TIED tied;
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(),
                               static_cast<SDL_Window*>(owner)) != 0) {
    std::cerr << caption << ": " << text << std::endl;
  }
  return 1;
}

bool fIsIgnored(int signal) {
  struct sigaction current {};
  return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

// The stop signals a box waits for: those the program does not ignore. A
// signal ignored now was ignored when the program started (under nohup, or
// as a script's background job): SDL and the hang-up's handling take only
// those left as they were. An ignored signal must stay out of the waited
// set: once blocked it would be kept pending for the box, ignored or not,
// and taken as a stop.
sigset_t fBoxStopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : kStopSignals)
    if (!fIsIgnored(signal)) sigaddset(&signals, signal);
  return signals;
}

void fClosePair(int pipe[2]) {
  ::close(pipe[0]);
  ::close(pipe[1]);
}

// Closes every descriptor above standard error but the kept ones (in rising order).
// Runs between fork and exec, so it takes no memory.
void fCloseAllBut(std::initializer_list<int> kept) {
  unsigned int from = 3;
  for (const int fd : kept) {
    if (fd < 3) continue;
    if (static_cast<unsigned int>(fd) > from) ::close_range(from, static_cast<unsigned int>(fd) - 1, 0);
    from = static_cast<unsigned int>(fd) + 1;
  }
  if (::close_range(from, ~0U, 0) == 0) return;
  // A kernel without close_range: one by one, up to the limit.
  const long most = ::sysconf(_SC_OPEN_MAX);
  for (long fd = 3; fd < most; ++fd) {
    if (std::find(kept.begin(), kept.end(), static_cast<int>(fd)) == kept.end())
      ::close(static_cast<int>(fd));
  }
}

// The program run afresh as the box's process, with the box's caption and
// text in its environment. Made in place before any fork: after the fork
// only calls that take no memory are made.
struct sBoxProgram {
  std::vector<std::string> entries;
  std::vector<char*> environment;
};

void fPrepareBoxProgram(sBoxProgram& box, const std::string& caption, const std::string& text) {
  const std::string captionEntry = std::string(kBoxCaptionVariable) + "=";
  const std::string textEntry = std::string(kBoxTextVariable) + "=";
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view line(*entry);
    if (!line.starts_with(captionEntry) && !line.starts_with(textEntry)) box.entries.emplace_back(line);
  }
  box.entries.push_back(captionEntry + caption);
  box.entries.push_back(textEntry + text);
  for (std::string& entry : box.entries) box.environment.push_back(entry.data());
  box.environment.push_back(nullptr);
}

// Tells the program, on the box's pipe, that the box could not be started.
void fTellNotStarted(int shown) {
  const char byte = kBoxNotStarted;
  [[maybe_unused]] const ssize_t written = ::write(shown, &byte, 1);
}

// Runs the program afresh holding only the standard streams and `shown`;
// when that fails the program is told so, and shows the box itself.
[[noreturn]] void fRunBoxProgram(const sBoxProgram& box, int shown, const sigset_t& mask) {
  // `shown` stays open across the exec, on descriptor 3.
  if (shown != 3 && ::dup2(shown, 3) == 3) shown = 3;
  ::fcntl(shown, F_SETFD, 0);
  fCloseAllBut({shown});
  // The window system's box waits for a helper of its own.
  signal(SIGCHLD, SIG_DFL);
  pthread_sigmask(SIG_SETMASK, &mask, nullptr);
  char program[] = "/proc/self/exe";
  char* argv[] = {program, nullptr};
  ::execve(program, argv, box.environment.data());
  fTellNotStarted(shown);
  _exit(1);
}

// How a box's wait hears a stop signal: from the note behind the program's
// handlers (fHearStopSignals), whichever thread the signal reached, the
// program's handler having run already; or, in a program that has no other
// thread yet, by taking the blocked signals in itself, the program's handlers
// left out.
enum class eStopHeard { FromTheNote, InTheBoxsThread };

// The stop signal that came first, as the wait hears it (0 while none came).
int fStopCome(eStopHeard how, int signals) {
  if (how == eStopHeard::FromTheNote) return fStopHeard();
  signalfd_siginfo info{};
  return ::read(signals, &info, sizeof info) == sizeof info ? static_cast<int>(info.ssi_signo) : 0;
}

// 0 once nothing holds the write end of the box's pipe any more (the box and
// its helper have ended), -1 when the box could not be started, else the
// stop signal that came first. The pipe is watched rather than the box's
// process, since a program that ignores SIGCHLD is never told of its
// children's end.
int fWaitForBoxOrStop(int shown, eStopHeard how, const sigset_t& waited) {
  const int signals = how == eStopHeard::InTheBoxsThread ? ::signalfd(-1, &waited, SFD_CLOEXEC) : -1;
  // A poll leaves out a negative descriptor: without either, only the box's end is heard.
  pollfd watched[2] = {{shown, POLLIN, 0},
                       {how == eStopHeard::FromTheNote ? fStopHeardDescriptor() : signals, POLLIN, 0}};
  int stop = 0;
  while (stop == 0) {
    if (::poll(watched, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (watched[1].revents != 0) {
      stop = fStopCome(how, signals);
      if (stop == 0) watched[1].fd = -1;  // nothing to be heard there after all
    } else if (watched[0].revents != 0) {
      char byte = 0;
      if (::read(shown, &byte, 1) <= 0) break;
      if (byte == kBoxNotStarted) stop = -1;
    }
  }
  if (signals >= 0) ::close(signals);
  return stop;
}

// Ends the process by the signal as if nobody had caught or blocked it.
[[noreturn]] void fEndBySignal(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigaction(signal, &action, nullptr);
  sigset_t one;
  sigemptyset(&one);
  sigaddset(&one, signal);
  raise(signal);
  pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
  _exit(128 + signal);
}

// The keeper answers a stop signal as a plain program does, by its end (its
// box goes with it), rather than with the program's handlers, which are no
// use in it; a signal the program ignores stays ignored. Then it takes the
// program's mask from before the box. Runs between fork and exec.
void fTakeStopSignalsPlainly(const sigset_t& mask) {
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  for (const int signal : kStopSignals)
    if (!fIsIgnored(signal)) sigaction(signal, &plain, nullptr);
  pthread_sigmask(SIG_SETMASK, &mask, nullptr);
}

// The keeper of the box, leader of a process group of its own: it starts the
// box's process, hands it the write end of `shown`, and waits for the
// program's end, the end of file on `alive` (the program alone holds its
// write end), to take down its whole group, the box and the helper included.
// It holds nothing of the program's but its two pipes, so that nothing the
// program holds (its player folder's locks above all) outlives it here. A box
// that cannot be started is told on `shown`. The box's process is signalled
// when the keeper ends, killed or not, and takes its group down then (see
// fShowRequestedBox): a keeper killed before the program leaves no box behind.
[[noreturn]] void fKeepBox(int alive, int shown, const sigset_t& mask, const sBoxProgram& box) {
  setpgid(0, 0);
  fCloseAllBut({std::min(alive, shown), std::max(alive, shown)});
  fTakeStopSignalsPlainly(mask);
  const pid_t keeper = getpid();
  const pid_t boxProcess = fork();
  if (boxProcess == 0) {
    ::close(alive);
    // Until the box's program takes it, the keeper's end must end it, hang-ups
    // ignored or not.
    signal(kKeeperGoneSignal, SIG_DFL);
    // A keeper that ended before the signal was asked for is seen here.
    if (prctl(PR_SET_PDEATHSIG, kKeeperGoneSignal) != 0 || getppid() != keeper) _exit(0);
    fRunBoxProgram(box, shown, mask);
  }
  if (boxProcess < 0) fTellNotStarted(shown);
  ::close(shown);
  for (;;) {
    char byte = 0;
    const ssize_t got = ::read(alive, &byte, 1);
    if (got == 0 || (got < 0 && errno != EINTR)) break;
  }
  // Never the group the keeper was born in: that is the program's caller's.
  if (boxProcess > 0) kill(getpgrp() == getpid() ? 0 : boxProcess, SIGKILL);
  _exit(0);
}

// The window system's box forks a helper of its own and waits for it without
// looking at signals, and the program's own state (its connection to the
// window system, its threads) is no place to show a box from a fork. So the
// box is shown by the program run afresh, under a keeper that ends them all
// when the program ends. Two pipes tie them to the program: the keeper sees
// the program's end on one, and the program sees the box's end on the other,
// whose write end only the keeper's group holds once the keeper has handed it
// on. Returns 0 once the box was closed, the stop signal that came first
// (the box then taken down), or -1 when no keeper or no box could be started.
// The keeper starts with the stop signals blocked, until it takes them as a
// plain program does.
int fShowBoxApart(const std::string& caption, const std::string& text, eStopHeard how) {
  sBoxProgram box;
  fPrepareBoxProgram(box, caption, text);
  int alive[2];
  int shown[2];
  if (::pipe2(alive, O_CLOEXEC) != 0) return -1;
  if (::pipe2(shown, O_CLOEXEC) != 0) {
    fClosePair(alive);
    return -1;
  }
  const sigset_t waited = fBoxStopSignals();
  sigset_t before;
  pthread_sigmask(SIG_BLOCK, &waited, &before);
  const pid_t keeper = fork();
  if (keeper == 0) {
    ::close(alive[1]);
    ::close(shown[0]);
    fKeepBox(alive[0], shown[1], before, box);
  }
  ::close(alive[0]);
  ::close(shown[1]);
  int stop = -1;
  if (how == eStopHeard::FromTheNote) pthread_sigmask(SIG_SETMASK, &before, nullptr);
  if (keeper > 0) {
    setpgid(keeper, keeper);  // whichever side runs first makes the group
    stop = fWaitForBoxOrStop(shown[0], how, waited);
    if (stop > 0) kill(-keeper, SIGKILL);
  }
  // The keeper ends once this end is closed; with SIGCHLD ignored the system
  // reaps it, and the wait returns when it has ended.
  ::close(alive[1]);
  ::close(shown[0]);
  if (keeper > 0) waitpid(keeper, nullptr, 0);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return stop;
}

std::mutex gProgramNameGuard;
std::string gProgramName;

// The box's title: the program's name, then the caption.
std::string fBoxTitle(const std::string& caption) {
  const std::lock_guard<std::mutex> lock(gProgramNameGuard);
  if (gProgramName.empty() || caption == gProgramName) return caption;
  if (caption.empty()) return gProgramName;
  return gProgramName + ": " + caption;
}

}  // namespace

void fNameBoxesAfter(const std::string& program) {
  const std::lock_guard<std::mutex> lock(gProgramNameGuard);
  gProgramName = program;
}

// Once a stop signal has come the program is on its way to its end, and a
// box would hold it there: what it says goes to standard error.
int fShowMessageBox(MT_WINDOW_HANDLE owner, const std::string& caption, const std::string& text) {
  if (fIsHeadless() || fStopHeard() != 0) {
    std::cerr << caption << ": " << text << std::endl;
    return 1;
  }
  const std::string title = fBoxTitle(caption);
  // A program that does not show the box it was run for shows it itself.
  if (std::getenv(kBoxCaptionVariable) != nullptr) return fShowBoxHere(owner, title, text);
  fHearStopSignals();
  // A stop that took the box down has been through the program's own handler.
  if (fShowBoxApart(title, text, eStopHeard::FromTheNote) < 0) return fShowBoxHere(owner, title, text);
  return 1;
}

int fShowClosingMessageBox(const std::string& caption, const std::string& text) {
  if (fIsHeadless()) return fShowMessageBox(nullptr, caption, text);
  const std::string title = fBoxTitle(caption);
  const int stop = fShowBoxApart(title, text, eStopHeard::InTheBoxsThread);
  if (stop < 0) return fShowBoxHere(nullptr, title, text);
  if (stop > 0) fEndBySignal(stop);
  return 1;
}

namespace {

// The window system's box runs in a helper of its own, which a signal to
// this process alone would leave on the screen: every process of the box's
// group goes, this one included.
void fTakeTheBoxDown(int) { kill(0, SIGKILL); }

}  // namespace

bool fShowRequestedBox() {
  const char* caption = std::getenv(kBoxCaptionVariable);
  const char* text = std::getenv(kBoxTextVariable);
  if (caption == nullptr || text == nullptr) return false;
  // Under its keeper, in the keeper's group: the stop signals take the box
  // down, the keeper's end (kKeeperGoneSignal) among them.
  if (getpgrp() != getpid()) {
    for (const int signal : kStopSignals) std::signal(signal, fTakeTheBoxDown);
  }
  const MC_BOX_TAGGER tagger(caption);
  fShowBoxHere(nullptr, caption, text);
  return true;
}

namespace {

void fHangUpAsTerminate(int) { raise(SIGTERM); }

void fLetTheWriteFail(int) {}

// A handler of the program's own for a signal still at its default.
void fCatchIfDefault(int signal, void (*handler)(int)) {
  struct sigaction current {};
  if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

}  // namespace

void fTakeHangUpAsTerminate() { fCatchIfDefault(SIGHUP, fHangUpAsTerminate); }

void fSurviveABrokenConnection() { fCatchIfDefault(SIGPIPE, fLetTheWriteFail); }

int fGetPlatform() { return 0; }

bool fHasExternalLoop() { return false; }

}  // namespace MRV
