// Who holds the pointer, as the game window's own X events tell it
// (MC_X11_WINDOW_EVENTS, asked through the window's native calls, whose
// header keeps Xlib's names out), on an X screen of the test's own (Xvfb)
// where another client takes the pointer.
#include "engine/platform/MR_NATIVE_WINDOW.h"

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
int fFollowSteps(XvfbScreen& screen, MC_WINDOW& window, unsigned long id) {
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
      {"given back", [](XvfbScreen& s, unsigned long) { s.fGivePointerBack(); }, ePointerHolder::NO_OTHER_CLIENT},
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
  MC_INPUT input;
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

int fOnAScreenOfItsOwn() {
  XvfbScreen screen;
  if (!screen.fProblem().empty()) {
    std::fprintf(stderr, "%s\n", screen.fProblem().c_str());
    return 1;
  }
  setenv("DISPLAY", screen.fDisplayName().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  if (!fInitVideo()) return 2;
  int code = 3;
  {
    MC_WINDOW window;
    mcWINDOW = &window;
    window.fCreate(kTitle);
    MC_INPUT input;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    unsigned long id = 0;
    while (id == 0 && std::chrono::steady_clock::now() < deadline) {
      fPumpMessages(&input, &window);
      id = screen.fFindWindow(getpid(), kTitle);
    }
    if (id != 0) code = fFollowSteps(screen, window, id);
    mcWINDOW = nullptr;
  }
  SDL_Quit();
  return code;
}

}  // namespace

// Another client's grab of the pointer shows in the window's crossing
// events, which SDL reads and drops: a grab taken over the window, and one
// a press over it set off, which its client hands on to the window or
// keeps. The answer the server gives is as of the events it sent before
// it, those SDL has not read yet included.
TEST(X11WindowEventsOnAScreen, AnotherClientsHoldOnThePointerIsFollowed) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(fOnAScreenOfItsOwn()), ::testing::ExitedWithCode(0), "");
}
