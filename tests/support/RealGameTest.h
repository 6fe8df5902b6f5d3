#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/MS_POINT2I.h"
#include "engine/core/MS_TRANSFORM3.h"
#include "tests/support/GameStartFolder.h"

namespace MRV_GF {
class G_WINDOW_MANAGER;
}

// The name a table of the ways a window goes away (see
// RealGameTest::fGoAwayAndBack) gives the case of one of them.
const char* fWayAwayName(int windowEvent);

// The frame of a run that sent the card the most draws and copies, and the
// windows on screen then.
struct BusiestFrame {
  long draws = 0;
  std::string shown;
};

// A game started in this process, case after case: before a start the
// engine's service as constructed, in the current folder (the start folder);
// at the case's end the game ended as a run of the program ends, its exit
// handler when it has not run, then the engine released. A fixture that
// starts the game holds one for the case, after its start folder.
class GameInThisProcess {
 public:
  GameInThisProcess();
  ~GameInThisProcess();
  GameInThisProcess(const GameInThisProcess&) = delete;
  GameInThisProcess& operator=(const GameInThisProcess&) = delete;
};

// The whole game in this process on the offscreen driver and the null sound
// backend, played through SDL's event queue as a player's mouse and keyboard
// would: a start folder of the test's own holding a copy of the game's data,
// the per-user folder below it, and a clock that moves only when the frame loop
// waits, so every pass runs one update step whatever the machine's speed.
class RealGameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the game: its first pass shows the loading screen.
  void fLaunch();
  // Starts the game and runs it until the title screen takes input.
  void fStart();
  // Frames until loading has handed over to the game; false after two
  // minutes of wall time.
  static bool fRunUntilLoaded();
  // Closes the window and runs the exit handler, as the player closing it.
  void fClose();
  std::filesystem::path fUserFolder() const;
  // Runs a whole session in a forked copy of this process, whose engine
  // services start and end with it; the child's exit status (0 when none of
  // its checks failed). The copy starts its graphics afresh only when this
  // process never drew: a case that forks runs in fInFreshProgram.
  int fRunInChild(const std::function<void()>& session);
  // Runs the case's body, and then its TearDown, in a new run of this test
  // program that runs only this case, and fails the case when the body's
  // checks failed there: a process that has drawn hands the copies it forks a
  // graphics library that cannot start again, so a case that forks (see
  // fRunInChild) starts from a process that never drew, whatever cases ran
  // before it in this one.
  void fInFreshProgram(const std::function<void()>& body);
  // The checks of this case that failed, on standard error.
  static void fTellFailures();

  static MRV_GF::G_WINDOW_MANAGER* fWindows();
  // One pass of the game's loop (it draws a frame when one is due and the
  // picture changed); the pass's result. Every pass a test runs goes through
  // here, so the busiest frame of the whole run is known.
  static int fPass();
  // The most draws and copies one frame sent the card since the last
  // forgetting, and what was on screen then.
  static const BusiestFrame& fBusiestFrame();
  static void fForgetBusiestFrame();
  static inline BusiestFrame mBusiest;
  // Frames until the condition holds; false after the budget.
  static bool fRunUntil(const std::function<bool()>& until, int budget = 300);
  // The game's passes until the condition holds, for what comes in its own
  // time (an X server's input, a window manager's answer): the deadline is
  // in seconds, not passes.
  static bool fPassUntil(const std::function<bool()>& condition, double seconds = 120.0);
  static void fRunFrames(int count);
  // The game's own seconds (the update steps the frames ran) until the
  // condition holds, tested before each frame; -1 after the budget.
  static float fSecondsUntil(const std::function<bool()>& until, int budget = 3000);
  // Frames until that many of the game's seconds have passed.
  static void fRunSeconds(float seconds);
  // The window is shown, done opening, and no curtain or other window is on the move.
  static bool fIsIdleOn(const char* name);
  // No window is opening or closing and no curtain is up.
  static bool fNothingMoves();
  static void fSettleOn(const char* name, int budget = 300);
  static std::string fShownNames();

  static void fDeliver();
  static MRV::MS_POINT2I fWindowPoint(int x, int y);
  // The pointer moved to a logical point; a button pressed or released there.
  static void fMoveTo(int x, int y);
  static void fPressButton(bool down, int button, int x, int y);
  // A left (or right) click at a logical point, as the player's mouse gives it.
  static void fClickAt(int x, int y, int button = 1);
  // A press at one point, moves to another and the release there.
  static void fDrag(int fromX, int fromY, int toX, int toY, int button = 1);
  static MRV::MS_VECTOR2 fControlCentre(const char* window, int id);
  // Clicks the middle of a control of a shown window.
  static void fClickControl(const char* window, int id);
  // Clicks the middle of a tile of a list (its transform, or its GUI's).
  static void fClickTile(const MRV::MS_TRANSFORM3& tile);
  // A key pressed and released; the text it types, if any, comes with the press.
  static void fPressKey(int scancode, const char* text = nullptr);
  // The window goes out of the player's reach the way the window system says
  // it (SDL_WINDOWEVENT_FOCUS_LOST, _HIDDEN or _MINIMIZED, and nothing else),
  // then comes back the matching way (the focus gained, shown, restored).
  static void fGoAwayAndBack(int windowEvent);
  // The game's window loses the focus and gets it back, as the engine tells
  // the game through its delegates: losing it saves; getting it back
  // changes nothing of the save.
  static void fLoseAndRegainFocus();
  // Types plain ASCII letters and digits, key by key.
  static void fType(const std::string& text);

  // Draws the next frame and saves what it shows as <folder>/<name>.png in the
  // build folder, for review.
  static void fShot(const std::string& name, const std::string& folder = "screens");

  std::unique_ptr<GameStartFolder> start;
  std::filesystem::path folder;  // the start folder's root
  std::unique_ptr<GameInThisProcess> run;
  bool started = false;
};
