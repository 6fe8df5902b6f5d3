// The pointer device as the message queue reads it, with a real window on an
// X screen of the test's own (Xvfb) worked through the server's own input,
// so SDL keeps its own idea of the buttons and of the pointer's place as on
// a desktop, and another client takes the pointer as on a desktop.
#include "engine/platform/MC_MESSAGE_QUEUE.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "engine/platform/MC_INPUT.h"
#include "engine/platform/MC_WINDOW.h"
#include "engine/platform/MR_NATIVE_WINDOW.h"
#include "tests/engine/platform/WindowOnItsOwnScreen.h"
#include "tests/support/XvfbScreen.h"

using namespace MRV;

namespace {

using platform_screen::fPumpUntil;

constexpr const char* kTitle = "Nonogram test";

// What a case does with the window on the screen, its id there and the
// input it pumps into; the exit code says what went wrong (0 when nothing did).
using MT_PLAY = std::function<int(XvfbScreen&, MC_WINDOW&, unsigned long, MC_INPUT&)>;

// The window made (full screen or not) on a screen of its own, found there
// and played on.
int fOnAScreenOfItsOwn(bool fullScreen, const MT_PLAY& play) {
  return platform_screen::fWindowOnItsOwnScreen(
      fullScreen, kTitle, [&](XvfbScreen& screen, MC_WINDOW& window) {
        MC_INPUT input;
        unsigned long id = 0;
        if (!fPumpUntil(input, window, [&] { return (id = screen.fFindWindow(getpid(), kTitle)) != 0; }))
          return 3;
        return play(screen, window, id, input);
      });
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
int fMissARelease(XvfbScreen& screen, MC_WINDOW& window, unsigned long id, MC_INPUT& input) {
  SDL_Window* native = fNative(window);
  screen.fMovePointer(id, 640, 500);
  if (!fPumpUntil(input, window, [&] { return SDL_GetMouseFocus() == native; })) return 10;
  screen.fSetButton(1, true);
  if (!fPumpUntil(input, window,
                  [] { return (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0; }))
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
int fIntoTheBar(XvfbScreen& screen, MC_WINDOW& window, unsigned long id, MC_INPUT& input,
                const MS_POINT2I& put, const MS_POINT2I& kept) {
  screen.fWarpPointer(id, put.x, put.y);
  if (!fPumpUntil(input, window, [&] { return fSdlPlace() == kept; })) return 20;
  const MS_POINT2I picture = window.fScreenToLogical(kept);
  for (int pump = 0; pump < 10; ++pump) {
    fPumpMessages(&input, &window);
    SDL_Delay(2);
  }
  if (input.fGetPointer() == picture) return 0;
  std::fprintf(stderr, "put at %d,%d: SDL keeps %d,%d, picture %d,%d; the game's pointer is at %d,%d\n",
               put.x, put.y, kept.x, kept.y, picture.x, picture.y, input.fGetPointer().x,
               input.fGetPointer().y);
  return 21;
}

// What another client does, and who holds the pointer then.
struct sStep {
  const char* what;
  std::function<void(XvfbScreen&, unsigned long)> act;
  ePointerHolder holder;
};

ePointerHolder fAsked(const MC_WINDOW& window) {
  MS_X11_POINTER asked;
  fAskTheXServer(window.fGetHandle(), asked);
  return asked.holder;
}

// Each step is asked of the X server before the game's next pump (the
// events it made wait unread by SDL) and after it.
int fFollowSteps(XvfbScreen& screen, MC_WINDOW& window, unsigned long id, MC_INPUT& input) {
  const sStep steps[] = {
      {"the pointer over the window", [](XvfbScreen& s, unsigned long w) { s.fMovePointer(w, 200, 150); },
       ePointerHolder::NO_OTHER_CLIENT},
      {"the pointer taken by another client", [](XvfbScreen& s, unsigned long) { s.fTakePointer(); },
       ePointerHolder::ANOTHER_CLIENT},
      {"moved and pressed while taken",
       [](XvfbScreen& s, unsigned long w) {
         s.fMovePointer(w, 300, 200);
         s.fSetButton(1, true);
         s.fSetButton(1, false);
       },
       ePointerHolder::ANOTHER_CLIENT},
      {"given back", [](XvfbScreen& s, unsigned long) { s.fGivePointerBack(); },
       ePointerHolder::NO_OTHER_CLIENT},
      {"a press another client watches for",
       [](XvfbScreen& s, unsigned long) {
         s.fWatchPresses(true);
         s.fSetButton(1, true);
       },
       ePointerHolder::ANOTHER_CLIENTS_PRESS},
      {"the press handed on to the window", [](XvfbScreen& s, unsigned long) { s.fSettlePress(true); },
       ePointerHolder::NO_OTHER_CLIENT},
      {"let go over the window", [](XvfbScreen& s, unsigned long) { s.fSetButton(1, false); },
       ePointerHolder::NO_OTHER_CLIENT},
      {"the next press kept by that client",
       [](XvfbScreen& s, unsigned long) {
         s.fSetButton(1, true);
         s.fSettlePress(false);
       },
       ePointerHolder::ANOTHER_CLIENTS_PRESS},
      {"that press let go",
       [](XvfbScreen& s, unsigned long) {
         s.fSetButton(1, false);
         s.fWatchPresses(false);
       },
       ePointerHolder::NO_OTHER_CLIENT},
  };
  int code = 10;
  for (const sStep& step : steps) {
    step.act(screen, id);
    const ePointerHolder before = fAsked(window);
    fPumpMessages(&input, &window);
    const ePointerHolder after = fAsked(window);
    if (before != step.holder || after != step.holder) {
      std::fprintf(stderr, "%s: held by %d before the pump, %d after it; %d expected\n", step.what,
                   static_cast<int>(before), static_cast<int>(after), static_cast<int>(step.holder));
      return code;
    }
    ++code;
  }
  return 0;
}

}  // namespace

// After a release SDL missed, the pointer device is asked every frame; its
// place is kept on the picture as SDL keeps its own, so the game's pointer
// does not go into a bar where SDL never takes it. A full-screen window on
// the 1280 x 1024 screen shows the 1024 x 768 picture 1.25 times as large
// between bars 32 pixels high above and below: SDL keeps a pointer in the
// top bar on the picture's top row, one in the bottom bar on its bottom row
// (the 991st).
TEST(MessageQueueOnAScreen, AfterAMissedReleaseThePointerStaysOnThePictureWhereSdlKeepsIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto play = [](XvfbScreen& screen, MC_WINDOW& window, unsigned long id, MC_INPUT& input) {
    int code = fMissARelease(screen, window, id, input);
    if (code == 0) code = fIntoTheBar(screen, window, id, input, {640, 10}, {640, 32});
    if (code == 0) code = fIntoTheBar(screen, window, id, input, {700, 1015}, {700, 991});
    return code;
  };
  EXPECT_EXIT(std::_Exit(fOnAScreenOfItsOwn(true, play)), ::testing::ExitedWithCode(0), "");
}

// Another client's grab of the pointer shows in the window's crossing
// events, which SDL reads and drops: a grab taken over the window, and one
// a press over it set off, which its client hands on to the window or
// keeps. The answer the server gives is as of the events it sent before
// it, those SDL has not read yet included.
TEST(MessageQueueOnAScreen, AnotherClientsHoldOnThePointerIsFollowed) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(fOnAScreenOfItsOwn(false, fFollowSteps)), ::testing::ExitedWithCode(0), "");
}
