// The box's tagger on a real X screen of the test's own (Xvfb), while
// another program there makes windows as fast as the server takes them, or
// while nothing else happens there, and on a stand-in server whose flood of
// windows never lets up.
#include "engine/platform/MC_BOX_TAGGER.h"

// GoogleTest first: Xlib's headers define names it uses.
#include <gtest/gtest.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/MR_VIDEO.h"
#include "tests/support/EndlessFloodScreen.h"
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
// What "at once" allows on a busy machine: far longer than a pass's work.
constexpr auto kAtOnce = std::chrono::seconds(1);
constexpr double kDeadline = 120.0;

// The class as the tagger names it, as a window list reads it (WM_CLASS:
// the name and the class, each ending in a 0 byte).
const std::string kNamed = kClass + '\0' + kClass + '\0';

// Ends the tagger on another thread while the other program goes on making
// windows; false when it was not over within kAtOnce. `waiting` is done
// while it waits; `letUp` ends the other program's flood, after which even a
// tagger that did not see its stop ends, once it has read it all.
bool fEndsAmidTheFlood(std::unique_ptr<MC_BOX_TAGGER>& tagger, const std::function<void()>& waiting,
                       const std::function<void()>& letUp) {
  std::future<void> ended = std::async(std::launch::async, [&] { tagger.reset(); });
  const auto deadline = std::chrono::steady_clock::now() + kAtOnce;
  bool over = false;
  while (!over && std::chrono::steady_clock::now() < deadline) {
    waiting();
    over = ended.wait_for(std::chrono::milliseconds(10)) == std::future_status::ready;
  }
  letUp();
  ended.wait();
  return over;
}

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

// Titles the window as SDL titles its box, once the window is made.
void fGiveTheBoxsTitle(Display* program, Window box) {
  XChangeProperty(program, box, XInternAtom(program, "_NET_WM_NAME", False),
                  XInternAtom(program, "UTF8_STRING", False), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(kTitle),
                  static_cast<int>(std::string(kTitle).size()));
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
    flood = std::make_unique<WindowFlood>(*screen);
    ASSERT_EQ(flood->fProblem(), "");
    boxProgram = XOpenDisplay(screen->fDisplayName().c_str());
    ASSERT_NE(boxProgram, nullptr);
  }

  void TearDown() override {
    if (flood) flood->fStop();
    if (boxProgram != nullptr) XCloseDisplay(boxProgram);
  }

  // Until the other program has made that many more windows; the screen
  // takes its events meanwhile.
  bool fBurst(long windows) { return flood->fAwaitMore(windows, kDeadline); }

  // A window titled as the box, made as SDL makes its box: the title is
  // given once the window is made, then it is shown.
  unsigned long fShowBox() {
    const Window root = DefaultRootWindow(boxProgram);
    const Window box = XCreateSimpleWindow(boxProgram, root, 100, 100, 300, 120, 0, 0, 0);
    fGiveTheBoxsTitle(boxProgram, box);
    XMapWindow(boxProgram, box);
    XFlush(boxProgram);
    return box;
  }

  bool fTagged(unsigned long box) {
    return screen->fWaitFor(
        [&](const std::vector<XvfbScreen::sWindow>& windows) {
          return std::any_of(windows.begin(), windows.end(), [&](const XvfbScreen::sWindow& w) {
            return w.id == box && w.windowClass == kNamed;
          });
        },
        kDeadline);
  }

  bool fEndsPromptly(std::unique_ptr<MC_BOX_TAGGER>& tagger) {
    return fEndsAmidTheFlood(
        tagger, [&] { screen->fWindows(); }, [&] { flood->fStop(); });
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
// connections are closed, so no other program's window is queued for it) and
// ends at once, and the program's own Xlib error handler was in force
// throughout: the tagger's errors (windows gone between two looks) never
// reached it.
TEST_F(BoxTagger, ABoxMadeAmidABurstIsTaggedThenTheTaggerLetsGoOfTheScreenAndLeavesTheErrorHandler) {
  const XErrorHandler before = XSetErrorHandler(fCountError);
  const int sockets = fSockets();
  auto tagger = std::make_unique<MC_BOX_TAGGER>(kTitle);
  EXPECT_EQ(fSockets(), sockets + 2) << "the tagger has connections of its own";
  EXPECT_EQ(fHandlerInForce(), fCountError) << "the tagger set a handler for the whole process";
  ASSERT_TRUE(fBurst(kBurst));
  const unsigned long box = fShowBox();
  EXPECT_TRUE(fTagged(box)) << "the box was never given the class";
  EXPECT_TRUE(screen->fWaitFor([&](const std::vector<XvfbScreen::sWindow>&) { return fSockets() == sockets; },
                               kDeadline))
      << "the tagger kept its connections to the screen";
  ASSERT_TRUE(fBurst(kBurst));
  EXPECT_TRUE(fEndsPromptly(tagger)) << "the tagger's end waited for the other program's windows";
  EXPECT_EQ(fHandlerInForce(), fCountError) << "the program's error handler was not put back";
  EXPECT_EQ(gErrorsSeen.load(), 0) << "the tagger's errors reached the program's handler";
  XSetErrorHandler(before);
}

// On a screen whose flood of windows never lets up, the tagger never catches
// up with the other program, and every answer it asked for on the
// connection that hears of the windows would wait behind them for ever: all
// the same it ends within a second of its stop, and a box made first is
// found and tagged within a second, after which the tagger lets go of the
// screen at once. A pass takes a bounded part of the flood before it looks
// at the windows made, over a connection that hears of nothing else, and the
// stop is seen between any two of the flood's events.
TEST(BoxTaggerBehindAnEndlessFlood, EndsAtOnceAndTagsABoxThatCameFirst) {
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv(kClassVariable, kClass.c_str(), 1);
  for (const std::string& title : {std::string(), std::string(kTitle)}) {
    const std::string what = title.empty() ? "no box" : "a box first";
    EndlessFloodScreen endless(title);
    ASSERT_EQ(endless.fProblem(), "");
    setenv("DISPLAY", endless.fDisplayName().c_str(), 1);
    const auto made = std::chrono::steady_clock::now();
    auto tagger = std::make_unique<MC_BOX_TAGGER>(kTitle);
    if (!title.empty()) {
      EXPECT_TRUE(fWaitUntil([&] { return endless.fBoxClass() == kNamed; }, kDeadline))
          << what << ": the box was never given the class";
      const auto tagged = std::chrono::steady_clock::now();
      const std::chrono::duration<double> found = tagged - made;
      EXPECT_LT(found, kAtOnce) << what << ": the box was tagged " << found.count()
                                << " s after the tagger came";
      EXPECT_TRUE(fWaitUntil([&] { return endless.fConnections() == 0; }, kDeadline))
          << what << ": the tagger kept its connections to the screen";
      const std::chrono::duration<double> letGo = std::chrono::steady_clock::now() - tagged;
      EXPECT_LT(letGo, kAtOnce) << what << ": the tagger let go of the screen " << letGo.count()
                                << " s after the tag";
    }
    EXPECT_TRUE(fEndsAmidTheFlood(
        tagger, [] {}, [&] { endless.fStopFlooding(); }))
        << what << ": the tagger's end waited for the other program's windows";
  }
}

// On a screen where nothing else happens, a box that gets its title only
// after the tagger has looked at it untitled is tagged at once: the title's
// change is all the tagger hears of it, and no other event comes to wake it.
// The tagger's look is seen from outside: it asks to hear of the window's
// changes, which nobody else here does.
TEST(BoxTaggerOnAQuietScreen, TagsABoxTitledAfterItsFirstLookAtOnce) {
  XvfbScreen screen;
  ASSERT_EQ(screen.fProblem(), "");
  setenv("DISPLAY", screen.fDisplayName().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv(kClassVariable, kClass.c_str(), 1);
  const std::unique_ptr<Display, int (*)(Display*)> boxProgram(XOpenDisplay(screen.fDisplayName().c_str()),
                                                               XCloseDisplay);
  ASSERT_NE(boxProgram, nullptr);
  const MC_BOX_TAGGER tagger(kTitle);
  const Window box =
      XCreateSimpleWindow(boxProgram.get(), DefaultRootWindow(boxProgram.get()), 100, 100, 300, 120, 0, 0, 0);
  XSync(boxProgram.get(), False);
  ASSERT_TRUE(fWaitUntil(
      [&] {
        XWindowAttributes attributes;
        return XGetWindowAttributes(boxProgram.get(), box, &attributes) != 0 &&
               (attributes.all_event_masks & PropertyChangeMask) != 0;
      },
      kDeadline))
      << "the tagger never looked at the window";
  fGiveTheBoxsTitle(boxProgram.get(), box);
  XFlush(boxProgram.get());
  const auto titled = std::chrono::steady_clock::now();
  EXPECT_TRUE(fWaitUntil(
      [&] {
        XClassHint named{};
        const bool any = XGetClassHint(boxProgram.get(), box, &named) != 0;
        const bool ours = any && kClass == named.res_name && kClass == named.res_class;
        if (any) {
          XFree(named.res_name);
          XFree(named.res_class);
        }
        return ours;
      },
      kDeadline))
      << "the box was never given the class";
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - titled;
  EXPECT_LT(took, kAtOnce) << "the box was tagged " << took.count() << " s after its title";
}
