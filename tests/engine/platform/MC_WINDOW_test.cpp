/*
 * Tests for the window's letterbox arithmetic, placement, style flags, cursor count and message
 * procedure, then for a real created window. The unnamed-window tests build an MC_WINDOW,
 * overwrite the desktop size through fSetDesktop, and then call fSetDisplayMode, which reads that
 * size to derive scale, offset and clip. The fixture tests create a native SDL window, publish it
 * through the global mcWINDOW and clear the message queue, so each test sees only its own events.
 * With a 1024x768 logical screen, each mapping case follows from the scale min(desktopWidth/1024,
 * desktopHeight/768).
 */
#include "engine/platform/MC_WINDOW.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/MC_INPUT.h"
#include "engine/platform/MC_MESSAGE_QUEUE.h"
#include "engine/platform/MR_MESSAGES.h"
#include "engine/platform/MR_SYSTEM.h"
#include "support/CoreExpect.h"
#include "support/DelegateRecorder.h"
#include "support/SdlEventPush.h"

#include <ostream>
#include <vector>

using namespace MRV;

namespace MRV {

// GoogleTest finds this overload by argument-dependent lookup, so it must sit in MRV beside the
// type; failures then print bounds as width x height at left,top instead of raw bytes.
void PrintTo(const MS_DISPLAY_BOUNDS& bounds, std::ostream* out) {
  *out << bounds.width << "x" << bounds.height << " at " << bounds.left << "," << bounds.top;
}

}  // namespace MRV

namespace {

// Writes the globals that fSetDisplayMode reads for the desktop size. It has to run after the
// window is constructed and before the mode is set, or the real desktop size is used.
void fSetDesktop(int width, int height) {
  gDesktopWidth = width;
  gDesktopHeight = height;
}

// Worked example for 1920x1080: the scale is min(1.875, 1.40625) = 1.40625, the picture is 1440
// wide, and the offset is (1920-1440)/2 = 240. The clip's last two numbers are right and bottom:
// 240+1440 = 1680.
TEST(WindowLetterbox, FullScreenFitsTheLogicalScreenIntoTheDesktop) {
  const struct {
    int desktopWidth, desktopHeight;
    float scale;
    MS_VECTOR2 offset;
    MS_CLIP_RECT clip;
  } cases[] = {
      {1920, 1080, 1.40625f, {240.0f, 0.0f}, {true, 240, 0, 1680, 1080}},
      {1280, 1024, 1.25f, {0.0f, 32.0f}, {true, 0, 32, 1280, 992}},
      {800, 600, 0.78125f, {0.0f, 0.0f}, {true, 0, 0, 800, 600}},
      {1024, 768, 1.0f, {0.0f, 0.0f}, {false, 0, 0, 0, 0}},  // same size: clip put back
  };
  // A fresh window per case, so no earlier case's letterbox carries over.
  for (const auto& c : cases) {
    MC_WINDOW window;  // reads the real desktop; the case's size replaces it
    fSetDesktop(c.desktopWidth, c.desktopHeight);
    window.fSetDisplayMode(1024, 768, true, true);
    EXPECT_FLOAT_EQ(window.fGetLetterboxScale(), c.scale) << c.desktopWidth;
    EXPECT_FLOAT_EQ(window.fGetLetterboxOffset().x, c.offset.x) << c.desktopWidth;
    EXPECT_FLOAT_EQ(window.fGetLetterboxOffset().y, c.offset.y) << c.desktopWidth;
    EXPECT_EQ(window.fGetClipRect(), c.clip) << c.desktopWidth;
  }
}

// A window that starts full screen is made on the display whose size the
// desktop size is (the platform's first display, X11's primary monitor), at
// that display's corner: on a desktop of several monitors that corner is off
// the desktop's origin whenever a monitor lies left of or above it.
TEST(WindowPlace, FullScreenIsMadeAtTheCornerOfTheGamesDisplayAtTheDesktopSize) {
  // In every listed case the expected place is the first display's bounds. With no display, it
  // falls back to the origin at the desktop size.
  const struct {
    const char* layout;
    std::vector<MS_DISPLAY_BOUNDS> displays;
    MS_DISPLAY_BOUNDS place;
  } cases[] = {
      {"one monitor", {{0, 0, 1280, 1024}}, {0, 0, 1280, 1024}},
      {"another monitor to the right", {{0, 0, 1280, 1024}, {1280, 0, 1920, 1080}}, {0, 0, 1280, 1024}},
      {"another monitor to the left", {{1920, 0, 1280, 1024}, {0, 0, 1920, 1080}}, {1920, 0, 1280, 1024}},
      {"another monitor above", {{0, 1080, 1280, 1024}, {0, 0, 1920, 1080}}, {0, 1080, 1280, 1024}},
      {"no display known", {}, {0, 0, 1280, 1024}},
  };
  for (const auto& c : cases) EXPECT_EQ(fFullScreenPlace(c.displays, 1280, 1024), c.place) << c.layout;
}

// Going windowed keeps the fullscreen scale and only drops the clip; both calls report 0 because
// no native window exists.
TEST(WindowLetterbox, WindowedKeepsTheLetterboxAndFreesTheCursor) {
  MC_WINDOW window;
  fSetDesktop(1920, 1080);
  window.fSetDisplayMode(1024, 768, true, true);
  EXPECT_EQ(window.fUpdateLetterbox(), 0);  // no window to clip: the clip call fails
  window.fSetDisplayMode(1024, 768, false, true);
  EXPECT_EQ(window.fUpdateLetterbox(), 0);
  EXPECT_FLOAT_EQ(window.fGetLetterboxScale(), 1.40625f);  // windowed leaves scale and offset alone
  EXPECT_FALSE(window.fGetClipRect().active);
}

// Screen to client subtracts the offset and divides by the scale, truncating toward zero. For
// example, (381-240)/1.40625 = 100.3 gives 100, and (0-240)/1.40625 = -170.7 gives -170, not -171.
TEST(WindowLetterbox, ScreenPointsMapToLogicalPixels) {
  MC_WINDOW window;
  fSetDesktop(1920, 1080);
  const struct {
    bool fullscreen, desktopResolution;
    MS_POINT2I screen, client, logical;
  } cases[] = {
      {true, true, {381, 71}, {100, 50}, {100, 50}},
      {true, true, {240, 0}, {0, 0}, {0, 0}},
      {true, true, {1679, 1079}, {1023, 767}, {1023, 767}},
      {true, true, {0, 500}, {-170, 355}, {-170, 355}},  // in the side bar: off the logical screen
      {true, false, {381, 71}, {381, 71}, {100, 50}},
      {false, false, {381, 71}, {381, 71}, {381, 71}},
  };
  // One window is reused, so each case's fSetDisplayMode must fully reset whatever the previous
  // case left.
  for (const auto& c : cases) {
    window.fSetDisplayMode(1024, 768, c.fullscreen, c.desktopResolution);
    MS_POINT2I client;
    window.fScreenToClient(c.screen, client);
    EXPECT_EQ(client, c.client) << c.screen.x << "," << c.screen.y;
    EXPECT_EQ(window.fScreenToLogical(c.screen), c.logical) << c.screen.x << "," << c.screen.y;
  }
}

// The borders are read as top, left, bottom, right: 1024+5+4 = 1033 and 768+31+6 = 805. The
// position is half the desktop minus half the frame, each half an integer: 1033/2 = 516 and 805/2
// = 402.
TEST(WindowStyle, WindowedIsCentredWithWholeHalves) {
  MC_WINDOW window;
  fSetDesktop(1280, 1024);
  window.fSetBorders(31, 5, 6, 4);
  window.fSetDisplayMode(1024, 768, false, false);
  int outerWidth = 0;
  int outerHeight = 0;
  window.fGetOuterSize(1024, 768, outerWidth, outerHeight);
  EXPECT_EQ(outerWidth, 1033);
  EXPECT_EQ(outerHeight, 805);
  EXPECT_EQ(window.fGetPosition(), MS_POINT2I(640 - 516, 512 - 402));
}

// The frame is centred in the room the desktop gives windows (a work area
// off the screen's corner where a panel lies left of or above it); a frame
// too large for the room that way lies along the room's left or top edge,
// its title bar on the screen.
TEST(WindowStyle, TheFrameIsCentredInTheRoomAndItsTitleBarStaysOnTheScreen) {
  // The bounds are left, top, width and height. Centring takes the room's half minus the frame's
  // half: 400-394 = 6 for "a screen it fits". For "too tall", 384-394 = -10 is pulled up to the
  // room's top.
  const struct {
    const char* room;
    MS_DISPLAY_BOUNDS bounds;
    MS_POINT2I outer, place;
  } cases[] = {
      {"a screen it fits", {0, 0, 1280, 800}, {1026, 789}, {127, 6}},
      {"a work area with a panel on the left", {48, 0, 1318, 768}, {1026, 700}, {194, 34}},
      {"a work area with a panel at the top", {0, 32, 1366, 736}, {1034, 628}, {166, 86}},
      {"too tall", {0, 0, 1366, 768}, {1026, 789}, {170, 0}},
      {"too tall below a panel", {0, 32, 1366, 736}, {1026, 789}, {170, 32}},
      {"too wide and too tall", {0, 0, 800, 600}, {1026, 789}, {0, 0}},
      {"exactly its size", {0, 0, 1024, 768}, {1024, 768}, {0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(fFramePlace(c.bounds, c.outer), c.place) << c.room;
}

// The default windowed style has no thick frame or maximize box; the resizable and maximize
// setters add them.
TEST(WindowStyle, FlagsBuildTheWindowedStyle) {
  MC_WINDOW window;
  fSetDesktop(1280, 1024);
  window.fSetDisplayMode(1024, 768, false, false);
  EXPECT_EQ(window.fGetStyle(), WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
  window.fSetResizable(true);
  window.fSetMaximizeBox(true);
  EXPECT_EQ(window.fGetStyle(), WS_VISIBLE | WS_OVERLAPPEDWINDOW);
  window.fSetMinimizeBox(false);
  EXPECT_EQ(window.fGetStyle(), WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX);
  // Removing the caption also drops the thick frame, so the borders set next do not count toward
  // the outer size.
  window.fSetCaption(false);
  EXPECT_EQ(window.fGetStyle(), WS_VISIBLE | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
  // Without a frame the outer size is the client size.
  window.fSetBorders(30, 4, 4, 4);
  int outerWidth = 0;
  int outerHeight = 0;
  window.fGetOuterSize(1024, 768, outerWidth, outerHeight);
  EXPECT_EQ(outerWidth, 1024);
  EXPECT_EQ(outerHeight, 768);
  // Full screen takes the popup style and ignores the setters.
  window.fSetDisplayMode(1024, 768, true, true);
  window.fSetCaption(true);
  EXPECT_EQ(window.fGetStyle(), WS_POPUP);
}

// The count behaves like a counter: each hide subtracts one, each show adds one, and the cursor
// counts as shown at zero or above. The last step leaves -1, so SDL's cursor ends disabled.
TEST(WindowCursor, ShowAndHideMoveTheDisplayCountPastZero) {
  MC_WINDOW window;
  ASSERT_EQ(fGetCursorDisplayCount(), 0);
  window.fShowCursor(false);
  window.fShowCursor(false);
  EXPECT_EQ(fGetCursorDisplayCount(), -2);
  EXPECT_FALSE(window.fIsCursorShown());
  window.fShowCursor(true);
  EXPECT_EQ(fGetCursorDisplayCount(), 0);
  EXPECT_TRUE(window.fIsCursorShown());
  window.fShowCursor(true);
  EXPECT_EQ(fGetCursorDisplayCount(), 1);
  window.fShowCursor(false);
  EXPECT_EQ(fGetCursorDisplayCount(), -1);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
}

// Focus and visibility are the pump's to tell the game (once per going away
// and once per return, see PumpTest): the procedure passes them on.
TEST(WindowProcedure, OnlyCloseReachesADelegate) {
  DelegateRecorder recorder;
  const struct {
    int msg;
    uintptr_t wParam;
    const char* slot;  // null: nothing invoked
  } cases[] = {
      {WM_ACTIVATE, WA_INACTIVE, nullptr},
      {WM_ACTIVATE, WA_ACTIVE, nullptr},
      {WM_ACTIVATE, WA_CLICKACTIVE, nullptr},
      {WM_SETFOCUS, 0, nullptr},
      {WM_KILLFOCUS, 0, nullptr},
      {WM_SHOWWINDOW, 0, nullptr},
      {WM_CLOSE, 0, "close"},
      {WM_KEYDOWN, 65, nullptr},
      {WM_MOUSEMOVE, 0, nullptr},
  };
  for (const auto& c : cases) {
    // Cleared per case so a call can be tied to the message that made it.
    recorder.calls.clear();
    EXPECT_EQ(fWindowProc(nullptr, c.msg, c.wParam, 0), 0);
    if (c.slot == nullptr) {
      EXPECT_TRUE(recorder.calls.empty()) << c.msg << " " << c.wParam;
    } else {
      ASSERT_EQ(recorder.calls.size(), 1u) << c.msg << " " << c.wParam;
      EXPECT_EQ(recorder.calls[0].slot, c.slot);
      EXPECT_EQ(recorder.calls[0].argument, 0);
    }
  }
}

// SetUp publishes the window through mcWINDOW before creating it. It then empties the queue, so
// messages from creation do not reach the test.
class CreatedWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mcWINDOW = &window;
    window.fCreate("Nonogram test");
    ASSERT_NE(window.fGetHandle(), nullptr) << SDL_GetError();
    fGetMessageQueue().fClear();
  }
  // The window is a member destroyed with the fixture, so the global is cleared to not outlive it.
  void TearDown() override { mcWINDOW = nullptr; }

  MC_WINDOW window;
};

TEST_F(CreatedWindowTest, CreatesA1024By768WindowWithItsTitle) {
  SDL_Window* native = static_cast<SDL_Window*>(window.fGetHandle());
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(native, &width, &height);
  EXPECT_EQ(width, 1024);
  EXPECT_EQ(height, 768);
  EXPECT_EQ(window.fGetTitle(), "Nonogram test");
  EXPECT_NE(SDL_GetWindowFlags(native) & SDL_WINDOW_OPENGL, 0u);
  // A title with bytes beyond ASCII must come back byte for byte.
  window.fSetTitle("Nonogram \xc3\xa9");
  EXPECT_EQ(window.fGetTitle(), "Nonogram \xc3\xa9");
}

// The pushed SDL close event goes through the pump to the "close" delegate once. The window must
// still be found by its ID afterwards.
TEST_F(CreatedWindowTest, CloseButtonDoesNotDestroyTheWindow) {
  DelegateRecorder recorder;
  MC_INPUT input;
  const Uint32 windowId = SDL_GetWindowID(static_cast<SDL_Window*>(window.fGetHandle()));
  ASSERT_NO_FATAL_FAILURE(sdltest::fPushWindowEvent(SDL_WINDOWEVENT_CLOSE, windowId));
  fPumpMessages(&input, &window);
  EXPECT_EQ(recorder.fCount("close"), 1);
  EXPECT_EQ(SDL_GetWindowFromID(windowId), window.fGetHandle());
}

// SDL's mouse rect is x, y, width, height, so the 1680 right edge of the clip rect appears here as
// width 1440. fSetDisplayMode reports 1 once a real window is clipped.
TEST_F(CreatedWindowTest, FullScreenTakesTheDesktopAndClipsThePointerToThePicture) {
  SDL_Window* native = static_cast<SDL_Window*>(window.fGetHandle());
  fSetDesktop(1920, 1080);
  EXPECT_EQ(window.fSetDisplayMode(1024, 768, true, true), 1);
  EXPECT_EQ(SDL_GetWindowFlags(native) & SDL_WINDOW_FULLSCREEN_DESKTOP, SDL_WINDOW_FULLSCREEN_DESKTOP);
  const SDL_Rect* clip = SDL_GetWindowMouseRect(native);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->x, 240);
  EXPECT_EQ(clip->y, 0);
  EXPECT_EQ(clip->w, 1440);
  EXPECT_EQ(clip->h, 1080);
  // Going windowed drops the fullscreen flag and the mouse rect and puts back the 1024x768 client
  // size.
  window.fSetDisplayMode(1024, 768, false, true);
  EXPECT_EQ(SDL_GetWindowFlags(native) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  EXPECT_EQ(SDL_GetWindowMouseRect(native), nullptr);
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(native, &width, &height);
  EXPECT_EQ(width, 1024);
  EXPECT_EQ(height, 768);
}

// Because screen to client truncates, the reverse mapping must pick the screen pixel that
// truncates back. Logical 100 lands at 240+140.6 = 380.6: pixel 381 maps back to 100, while 380
// would give 99.
TEST(WindowLetterbox, ClientToScreenFindsThePixelThatMapsBack) {
  MC_WINDOW window;
  const struct {
    bool fullscreen;
    int desktopWidth, desktopHeight;
  } cases[] = {{true, 1920, 1080}, {true, 1280, 1024}, {true, 1024, 768}, {false, 1920, 1080}};
  // One window serves every case, so each mode change must replace the previous case's scale and
  // offset.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fullscreen << " " << c.desktopWidth << "x" << c.desktopHeight);
    fSetDesktop(c.desktopWidth, c.desktopHeight);
    window.fSetDisplayMode(1024, 768, c.fullscreen, true);
    for (const MS_POINT2I logical :
         {MS_POINT2I(0, 0), MS_POINT2I(100, 50), MS_POINT2I(517, 383), MS_POINT2I(1023, 767)}) {
      MS_POINT2I back;
      window.fScreenToClient(window.fClientToScreen(logical), back);
      EXPECT_EQ(back, logical);
    }
  }
}

// A created window starts shown, and fHide sets SDL's hidden flag on the same native window.
TEST_F(CreatedWindowTest, HideHidesTheWindow) {
  SDL_Window* native = static_cast<SDL_Window*>(window.fGetHandle());
  EXPECT_NE(SDL_GetWindowFlags(native) & SDL_WINDOW_SHOWN, 0u);
  window.fHide();
  EXPECT_NE(SDL_GetWindowFlags(native) & SDL_WINDOW_HIDDEN, 0u);
}

}  // namespace
