#include "tests/support/WindowFlood.h"

#include <gtest/gtest.h>
#include <linux/futex.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <thread>
#include <vector>

#include "tests/support/WaitUntil.h"
#include "tests/support/XvfbScreen.h"

namespace {

// Windows asked for between two looks at the stop and at the screen's
// reading: after each round the flood waits for the server to have made
// them, so its count is the server's.
constexpr int kWindowsARound = 16;
// The pause after each round of a paced flood: at most 16,000 windows a second.
constexpr auto kPacedRound = std::chrono::milliseconds(1);
constexpr double kStart = 60.0;

// CONNECTED: the flood's windows' ids are known; it waits for the screen
// to leave them out (GO) before it makes any.
enum eState : std::uint32_t { STARTING, CONNECTED, GO, NO_SCREEN };

// The two processes wait for each other on words of the memory they share;
// the flood looks at its stop again at least this often.
constexpr timespec kLookAgain{0, 50'000'000};

void fWaitWhile(std::atomic<std::uint32_t>& word, std::uint32_t value) {
  syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAIT, value, &kLookAgain, nullptr, 0);
}

void fWakeAll(std::atomic<std::uint32_t>& word) {
  syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

}  // namespace

// What the test and the flood's process share.
struct WindowFlood::sShared {
  std::atomic<std::uint32_t> state{STARTING};
  std::atomic<bool> stop{false};
  std::atomic<long> made{0};
  // The flood's windows whose making the test's screen has read, modulo 2^32.
  std::atomic<std::uint32_t> taken{0};
  // The flood has waited for the screen's reading at least once.
  std::atomic<bool> heldBack{false};
  std::atomic<unsigned long> idBase{0};
  std::atomic<unsigned long> idMask{0};
};

void WindowFlood::fFlood(const std::string& display, sShared& shared) {
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  if (xcb_connection_has_error(connection)) {
    shared.state.store(NO_SCREEN);
    _exit(1);
  }
  const xcb_setup_t* setup = xcb_get_setup(connection);
  shared.idBase.store(setup->resource_id_base);
  shared.idMask.store(setup->resource_id_mask);
  const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
  shared.state.store(CONNECTED);
  fWakeAll(shared.state);
  while (!shared.stop.load() && shared.state.load() != GO) fWaitWhile(shared.state, CONNECTED);
  while (!shared.stop.load()) {
    const std::uint32_t taken = shared.taken.load();
    if (static_cast<std::uint32_t>(shared.made.load()) - taken > kAhead - kWindowsARound) {
      shared.heldBack.store(true);
      fWaitWhile(shared.taken, taken);
      continue;
    }
    for (int i = 0; i < kWindowsARound; ++i) {
      const xcb_window_t window = xcb_generate_id(connection);
      xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                        XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
      xcb_destroy_window(connection, window);
    }
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    if (xcb_connection_has_error(connection)) break;
    shared.made.fetch_add(kWindowsARound);
    if (kPaced) std::this_thread::sleep_for(kPacedRound);
  }
  xcb_disconnect(connection);
  _exit(0);
}

WindowFlood::WindowFlood(XvfbScreen& screen) : mScreen(screen) {
  const std::string display = screen.fDisplayName();
  void* memory = mmap(nullptr, sizeof(sShared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) {
    mProblem = "no memory to share with the flood";
    return;
  }
  mShared = new (memory) sShared;
  const pid_t test = getpid();
  mPid = fork();
  if (mPid == 0) {
    // A test killed outright leaves no flood spinning behind it.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != test) _exit(1);
    fFlood(display, *mShared);
  }
  if (mPid < 0 || !fWaitUntil([this] { return mShared->state.load() != STARTING; }, kStart) ||
      mShared->state.load() != CONNECTED) {
    mProblem = "the flood of windows did not start on " + display;
    return;
  }
  mScreen.fLeaveOut(mShared->idBase.load(), mShared->idMask.load(),
                    [this](long taken) { fNoteTaken(taken); });
  mLeftOut = true;
  mShared->state.store(GO);
  fWakeAll(mShared->state);
  // Nothing reads the screen meanwhile: the flood goes as far ahead as it
  // may, and waits there.
  if (!fWaitUntil([this] { return mShared->heldBack.load() || !fKeepsPace(); }, kStart) || !fKeepsPace())
    mProblem = "the flood of windows never waited for the screen to read them";
}

// The screen goes on leaving the flood's windows out (some may still be
// queued for it), without telling the flood any more.
WindowFlood::~WindowFlood() {
  fStop();
  if (mLeftOut) mScreen.fLeaveOut(mShared->idBase.load(), mShared->idMask.load());
  if (mShared != nullptr) {
    mShared->~sShared();
    munmap(mShared, sizeof(sShared));
  }
}

long WindowFlood::fMade() const { return mShared != nullptr ? mShared->made.load() : 0; }

bool WindowFlood::fAwaitMore(long windows, double seconds) {
  const long from = fMade();
  return mScreen.fWaitFor(
             [&](const std::vector<XvfbScreen::sWindow>&) {
               return !fKeepsPace() || fMade() >= from + windows;
             },
             seconds) &&
         fKeepsPace();
}

void WindowFlood::fNoteTaken(long taken) {
  mTaken = taken;
  mShared->taken.store(static_cast<std::uint32_t>(taken));
  fWakeAll(mShared->taken);
  fKeepsPace();
}

// A flood further ahead of the screen's reading than it may get (its pacing
// gone) would fill the screen's reader, and the test's memory, faster than
// the test reads: it is stopped at once and the test fails.
bool WindowFlood::fKeepsPace() {
  if (mRanAhead) return false;
  const long ahead = fMade() - mTaken;
  if (ahead <= kAhead) return true;
  mRanAhead = true;
  mShared->stop.store(true);
  fWakeAll(mShared->state);
  ADD_FAILURE() << "the flood of windows got " << ahead
                << " windows ahead of what the screen had read of them"
                << " (at most " << kAhead << "): it does not wait for the screen";
  return false;
}

// A flood that cannot reach the server any more is waited for no longer.
void WindowFlood::fStop() {
  if (mPid <= 0) return;
  mShared->stop.store(true);
  fWakeAll(mShared->state);
  fWakeAll(mShared->taken);
  if (!fWaitUntil([this] { return waitpid(mPid, nullptr, WNOHANG) == mPid; }, kStart)) {
    kill(mPid, SIGKILL);
    waitpid(mPid, nullptr, 0);
  }
  mPid = -1;
}
