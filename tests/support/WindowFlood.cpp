#include "tests/support/WindowFlood.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <thread>

#include "tests/support/WaitUntil.h"

namespace {

// Windows asked for between two looks at the stop: after each round the
// flood waits for the server to have made them, so its count is the
// server's, and a watcher that reads every window's making (the test's own
// screen) keeps up with it.
constexpr int kWindowsARound = 16;
// The pause after each round of a paced flood: at most 16,000 windows a second.
constexpr auto kPacedRound = std::chrono::milliseconds(1);
constexpr double kStart = 60.0;

enum eState { STARTING, FLOODING, NO_SCREEN };

}  // namespace

// What the test and the flood's process share.
struct WindowFlood::sShared {
  std::atomic<int> state{STARTING};
  std::atomic<bool> stop{false};
  std::atomic<long> made{0};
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
  shared.state.store(FLOODING);
  while (!shared.stop.load()) {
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

WindowFlood::WindowFlood(const std::string& display) {
  void* shared = mmap(nullptr, sizeof(sShared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) {
    mProblem = "no memory to share with the flood";
    return;
  }
  mShared = new (shared) sShared;
  const pid_t test = getpid();
  mPid = fork();
  if (mPid == 0) {
    // A test killed outright leaves no flood spinning behind it.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != test) _exit(1);
    fFlood(display, *mShared);
  }
  if (mPid < 0 || !fWaitUntil([this] { return mShared->state.load() != STARTING; }, kStart) ||
      mShared->state.load() != FLOODING) {
    mProblem = "the flood of windows did not start on " + display;
  }
}

WindowFlood::~WindowFlood() {
  fStop();
  if (mShared != nullptr) {
    mShared->~sShared();
    munmap(mShared, sizeof(sShared));
  }
}

long WindowFlood::fMade() const { return mShared != nullptr ? mShared->made.load() : 0; }

unsigned long WindowFlood::fIdBase() const { return mShared != nullptr ? mShared->idBase.load() : 0; }

unsigned long WindowFlood::fIdMask() const { return mShared != nullptr ? mShared->idMask.load() : 0; }

// A flood that cannot reach the server any more is waited for no longer.
void WindowFlood::fStop() {
  if (mPid <= 0) return;
  mShared->stop.store(true);
  if (!fWaitUntil([this] { return waitpid(mPid, nullptr, WNOHANG) == mPid; }, kStart)) {
    kill(mPid, SIGKILL);
    waitpid(mPid, nullptr, 0);
  }
  mPid = -1;
}
