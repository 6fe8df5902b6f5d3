// The game's window on a real X screen of the test's own (Xvfb), where the
// platform moves the player's pointer as a desktop does.
#include "engine/platform/MC_WINDOW.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/MC_INPUT.h"
#include "engine/platform/MC_MESSAGE_QUEUE.h"
#include "engine/platform/MR_VIDEO.h"
#include "tests/support/ServiceTestFiles.h"
#include "tests/engine/platform/WindowOnItsOwnScreen.h"
#include "tests/support/XvfbScreen.h"

using namespace MRV;

namespace {

using platform_screen::fPumpUntil;

MS_POINT2I fPlatformPointer() {
  MS_POINT2I at;
  SDL_GetMouseState(&at.x, &at.y);
  return at;
}

// The pointer rests at a place of the picture while the display switches to
// full screen, back and to full screen again; the exit code names the first
// switch after which it stood elsewhere (0 when none did).
int fSwitchUnderARestingPointer(MC_WINDOW& window) {
  SDL_Window* native = static_cast<SDL_Window*>(window.fGetHandle());
  if (native == nullptr) return 3;
  MC_INPUT input;
  const MS_POINT2I place(100, 300);
  SDL_WarpMouseInWindow(native, place.x, place.y);
  if (!fPumpUntil(input, window,
                  [&] { return input.fGetPointer() == place && SDL_GetMouseFocus() == native; }))
    return 4;
  // 1280 x 1024 shows the picture 1.25 times as large, 32 pixels down.
  const struct {
    bool fullscreen;
    MS_POINT2I windowPixel;
  } switches[] = {{true, {125, 407}}, {false, {100, 300}}, {true, {125, 407}}};
  int code = 10;
  for (const auto& to : switches) {
    window.fSetDisplayMode(1024, 768, to.fullscreen, true);
    if (!fPumpUntil(input, window,
                    [&] { return fPlatformPointer() == to.windowPixel && input.fGetPointer() == place; })) {
      const MS_POINT2I at = fPlatformPointer();
      std::fprintf(stderr, "after the switch to %s the pointer stands at window (%d, %d), picture (%d, %d)\n",
                   to.fullscreen ? "full screen" : "a window", at.x, at.y, input.fGetPointer().x,
                   input.fGetPointer().y);
      return code;
    }
    ++code;
  }
  return 0;
}

int fOnAScreenOfItsOwn() {
  return platform_screen::fWindowOnItsOwnScreen(false, "Nonogram test", [](XvfbScreen&, MC_WINDOW& window) {
    return fSwitchUnderARestingPointer(window);
  });
}

// Another client sizes the full-screen window after the start, as a window
// manager or a change of the screen's layout does; at each size the
// letterbox, the cursor clip and the pointer's mapping follow it, through
// the path the game takes: the window system's event, then the X server
// asked. The exit code names the first size they did not follow (0 when
// none).
int fFollowSizesGivenByAnotherClient(XvfbScreen& screen, MC_WINDOW& window) {
  const unsigned long id = screen.fFindWindow(getpid(), "Nonogram test");
  if (id == 0) return 3;
  MC_INPUT input;
  const struct {
    XvfbScreen::sPlace place;
    float scale;
    MS_VECTOR2 offset;
    MS_CLIP_RECT clip;
    MS_POINT2I pixel, logical;
  } sizes[] = {
      {{0, 0, 1920, 1080}, 1.40625f, {240.0f, 0.0f}, {true, 240, 0, 1680, 1080}, {381, 71}, {100, 50}},
      {{0, 0, 1024, 768}, 1.0f, {0.0f, 0.0f}, {false, 0, 0, 0, 0}, {100, 50}, {100, 50}},
      {{0, 0, 1280, 1024}, 1.25f, {0.0f, 32.0f}, {true, 0, 32, 1280, 992}, {640, 512}, {512, 384}},
  };
  int code = 10;
  for (const auto& size : sizes) {
    screen.fMoveResize(id, size.place);
    const MS_POINT2I client(size.place.width, size.place.height);
    const bool followed = fPumpUntil(input, window, [&] {
      window.fFollowTheWindowSize();
      return window.fGetClientSize() == client;
    });
    const bool fitted = followed && std::abs(window.fGetLetterboxScale() - size.scale) < 1e-4f &&
                        std::abs(window.fGetLetterboxOffset().x - size.offset.x) < 1e-3f &&
                        std::abs(window.fGetLetterboxOffset().y - size.offset.y) < 1e-3f &&
                        window.fGetClipRect() == size.clip;
    screen.fMovePointer(id, size.pixel.x, size.pixel.y);
    if (!fitted || !fPumpUntil(input, window, [&] { return input.fGetPointer() == size.logical; })) {
      std::fprintf(stderr,
                   "at %dx%d the window is taken for %dx%d, scale %g, offset %g,%g; the pixel %d,%d for the "
                   "picture's %d,%d\n",
                   client.x, client.y, window.fGetClientSize().x, window.fGetClientSize().y,
                   window.fGetLetterboxScale(), window.fGetLetterboxOffset().x,
                   window.fGetLetterboxOffset().y, size.pixel.x, size.pixel.y, input.fGetPointer().x,
                   input.fGetPointer().y);
      return code;
    }
    ++code;
  }
  return 0;
}

// The test's screen, which a full-screen window covers.
const XvfbScreen::sPlace kWholeScreen{0, 0, 1280, 1024};

// Every place the window (and the frame a window manager put it in) had on
// the screen from its making until it shows full screen; false, with the
// places said on stderr, when any was another.
bool fOnlyEverWholeScreen(XvfbScreen& screen, const std::string& title) {
  std::vector<XvfbScreen::sWindow> windows;
  const auto made = [&] {
    return std::find_if(windows.begin(), windows.end(),
                        [&](const XvfbScreen::sWindow& w) { return w.title == title; });
  };
  const bool covered = screen.fWaitFor(
      [&](const std::vector<XvfbScreen::sWindow>& seen) {
        windows = seen;
        return made() != windows.end() && made()->viewable && !made()->placesShown.empty() &&
               made()->placesShown.back() == kWholeScreen;
      },
      60.0);
  bool whole = covered;
  for (const XvfbScreen::sWindow& window : windows) {
    for (const XvfbScreen::sPlace& place : window.placesShown) {
      std::fprintf(stderr, "window %lx was on the screen at %dx%d at %d,%d\n", window.id, place.width,
                   place.height, place.left, place.top);
      whole = whole && place == kWholeScreen;
    }
  }
  return whole;
}

// A window made to start full screen, shown once the screen has seen it
// made, under the window manager (none when null); the exit code says what
// went wrong (0 when nothing did).
int fStartFullScreen(const XvfbScreen::eWindowManager* windowManager) {
  XvfbScreen screen;
  if (!screen.fProblem().empty()) {
    std::fprintf(stderr, "%s\n", screen.fProblem().c_str());
    return 1;
  }
  const std::filesystem::path folder = fMakeServiceTestFolder("nonogram-window-manager");
  if (windowManager != nullptr && !screen.fStartWindowManager(folder, *windowManager).empty()) return 2;
  setenv("DISPLAY", screen.fDisplayName().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  if (!fInitVideo()) return 3;
  MC_WINDOW window;
  window.fSetStartMode(true, true);
  screen.fMark();
  window.fCreateHidden("Nonogram test");
  if (!screen.fWaitFor(
          [](const std::vector<XvfbScreen::sWindow>& seen) {
            return std::any_of(seen.begin(), seen.end(),
                               [](const XvfbScreen::sWindow& w) { return w.title == "Nonogram test"; });
          },
          60.0))
    return 4;
  window.fShow();
  return fOnlyEverWholeScreen(screen, "Nonogram test") ? 0 : 5;
}

}  // namespace

// A full-screen window that another client sizes after the start (as a
// window manager or a change of the screen's monitors does) is drawn and
// pointed at for the size it gets: the letterbox, the cursor clip and the
// pointer's mapping follow every change the window system tells of.
TEST(WindowOnAScreen, FullScreenFollowsTheSizeTheWindowIsGivenAfterTheStart) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(platform_screen::fWindowOnItsOwnScreen(true, "Nonogram test",
                                                                fFollowSizesGivenByAnotherClient)),
              ::testing::ExitedWithCode(0), "");
}

// A window made to start full screen comes on the screen full screen: from
// its making it is never anywhere but over the whole screen, under a window
// manager (JWM, and Openbox, which frames a window as it first maps it) and
// without one (where full screen is the window's own size and place alone).
TEST(WindowOnAScreen, AWindowMadeFullScreenIsNeverOnTheScreenAsAWindow) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const XvfbScreen::eWindowManager jwm = XvfbScreen::eWindowManager::Jwm;
  const XvfbScreen::eWindowManager openbox = XvfbScreen::eWindowManager::Openbox;
  const struct {
    const char* name;
    const XvfbScreen::eWindowManager* windowManager;
  } rows[] = {{"under JWM", &jwm}, {"under Openbox", &openbox}, {"without a window manager", nullptr}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EXIT(std::_Exit(fStartFullScreen(row.windowManager)), ::testing::ExitedWithCode(0), "");
  }
}

// The player's pointer rests over a place of the picture when the display
// switches: after the switch, either way, it stands over the same place of
// the picture, not at the same window pixel where the platform puts it back
// (another place of the picture, or in full screen on a wide desktop the
// picture's edge). The window runs in a program of its own on the x11 driver.
TEST(WindowOnAScreen, SwitchingFullScreenLeavesThePointerOverTheSamePlaceOfThePicture) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(fOnAScreenOfItsOwn()), ::testing::ExitedWithCode(0), "");
}
