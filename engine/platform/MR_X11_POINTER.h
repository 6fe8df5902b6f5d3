#pragma once

#include <cstdint>

namespace MRV {

// The pointer as the X server has it at this moment, seen from one window.
struct MS_X11_POINTER {
  uint32_t buttons = 0;     // the left, middle and right buttons down, as SDL's button masks
  bool sameScreen = false;  // on the window's screen; the place is the window's pixel then
  int x = 0;
  int y = 0;
};

// Asks the X server itself where the pointer is and which buttons are down,
// for a window of SDL's x11 driver: one round trip. SDL's own global answer
// on X11 comes from a cache that only raw input refreshes, so a pointer
// moved by other input (a warp, a remote desktop's server, a test's fake
// input) leaves it stale; this answer is always fresh. False for a window of
// another driver.
bool fAskTheXServer(void* sdlWindow, MS_X11_POINTER& out);

}  // namespace MRV
