// The box's tagger on a real X screen of the test's own (Xvfb), while
// another program there makes windows as fast as the server takes them.
#include "engine/platform/MC_BOX_TAGGER.h"

// GoogleTest first: Xlib's headers define names it uses.
#include <gtest/gtest.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/MR_VIDEO.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/WindowFlood.h"
#include "tests/support/XvfbScreen.h"

using namespace MRV;

namespace {

constexpr const char* kTitle = "Pixel Cross: Warning";
// The class the tagger names, as SDL names the game window's.
constexpr const char* kClassVariable = "SDL_VIDEO_X11_WMCLASS";
const std::string kClass = "PixelCrossTest";
// Windows the other program makes between two steps of a test: enough to
// keep a watcher that looks at each of them busy for a while.
constexpr long kBurst = 20000;
// Far longer than one event's work on a busy machine.
constexpr auto kStopSeen = std::chrono::seconds(10);
constexpr double kDeadline = 120.0;

// The sockets this process holds: its connections to the X server among them.
int fSockets() {
  int sockets = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(entry.path(), error);
    if (!error && target.string().rfind("socket:", 0) == 0) ++sockets;
  }
  return sockets;
}

// Errors that reach the process-wide handler.
std::atomic<int> gErrorsSeen{0};
int fCountError(Display*, XErrorEvent*) {
  gErrorsSeen.fetch_add(1);
  return 0;
}

// The handler in force now.
XErrorHandler fHandlerInForce() {
  const XErrorHandler current = XSetErrorHandler(fCountError);
  XSetErrorHandler(current);
  return current;
}

class BoxTagger : public ::testing::Test {
 protected:
  void SetUp() override {
    screen = std::make_unique<XvfbScreen>();
    ASSERT_EQ(screen->fProblem(), "");
    setenv("DISPLAY", screen->fDisplayName().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv(kClassVariable, kClass.c_str(), 1);
    ASSERT_EQ(fGetVideoDriverName(), "x11");
    flood = std::make_unique<WindowFlood>(screen->fDisplayName());
    ASSERT_EQ(flood->fProblem(), "");
    screen->fLeaveOut(flood->fIdBase(), flood->fIdMask());
    boxProgram = XOpenDisplay(screen->fDisplayName().c_str());
    ASSERT_NE(boxProgram, nullptr);
  }

  void TearDown() override {
    if (flood) flood->fStop();
    if (boxProgram != nullptr) XCloseDisplay(boxProgram);
  }

  // Until the other program has made that many more windows; the screen
  // takes its events meanwhile.
  bool fBurst(long windows) {
    const long from = flood->fMade();
    return screen->fWaitFor(
        [&](const std::vector<XvfbScreen::sWindow>&) { return flood->fMade() >= from + windows; }, kDeadline);
  }

  // A window titled as the box, made as SDL makes its box: the title is
  // given once the window is made, then it is shown.
  unsigned long fShowBox() {
    const Window root = DefaultRootWindow(boxProgram);
    const Window box = XCreateSimpleWindow(boxProgram, root, 100, 100, 300, 120, 0, 0, 0);
    XChangeProperty(boxProgram, box, XInternAtom(boxProgram, "_NET_WM_NAME", False),
                    XInternAtom(boxProgram, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(kTitle),
                    static_cast<int>(std::string(kTitle).size()));
    XMapWindow(boxProgram, box);
    XFlush(boxProgram);
    return box;
  }

  bool fTagged(unsigned long box) {
    const std::string named = kClass + '\0' + kClass + '\0';
    return screen->fWaitFor(
        [&](const std::vector<XvfbScreen::sWindow>& windows) {
          return std::any_of(windows.begin(), windows.end(), [&](const XvfbScreen::sWindow& w) {
            return w.id == box && w.windowClass == named;
          });
        },
        kDeadline);
  }

  // Ends the tagger while the other program goes on making windows; false
  // when it was not over by the time a stop takes.
  bool fEndsPromptly(std::unique_ptr<MC_BOX_TAGGER>& tagger) {
    std::future<void> ended = std::async(std::launch::async, [&] { tagger.reset(); });
    const auto deadline = std::chrono::steady_clock::now() + kStopSeen;
    bool over = false;
    while (!over && std::chrono::steady_clock::now() < deadline) {
      screen->fWindows();
      over = ended.wait_for(std::chrono::milliseconds(10)) == std::future_status::ready;
    }
    flood->fStop();  // a tagger that did not see the stop ends once it has caught up
    ended.wait();
    return over;
  }

  std::unique_ptr<XvfbScreen> screen;
  std::unique_ptr<WindowFlood> flood;
  Display* boxProgram = nullptr;
};

}  // namespace

// However fast another program makes windows, a tagger whose box never came
// sees its stop at once: it never waits for the other program's windows.
TEST_F(BoxTagger, TheStopIsSeenWhileAnotherProgramFloodsTheScreen) {
  auto tagger = std::make_unique<MC_BOX_TAGGER>(kTitle);
  ASSERT_TRUE(fBurst(kBurst));
  EXPECT_TRUE(fEndsPromptly(tagger)) << "the tagger saw its stop only once the other program stopped";
}

// A box made in the middle of another program's burst of windows is found
// and tagged. From then on the tagger holds nothing of the screen (its
// connection is closed, so no other program's window is queued for it) and
// ends at once, and the program's own Xlib error handler was in force
// throughout: the tagger's errors (windows gone between two looks) never
// reached it.
TEST_F(BoxTagger, ABoxMadeAmidABurstIsTaggedThenTheTaggerLetsGoOfTheScreenAndLeavesTheErrorHandler) {
  const XErrorHandler before = XSetErrorHandler(fCountError);
  const int sockets = fSockets();
  auto tagger = std::make_unique<MC_BOX_TAGGER>(kTitle);
  EXPECT_EQ(fSockets(), sockets + 1) << "the tagger has a connection of its own";
  EXPECT_EQ(fHandlerInForce(), fCountError) << "the tagger set a handler for the whole process";
  ASSERT_TRUE(fBurst(kBurst));
  const unsigned long box = fShowBox();
  EXPECT_TRUE(fTagged(box)) << "the box was never given the class";
  EXPECT_TRUE(screen->fWaitFor([&](const std::vector<XvfbScreen::sWindow>&) { return fSockets() == sockets; },
                               kDeadline))
      << "the tagger kept its connection to the screen";
  ASSERT_TRUE(fBurst(kBurst));
  EXPECT_TRUE(fEndsPromptly(tagger)) << "the tagger's end waited for the other program's windows";
  EXPECT_EQ(fHandlerInForce(), fCountError) << "the program's error handler was not put back";
  EXPECT_EQ(gErrorsSeen.load(), 0) << "the tagger's errors reached the program's handler";
  XSetErrorHandler(before);
}
