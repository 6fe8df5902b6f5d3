#include "engine/platform/MR_SYSTEM.h"

#include <SDL2/SDL.h>
#include <malloc.h>
#include <pthread.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "engine/platform/MC_MESSAGE_QUEUE.h"
#include "engine/platform/MR_VIDEO.h"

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
  if (fInitVideo() && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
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
  std::string target = path;
  char program[] = "xdg-open";
  char* argv[] = {program, target.data(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, program, nullptr, nullptr, argv, environ) != 0) {
    return false;
  }
  // The opener runs on its own; collect its exit so it leaves no zombie.
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
  return true;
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

int fShowMessageBox(MT_WINDOW_HANDLE owner, const std::string& caption, const std::string& text) {
  if (!fIsHeadless() && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(),
                                                 static_cast<SDL_Window*>(owner)) == 0) {
    return 1;
  }
  std::cerr << caption << ": " << text << std::endl;
  return 1;
}

namespace {

// The signals that end the program while its closing box is up.
sigset_t fClosingBoxSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&signals, signal);
  return signals;
}

void fClosePair(int pipe[2]) {
  ::close(pipe[0]);
  ::close(pipe[1]);
}

// 0 once nothing holds the write end of the box's pipe any more (the box and
// its helper have ended), else the waited signal that came first. The pipe
// is watched rather than the box's process, since a program that ignores
// SIGCHLD is never told of its children's end.
int fWaitForBoxOrStop(int shown, const sigset_t& waited) {
  const int signals = ::signalfd(-1, &waited, SFD_CLOEXEC);
  pollfd watched[2] = {{shown, POLLIN, 0}, {signals, POLLIN, 0}};
  int stop = 0;
  while (stop == 0) {
    if (::poll(watched, signals >= 0 ? 2 : 1, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    signalfd_siginfo info{};
    if (watched[1].revents != 0 && ::read(signals, &info, sizeof info) == sizeof info) {
      stop = static_cast<int>(info.ssi_signo);
    } else if (watched[0].revents != 0) {
      char byte = 0;
      if (::read(shown, &byte, 1) <= 0) break;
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

// The keeper of the box, leader of a process group of its own: it starts the
// box's process, hands it the write end of `shown`, and waits for the
// program's end, the end of file on `alive` (the program alone holds its
// write end), to take down its whole group, the box and the helper included.
// A box whose process cannot be made is shown by the keeper itself.
[[noreturn]] void fKeepBox(int alive, int shown, const sigset_t& mask, const std::string& caption,
                           const std::string& text) {
  setpgid(0, 0);
  const pid_t box = fork();
  if (box == 0) {
    ::close(alive);
    pthread_sigmask(SIG_SETMASK, &mask, nullptr);
    // The window system's box waits for a helper of its own.
    signal(SIGCHLD, SIG_DFL);
    fShowMessageBox(nullptr, caption, text);
    _exit(0);
  }
  if (box < 0) {
    fShowMessageBox(nullptr, caption, text);
    _exit(0);
  }
  ::close(shown);
  for (;;) {
    char byte = 0;
    const ssize_t got = ::read(alive, &byte, 1);
    if (got == 0 || (got < 0 && errno != EINTR)) break;
  }
  // Never the group the keeper was born in: that is the program's caller's.
  kill(getpgrp() == getpid() ? 0 : box, SIGKILL);
  _exit(0);
}

}  // namespace

// The window system's box forks a helper of its own and waits for it without
// looking at signals, so the box is shown from processes of their own: a
// keeper, which ends them all when the program ends, and the box's process
// under it. Two pipes tie them to the program: the keeper sees the program's
// end on one, and the program sees the box's end on the other, whose write
// end only the keeper's group holds once the keeper has handed it on.
int fShowClosingMessageBox(const std::string& caption, const std::string& text) {
  if (fIsHeadless()) return fShowMessageBox(nullptr, caption, text);
  int alive[2];
  int shown[2];
  if (::pipe2(alive, O_CLOEXEC) != 0) return fShowMessageBox(nullptr, caption, text);
  if (::pipe2(shown, O_CLOEXEC) != 0) {
    fClosePair(alive);
    return fShowMessageBox(nullptr, caption, text);
  }
  const sigset_t waited = fClosingBoxSignals();
  sigset_t before;
  pthread_sigmask(SIG_BLOCK, &waited, &before);
  const pid_t keeper = fork();
  if (keeper == 0) {
    ::close(alive[1]);
    ::close(shown[0]);
    fKeepBox(alive[0], shown[1], before, caption, text);
  }
  ::close(alive[0]);
  ::close(shown[1]);
  int stop = 0;
  if (keeper > 0) {
    setpgid(keeper, keeper);  // whichever side runs first makes the group
    stop = fWaitForBoxOrStop(shown[0], waited);
    if (stop != 0) kill(-keeper, SIGKILL);
  }
  // The keeper ends once this end is closed; with SIGCHLD ignored the system
  // reaps it, and the wait returns when it has ended.
  ::close(alive[1]);
  ::close(shown[0]);
  if (keeper > 0) waitpid(keeper, nullptr, 0);
  if (stop != 0) fEndBySignal(stop);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return keeper > 0 ? 1 : fShowMessageBox(nullptr, caption, text);
}

int fGetPlatform() { return 0; }

bool fHasExternalLoop() { return false; }

}  // namespace MRV
