#pragma once

// The platform's window made on a real X screen of the test's own (Xvfb),
// in the test's own process (a death test's child: it sets the display and
// the video driver for the whole process), and pumped there.
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "engine/platform/MC_INPUT.h"
#include "engine/platform/MC_WINDOW.h"
#include "engine/platform/MR_VIDEO.h"
#include "tests/support/XvfbScreen.h"

namespace platform_screen {

// Pumps the window's messages until the condition holds; false after the
// deadline, long enough for a machine busy with builds.
inline bool fPumpUntil(MRV::MC_INPUT& input, MRV::MC_WINDOW& window, const std::function<bool()>& condition,
                       double seconds = 60.0) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    MRV::fPumpMessages(&input, &window);
    if (condition()) return true;
    SDL_Delay(2);
  }
  return false;
}

// What a case does with the window on the screen; the exit code says what
// went wrong (0 when nothing did, 1 and 2 are the screen's and the video's).
using MT_ON_THE_SCREEN = std::function<int(XvfbScreen&, MRV::MC_WINDOW&)>;

// The window made with the title (full screen at the desktop's resolution,
// or as a window) and shown on a screen of its own, then played on.
inline int fWindowOnItsOwnScreen(bool fullScreen, const char* title, const MT_ON_THE_SCREEN& play) {
  XvfbScreen screen;
  if (!screen.fProblem().empty()) {
    std::fprintf(stderr, "%s\n", screen.fProblem().c_str());
    return 1;
  }
  setenv("DISPLAY", screen.fDisplayName().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  if (!MRV::fInitVideo()) return 2;
  int code = 0;
  {
    MRV::MC_WINDOW window;
    MRV::mcWINDOW = &window;
    window.fSetStartMode(fullScreen, true);
    window.fCreate(title);
    code = play(screen, window);
    MRV::mcWINDOW = nullptr;
  }
  SDL_Quit();
  return code;
}

}  // namespace platform_screen
