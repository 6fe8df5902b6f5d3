// What the libraries the game loads get from the window system once the
// game's window is gone, on a real X screen of the test's own (Xvfb).
#include "engine/platform/MR_DISPLAY_LOSS.h"

// GoogleTest first: Xlib's headers define names it uses.
#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

#include "tests/support/XvfbScreen.h"

namespace {

int fQuiet(Display*, XErrorEvent*) { return 0; }

// The software GL asks a window's size through the XGetGeometry the dynamic
// linker gives it, and reads the answer without looking at the result: of a
// window that is gone the answer is an empty window, whatever its variables
// held before, never the leftovers it could spend minutes clearing.
TEST(DisplayLoss, TheSizeOfAWindowThatIsGoneIsAnEmptyWindow) {
  XvfbScreen screen;
  ASSERT_EQ(screen.fProblem(), "");
  Display* display = XOpenDisplay(screen.fDisplayName().c_str());
  ASSERT_NE(display, nullptr);
  const Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 300, 200, 0, 0, 0);
  XDestroyWindow(display, gone);
  XSync(display, False);
  const XErrorHandler before = XSetErrorHandler(fQuiet);
  using MT_QUERY = Status (*)(Display*, Drawable, Window*, int*, int*, unsigned int*, unsigned int*,
                              unsigned int*, unsigned int*);
  const auto query = reinterpret_cast<MT_QUERY>(dlsym(RTLD_DEFAULT, "XGetGeometry"));
  ASSERT_NE(query, nullptr);
  Window root = 77;
  int x = 77;
  int y = 77;
  unsigned int width = 1u << 30;
  unsigned int height = 1u << 30;
  unsigned int border = 77;
  unsigned int depth = 77;
  EXPECT_EQ(query(display, gone, &root, &x, &y, &width, &height, &border, &depth), 0);
  EXPECT_EQ(width, 0u);
  EXPECT_EQ(height, 0u);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  XSetErrorHandler(before);
  XCloseDisplay(display);
}

}  // namespace
