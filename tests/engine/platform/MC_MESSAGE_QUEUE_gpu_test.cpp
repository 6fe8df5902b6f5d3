// The message queue with a real window on an X screen of the test's own
// (Xvfb), worked through the server's own input, so SDL keeps its own idea
// of the buttons and of the pointer's place as on a desktop.
#include "engine/platform/MC_MESSAGE_QUEUE.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "engine/platform/MC_INPUT.h"
#include "engine/platform/MC_WINDOW.h"
#include "engine/platform/MR_VIDEO.h"
#include "tests/support/XvfbScreen.h"

using namespace MRV;

namespace {

constexpr const char* kTitle = "Nonogram test";

// Pumps the window's messages until the condition holds; false after a minute.
bool fPumpUntil(MC_INPUT& input, MC_WINDOW& window, const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    fPumpMessages(&input, &window);
    if (condition()) return true;
    SDL_Delay(2);
  }
  return false;
}

SDL_Window* fNative(const MC_WINDOW& window) { return static_cast<SDL_Window*>(window.fGetHandle()); }

MS_POINT2I fSdlPlace() {
  MS_POINT2I at;
  SDL_GetMouseState(&at.x, &at.y);
  return at;
}

// A press held over the picture, the window taken off the screen, the
// button let go there and the window back: SDL missed the release and still
// holds the button.
int fMissARelease(XvfbScreen& screen, MC_INPUT& input, MC_WINDOW& window, unsigned long id) {
  SDL_Window* native = fNative(window);
  screen.fMovePointer(id, 640, 500);
  if (!fPumpUntil(input, window, [&] { return SDL_GetMouseFocus() == native; })) return 10;
  screen.fSetButton(1, true);
  if (!fPumpUntil(input, window, [] { return (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0; }))
    return 11;
  screen.fUnmap(id);
  if (!fPumpUntil(input, window, [&] { return (SDL_GetWindowFlags(native) & SDL_WINDOW_HIDDEN) != 0; }))
    return 12;
  screen.fSetButton(1, false);
  screen.fMap(id);
  if (!fPumpUntil(input, window, [&] { return (SDL_GetWindowFlags(native) & SDL_WINDOW_HIDDEN) == 0; }))
    return 13;
  return (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0 ? 0 : 14;
}

// The pointer put into a bar of the full-screen picture: SDL keeps its own
// place on the picture's edge; the game's pointer is there too, and stays
// there over the looks that follow.
int fIntoTheBar(XvfbScreen& screen, MC_INPUT& input, MC_WINDOW& window, unsigned long id, const MS_POINT2I& put,
                const MS_POINT2I& kept) {
  screen.fWarpPointer(id, put.x, put.y);
  if (!fPumpUntil(input, window, [&] { return fSdlPlace() == kept; })) return 20;
  const MS_POINT2I picture = window.fScreenToLogical(kept);
  for (int pump = 0; pump < 10; ++pump) {
    fPumpMessages(&input, &window);
    SDL_Delay(2);
  }
  if (input.fGetPointer() == picture) return 0;
  std::fprintf(stderr, "put at %d,%d: SDL keeps %d,%d, picture %d,%d; the game's pointer is at %d,%d\n", put.x,
               put.y, kept.x, kept.y, picture.x, picture.y, input.fGetPointer().x, input.fGetPointer().y);
  return 21;
}

// A full-screen window on the 1280 x 1024 screen shows the 1024 x 768
// picture 1.25 times as large between bars 32 pixels high above and below,
// and SDL keeps its pointer on the picture: a pointer in the top bar on the
// picture's top row, one in the bottom bar on its bottom row (the 991st).
int fOnAScreenOfItsOwn() {
  XvfbScreen screen;
  if (!screen.fProblem().empty()) {
    std::fprintf(stderr, "%s\n", screen.fProblem().c_str());
    return 1;
  }
  setenv("DISPLAY", screen.fDisplayName().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  if (!fInitVideo()) return 2;
  int code = 0;
  {
    MC_WINDOW window;
    mcWINDOW = &window;
    window.fSetStartMode(true, true);
    window.fCreate(kTitle);
    MC_INPUT input;
    unsigned long id = 0;
    if (!fPumpUntil(input, window, [&] { return (id = screen.fFindWindow(getpid(), kTitle)) != 0; })) code = 3;
    if (code == 0) code = fMissARelease(screen, input, window, id);
    if (code == 0) code = fIntoTheBar(screen, input, window, id, {640, 10}, {640, 32});
    if (code == 0) code = fIntoTheBar(screen, input, window, id, {700, 1015}, {700, 991});
    mcWINDOW = nullptr;
  }
  SDL_Quit();
  return code;
}

}  // namespace

// After a release SDL missed, the pointer device is asked every frame; its
// place is kept on the picture as SDL keeps its own, so the game's pointer
// does not go into a bar where SDL never takes it.
TEST(MessageQueueOnAScreen, AfterAMissedReleaseThePointerStaysOnThePictureWhereSdlKeepsIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(fOnAScreenOfItsOwn()), ::testing::ExitedWithCode(0), "");
}
