// The whole game on a real X screen of the test's own (Xvfb), worked through
// the server's own input as a player's hand works it, so SDL keeps its own
// idea of the buttons as it does on a desktop: a press held when the window
// goes off the screen (minimised) or loses the focus, let go while it is
// away, then the window back and the first click, slide or stroke there.
// Pictures of the screens are saved for review in the build folder
// ("screens/").
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/gui/MC_GUI_CHECKBOX5.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/gui/MC_GUI_SIMPLE_SLIDER.h"
#include "engine/platform/MC_INPUT.h"
#include "engine/platform/MC_WINDOW.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "game/app/PZ_LEVEL_PROGRESS.h"
#include "game/app/PZ_PACK_PROGRESS.h"
#include "game/app/PZ_PLAYER.h"
#include "game/play/PZ_ELEMENT.h"
#include "game/play/PZ_GAMEPLAY.h"
#include "game/screens/PZ_WINDOW_GAME_MENU.h"
#include "game/screens/PZ_WINDOW_OPTIONS.h"
#include "game/screens/PZ_WINDOW_PACK.h"
#include "game/screens/gPackItem.h"
#include "tests/support/RealGamePlay.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/XvfbScreen.h"

using namespace MRV;

namespace {

using eWindowManager = XvfbScreen::eWindowManager;

// What the held press works on: a stroke along a row of the first level (a
// fill stroke with the left button, a cross stroke with the right one), the
// music thumb of Options dragged, Options' pointer check box, or the first
// tile of the pack list.
enum class eHeld { BOARD_STROKE, CROSS_STROKE, MUSIC_THUMB, CHECK_BOX, PACK_TILE };

struct sAwayAndBack {
  const char* name;
  eHeld held;
  bool unmapped;      // the window goes off the screen; otherwise it stays and only the focus goes
  bool focusBack;     // the focus comes back with the window, as a window manager gives it
  bool releasedAway;  // the button goes up while the window is away; otherwise once it is back
};

// Releases that reached SDL's queue, counted as SDL takes them in.
int gReleasesTaken = 0;
int fCountRelease(void*, SDL_Event* event) {
  if (event->type == SDL_MOUSEBUTTONUP) ++gReleasesTaken;
  return 1;
}

void PrintTo(const sAwayAndBack& row, std::ostream* out) { *out << row.name; }

// The game played on the test's own X screen by a hand working the server's
// input: a press held, the window sent away, the button let go while it is
// away, and the window back.
class HandOnAnXScreen : public RealGamePlayTest {
 protected:
  static SDL_Window* fNative() { return static_cast<SDL_Window*>(mcWINDOW->fGetHandle()); }
  static bool fHasFlag(Uint32 flag) { return (SDL_GetWindowFlags(fNative()) & flag) != 0; }

  // The hand moves the pointer to a point of the picture; the game has seen it get there.
  void fMoveHand(const MS_POINT2I& to) {
    mScreen->fMovePointer(mWindow, to.x, to.y);
    ASSERT_TRUE(fPassUntil([to] { return mcINPUT->fGetPointer() == to; }))
        << "the pointer never reached " << to.x << ", " << to.y;
  }
  // The button let go (after a press, a whole click) where the hand is,
  // handed on to the game.
  void fRelease(bool afterAPress, int button = 1) {
    const int taken = gReleasesTaken;
    if (afterAPress) mScreen->fSetButton(button, true);
    mScreen->fSetButton(button, false);
    ASSERT_TRUE(fPassUntil([taken] { return gReleasesTaken > taken; })) << "the release never reached SDL";
    fDeliver();
  }
  // The button pressed where the hand is; whether the game took the press
  // (SDL drops it after a release it missed, so the game has it only from
  // its own look at the pointer device).
  bool fPressTaken(int button) {
    mScreen->fSetButton(button, true);
    return fPassUntil([] { return mcINPUT->fHoldsAMouseButton(); }, 10.0);
  }
  // A press at one point slid onto another and let go there; the hand moves
  // on once the game has the press, as a hand takes frames to slide.
  void fSlide(const MS_POINT2I& from, const MS_POINT2I& to, int button = 1) {
    ASSERT_NO_FATAL_FAILURE(fMoveHand(from));
    EXPECT_TRUE(fPressTaken(button)) << "the press at " << from.x << ", " << from.y
                                     << " never reached the game";
    ASSERT_NO_FATAL_FAILURE(fMoveHand(to));
    ASSERT_NO_FATAL_FAILURE(fRelease(false, button));
  }

  static MC_GUI_OBJECT* fOptionsControl(int id) {
    const MRV_GF::G_WINDOW* options = fWindows()->fFind("Options");
    return options != nullptr ? options->fGetGuiRoot()->fFindById(id) : nullptr;
  }
  static MC_GUI_SIMPLE_SLIDER* fMusic() {
    return dynamic_cast<MC_GUI_SIMPLE_SLIDER*>(fOptionsControl(game::PZ_WINDOW_OPTIONS::ID_MUSIC));
  }
  static MC_GUI_CHECKBOX5* fCursorBox() {
    return dynamic_cast<MC_GUI_CHECKBOX5*>(fOptionsControl(game::PZ_WINDOW_OPTIONS::ID_CURSOR));
  }
  static MS_POINT2I fCentre(const char* window, int id) {
    const MS_VECTOR2 at = fControlCentre(window, id);
    return {static_cast<int>(at.x), static_cast<int>(at.y)};
  }
  // The point of the music track for a value.
  static MS_POINT2I fMusicAt(float value) {
    const MS_POINT2I centre = fCentre("Options", game::PZ_WINDOW_OPTIONS::ID_MUSIC);
    return MS_POINT2I(
        static_cast<int>(static_cast<float>(centre.x) + fMusic()->fGetTravel() * (value - 0.5f)), centre.y);
  }
  static game::gPackItem* fFirstPackTile() {
    const auto* packs = dynamic_cast<game::PZ_WINDOW_PACK*>(fWindows()->fFind("Packs"));
    return packs != nullptr ? static_cast<game::gPackItem*>(packs->fGetPages()->fGetItem(0)) : nullptr;
  }
  static MS_POINT2I fFirstPackTileCentre() {
    const MS_TRANSFORM3 world = fFirstPackTile()->fGetTransform()->fGetWorld();
    return {static_cast<int>(world.position.x), static_cast<int>(world.position.y)};
  }
  static MS_POINT2I fCellCentre(int row, int column) {
    const MS_VECTOR2 at = fCellPoint(row, column);
    return {static_cast<int>(at.x), static_cast<int>(at.y)};
  }
  static bool fOnTheBoard(eHeld held) { return held == eHeld::BOARD_STROKE || held == eHeld::CROSS_STROKE; }
  // The X button of the held press: a cross stroke is the right button's.
  static int fHeldButton(eHeld held) { return held == eHeld::CROSS_STROKE ? 3 : 1; }

  // The screen of the held press, a player Ann past the tutorial on it.
  static void fReach(eHeld held) {
    game::PZ_PLAYER* ann = fNewPlayer(L"Ann", true, 0, 1);
    ASSERT_NE(ann, nullptr);
    if (fOnTheBoard(held)) {
      fManager()->fCloseTitleScreen();
      ASSERT_TRUE(fManager()->fStartLevel(ann->fFindPack(0)->fGetLevel(0)->fGetId(), 0));
      ASSERT_NO_FATAL_FAILURE(fSettleOnBoard());
      ASSERT_TRUE(fScene()->fGetControls().fIsFillTool()) << "the right button does not cross";
    } else if (held == eHeld::PACK_TILE) {
      fManager()->fCloseTitleScreen();
      fManager()->fOpenPacksScreen();
      ASSERT_NO_FATAL_FAILURE(fSettleOn("Packs"));
    } else {
      fManager()->fOpenOptions();
      ASSERT_NO_FATAL_FAILURE(fSettleOn("Options"));
    }
  }
  // Where the hand goes with the button down, from the press on.
  static std::vector<MS_POINT2I> fHeldPath(eHeld held) {
    switch (held) {
      case eHeld::BOARD_STROKE:
      case eHeld::CROSS_STROKE:
        return {fCellCentre(1, 0), fCellCentre(1, 1), fCellCentre(1, 2)};
      case eHeld::MUSIC_THUMB:
        return {fMusicAt(fMusic()->fGetValue()), fMusicAt(0.5f), fMusicAt(0.25f)};
      case eHeld::CHECK_BOX:
        return {fCentre("Options", game::PZ_WINDOW_OPTIONS::ID_CURSOR)};
      case eHeld::PACK_TILE:
        return {fFirstPackTileCentre()};
    }
    return {};
  }
  static bool fHolds(eHeld held) {
    switch (held) {
      case eHeld::BOARD_STROKE:
      case eHeld::CROSS_STROKE:
        return fScene()->fIsDragging();
      case eHeld::MUSIC_THUMB:
        return fMusic()->fIsDragging();
      case eHeld::CHECK_BOX:
        return fCursorBox()->fIsPressed();
      case eHeld::PACK_TILE:
        return mcINPUT->fHoldsAMouseButton();
    }
    return false;
  }
  // Back, the window the first click goes to has settled: the pause menu
  // over the level, the pack list, or Options.
  static const char* fClickedWindow(eHeld held) {
    if (fOnTheBoard(held)) return "GP_Menu";
    return held == eHeld::PACK_TILE ? "Packs" : "Options";
  }
  // The click that follows on a level (a stroke's screen) goes to Resume,
  // on Options to the pointer check box; what it does has happened once the
  // level resumed, or the box turned.
  static MS_POINT2I fClickTarget(eHeld held) {
    return held == eHeld::BOARD_STROKE ? fCentre("GP_Menu", game::PZ_WINDOW_GAME_MENU::ID_RESUME)
                                       : fCentre("Options", game::PZ_WINDOW_OPTIONS::ID_CURSOR);
  }
  static bool fActed(eHeld held, bool tickedBefore) {
    if (held == eHeld::BOARD_STROKE) return !fWindows()->fIsShown("GP_Menu") && !fScene()->mPaused;
    return fCursorBox()->fIsChecked() != tickedBefore;
  }

  // The game on the test's own screen, the hand's releases counted, and the
  // screen of the held press reached.
  void fStartOnScreen(eHeld held) {
    setenv("DISPLAY", mScreen->fDisplayName().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    ASSERT_NO_FATAL_FAILURE(fStart());
    mWindow = mScreen->fFindWindow(getpid(), mcWINDOW->fGetTitle());
    ASSERT_NE(mWindow, 0u) << "the game's window is not on the screen";
    SDL_AddEventWatch(fCountRelease, nullptr);
    ASSERT_NO_FATAL_FAILURE(fReach(held));
  }
  // The press taken and held along its path, then the window away: off the
  // screen, or only the focus gone. The game has heard of it.
  void fHoldThenGoAway(eHeld held, bool unmapped) {
    const std::vector<MS_POINT2I> path = fHeldPath(held);
    ASSERT_NO_FATAL_FAILURE(fMoveHand(path.front()));
    mScreen->fSetButton(fHeldButton(held), true);
    for (const MS_POINT2I& at : path) ASSERT_NO_FATAL_FAILURE(fMoveHand(at));
    ASSERT_TRUE(fPassUntil([held] { return fHolds(held); })) << "the press was not taken";
    if (unmapped) {
      mScreen->fUnmap(mWindow);
    } else {
      mScreen->fFocus(0);
    }
    ASSERT_TRUE(fPassUntil([unmapped] {
      return !fHasFlag(SDL_WINDOW_INPUT_FOCUS) && (!unmapped || fHasFlag(SDL_WINDOW_HIDDEN));
    })) << "the window never went away";
    fDeliver();
  }
  // Back on the screen, with the focus or without it.
  void fComeBack(eHeld held, bool unmapped, bool focusBack) {
    if (unmapped) mScreen->fMap(mWindow);
    if (focusBack) mScreen->fFocus(mWindow);
    ASSERT_TRUE(fPassUntil([focusBack] {
      return !fHasFlag(SDL_WINDOW_HIDDEN) && (!focusBack || fHasFlag(SDL_WINDOW_INPUT_FOCUS));
    })) << "the window never came back";
    fDeliver();
    ASSERT_NO_FATAL_FAILURE(fSettleOn(fClickedWindow(held)));
  }

  // The case played in a fresh run of the program, on a screen of its own
  // that outlives the game; with a window manager on it, as on a desktop,
  // where a click gives a window the focus.
  void fPlayOnItsOwnScreen(const std::function<void()>& play, std::optional<eWindowManager> managed = {}) {
    fInFreshProgram([this, &play, managed] {
      XvfbScreen screen;
      ASSERT_EQ(screen.fProblem(), "");
      if (managed) {
        ASSERT_EQ(screen.fStartWindowManager(folder, *managed), "");
      }
      mScreen = &screen;
      play();
      TearDown();
    });
  }

  // The game's window as the screen sees it now: where it is and its size.
  XvfbScreen::sWindow fGameWindowSeen() {
    for (const XvfbScreen::sWindow& window : mScreen->fWindows())
      if (window.id == mWindow) return window;
    ADD_FAILURE() << "the game's window is not on the screen";
    return {};
  }

  XvfbScreen* mScreen = nullptr;
  unsigned long mWindow = 0;
};

// How the hand takes the focus from the game, under a window manager that
// gives a window the focus when it is clicked: a click on another program's
// window, then maybe a press on the desktop let go over the game's window
// (this window manager leaves the focus where it is at a press on the
// desktop, as some do; others give it to the desktop, so here the other
// window has it first).
struct sFocusClick {
  const char* name;
  eHeld screen;  // the screen it happens on: Options (CHECK_BOX) or a level (BOARD_STROKE)
  bool desktopPress;
};

void PrintTo(const sFocusClick& row, std::ostream* out) { *out << row.name; }

// The click that gives the game's window the focus back reaches the game as
// any click: the window manager hands the window that press right after the
// focus.
class TheClickThatGivesTheFocus : public HandOnAnXScreen, public ::testing::WithParamInterface<sFocusClick> {
 protected:
  // A point of the screen beside the game's window and its frame: right of
  // it, or below it when there is more room there.
  MS_POINT2I fBesideTheGame() {
    const XvfbScreen::sWindow game = fGameWindowSeen();
    const int right = game.left + game.width + 40;
    const int below = game.top + game.height + 40;
    return 1280 - right >= 1024 - below ? MS_POINT2I(right, 200) : MS_POINT2I(200, below);
  }

  // The game has the focus to begin with, as after the player's first click.
  void fFocusTheGame() {
    mScreen->fFocus(mWindow);
    ASSERT_TRUE(fPassUntil([] { return fHasFlag(SDL_WINDOW_INPUT_FOCUS) && !mcINPUT->fIsAway(); }))
        << "the game never had the focus";
  }
  void fGoElsewhere(eHeld screen, bool desktopPress) {
    const MS_POINT2I beside = fBesideTheGame();
    const unsigned long other = mScreen->fMakeWindow(beside.x, beside.y + 200, 120, 120);
    ASSERT_NE(other, 0u) << "the other program's window never came on the screen";
    mScreen->fMovePointer(other, 60, 60);
    mScreen->fSetButton(1, true);
    mScreen->fSetButton(1, false);
    ASSERT_TRUE(fPassUntil([] { return mcINPUT->fIsAway(); }))
        << "the click elsewhere left the game the focus";
    if (desktopPress) {
      mScreen->fMovePointer(0, beside.x, beside.y);
      mScreen->fSetButton(1, true);
      const MS_POINT2I target = fClickTarget(screen);
      mScreen->fMovePointer(mWindow, target.x + 300, target.y);
      mScreen->fSetButton(1, false);
    }
    fDeliver();
    ASSERT_NO_FATAL_FAILURE(fSettleOn(fClickedWindow(screen)));
  }

  void fPlayOnScreen(const sFocusClick& row) {
    ASSERT_NO_FATAL_FAILURE(fStartOnScreen(row.screen));
    ASSERT_NO_FATAL_FAILURE(fFocusTheGame());
    const bool ticked = fCursorBox() != nullptr && fCursorBox()->fIsChecked();
    ASSERT_NO_FATAL_FAILURE(fGoElsewhere(row.screen, row.desktopPress));
    EXPECT_FALSE(fActed(row.screen, ticked)) << "going elsewhere acted in the game";
    ASSERT_NO_FATAL_FAILURE(fMoveHand(fClickTarget(row.screen)));
    // SDL would drop the whole click, so nothing of it may be waited for
    // but what it does.
    mScreen->fSetButton(1, true);
    mScreen->fSetButton(1, false);
    EXPECT_TRUE(fPassUntil([&row, ticked] { return fActed(row.screen, ticked); }))
        << "the click that gave the game the focus did nothing; shown: " << fShownNames();
    EXPECT_TRUE(fHasFlag(SDL_WINDOW_INPUT_FOCUS)) << "the click did not give the game the focus";
    fShot(std::string("focus_click_") + row.name);
  }
};

TEST_P(TheClickThatGivesTheFocus, ActsAsAnyClick) {
  fPlayOnItsOwnScreen([this] { fPlayOnScreen(GetParam()); }, eWindowManager::Jwm);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, TheClickThatGivesTheFocus,
    ::testing::Values(sFocusClick{"CheckBoxAfterAClickOnAnotherWindow", eHeld::CHECK_BOX, false},
                      sFocusClick{"ResumeOfALevelPausedByAClickOnAnotherWindow", eHeld::BOARD_STROKE, false},
                      sFocusClick{"CheckBoxAfterAPressOnTheDesktopLetGoOverTheGame", eHeld::CHECK_BOX, true}),
    [](const ::testing::TestParamInfo<sFocusClick>& row) { return row.param.name; });

// The first click after the window comes back, the press held before it cut.
class AwayAndBack : public HandOnAnXScreen, public ::testing::WithParamInterface<sAwayAndBack> {
 protected:
  void fPlayOnScreen(const sAwayAndBack& row) {
    ASSERT_NO_FATAL_FAILURE(fStartOnScreen(row.held));
    const bool ticked = fCursorBox() != nullptr && fCursorBox()->fIsChecked();

    ASSERT_NO_FATAL_FAILURE(fHoldThenGoAway(row.held, row.unmapped));
    // Off the screen the window never hears the release.
    if (row.releasedAway) mScreen->fSetButton(1, false);
    ASSERT_NO_FATAL_FAILURE(fComeBack(row.held, row.unmapped, row.focusBack));
    if (!row.releasedAway) {
      ASSERT_NO_FATAL_FAILURE(fRelease(false));
    }
    EXPECT_FALSE(fActed(row.held, ticked)) << "the release of the cut press acted";
    fShot(std::string("away_and_back_") + row.name);

    ASSERT_NO_FATAL_FAILURE(fMoveHand(fClickTarget(row.held)));
    ASSERT_NO_FATAL_FAILURE(fRelease(true));
    EXPECT_TRUE(fRunUntil([&row, ticked] { return fActed(row.held, ticked); }))
        << "the first click after the window came back did nothing; shown: " << fShownNames();
    fShot(std::string("away_and_back_clicked_") + row.name);
  }
};

// Off the screen, the window hears nothing of the release: SDL saw the press
// only and still holds the button when the window comes back, and drops the
// next press of it as no change. A press cut by a focus loss while the window
// stays on the screen, the button still held when the focus comes back: SDL
// sees that release, which completes nothing, and the next click acts once.
TEST_P(AwayAndBack, TheFirstClickAfterTheWindowComesBackActs) {
  fPlayOnItsOwnScreen([this] { fPlayOnScreen(GetParam()); });
}

INSTANTIATE_TEST_SUITE_P(Presses, AwayAndBack,
                         ::testing::Values(sAwayAndBack{"ResumeAfterAStrokeHeldThroughAMinimise",
                                                        eHeld::BOARD_STROKE, true, true, true},
                                           sAwayAndBack{"CheckBoxAfterAThumbDragHeldThroughAMinimise",
                                                        eHeld::MUSIC_THUMB, true, false, true},
                                           sAwayAndBack{"CheckBoxAfterItsOwnPressCutByAFocusLoss",
                                                        eHeld::CHECK_BOX, false, true, false}),
                         [](const ::testing::TestParamInfo<sAwayAndBack>& row) { return row.param.name; });

// What the hand does first once the window is back.
enum class eGesture {
  DIMMED_SCREEN_ONTO_RESUME,  // a press beside the pause menu slid onto Resume
  RESUME_ONTO_SHOP,           // a press on Resume slid onto Shop
  BLANK_ONTO_CHECK_BOX,       // a press on Options' blank slid onto the pointer check box
  THUMB_DRAG,                 // the music thumb dragged to three quarters
  BACKGROUND_ONTO_TILE,       // a press below the first pack tile slid onto it
  CROSS_STROKE,               // Resume clicked, then a right-button stroke over two empty cells
  PRESS_CUT_BY_A_FOCUS_LOSS,  // a press on Resume, the focus gone, the release after
  CLICK_RESUME,               // a click on Resume
  // The pointer outside the window when it comes back (moved there while it
  // was away), then in one move onto a control (as a touch screen, a pen or
  // a remote desktop moves it) and a click there:
  JUMP_ONTO_RESUME,          // a quick click on Resume
  JUMP_ONTO_RESUME_SLOWLY,   // Resume pressed, the game takes the press, then let go
  JUMP_ONTO_THE_CHECK_BOX,   // a quick click on Options' pointer check box
  JUMP_ONTO_THE_PAGE_ARROW,  // a quick click on the pack list's next-page arrow
  // A click on another program's window lying over the game's, then a
  // click on Resume.
  CLICK_ON_A_WINDOW_OVER_IT,
  // The pointer left over the window when it comes back, then put onto
  // Options' pointer check box by a program (a remote desktop's server, a
  // tablet's driver: no raw input the server could tell of) before any
  // click, and a click there:
  MOVE_ONTO_THE_CHECK_BOX,           // in one move
  MOVE_ONTO_THE_CHECK_BOX_IN_STEPS,  // in several moves
};

struct sFirstGesture {
  const char* name;
  eHeld held;        // the press held when the window went off the screen, let go while away
  bool pressedAway;  // the button pressed again while away, let go to a panel once back
  eGesture gesture;
  std::optional<eWindowManager> managed = {};  // a window manager on the screen
};

void PrintTo(const sFirstGesture& row, std::ostream* out) { *out << row.name; }

// The window minimised with a press held, the button let go while it is
// away, the window restored with the focus, and the hand's first gesture.
class FirstGestureAfterAMinimise : public HandOnAnXScreen,
                                   public ::testing::WithParamInterface<sFirstGesture> {
 protected:
  // The button pressed while the window is off the screen, the window
  // restored under the held button (as a dock restores it on a press), and a
  // panel of the desktop holding the pointer when the button goes up over the
  // window: SDL hears of neither the press nor the release.
  void fPressWhileAwayReleaseToAPanel(eHeld held) {
    // The game looks at the device between the release and the press, and
    // again before the window is back (three passes run an update step and
    // its pump at least once).
    fRunFrames(3);
    mScreen->fSetButton(1, true);
    fRunFrames(3);
    ASSERT_NO_FATAL_FAILURE(fComeBack(held, true, true));
    mScreen->fTakePointer();
    mScreen->fSetButton(1, false);
    mScreen->fGivePointerBack();
    fRunFrames(3);
    ASSERT_TRUE(fScene()->mPaused) << "the press made while away clicked Resume";
  }

  static bool fPaused() { return fWindows()->fIsShown("GP_Menu") && fScene()->mPaused; }
  // Two empty cells side by side in a row, neither opened yet.
  static bool fFindTwoEmptyCells(int& row, int& column) {
    for (const game::PZ_ELEMENT* cell : fScene()->fGetField().fGetCells()) {
      const game::PZ_ELEMENT* next = fCell(cell->fGetRow(), cell->fGetColumn() + 1);
      if (next == nullptr || cell->fIsFilled() || next->fIsFilled() || cell->fIsOpened() || next->fIsOpened())
        continue;
      row = cell->fGetRow();
      column = cell->fGetColumn();
      return true;
    }
    return false;
  }

  // A task bar takes the pointer (the window hears it go, but SDL keeps
  // the pointer in it), the pointer goes to the bar in a corner of the
  // screen, and the bar gives it back.
  void fOffToATaskBar() {
    mScreen->fTakePointer();
    mScreen->fMovePointer(0, 1275, 1020);
    mScreen->fGivePointerBack();
    fRunFrames(3);
  }
  static bool fIsJump(eGesture gesture) {
    return gesture == eGesture::JUMP_ONTO_RESUME || gesture == eGesture::JUMP_ONTO_RESUME_SLOWLY ||
           gesture == eGesture::JUMP_ONTO_THE_CHECK_BOX || gesture == eGesture::JUMP_ONTO_THE_PAGE_ARROW;
  }
  // The pointer in one move onto the point of the window, and a click there:
  // a quick one falls between two of the game's passes (the game runs on
  // this thread); a slow one is let go once the game has the press.
  void fJumpAndClick(const MS_POINT2I& to, bool slowly) {
    mScreen->fMovePointer(mWindow, to.x, to.y);
    mScreen->fSetButton(1, true);
    if (slowly) {
      EXPECT_TRUE(fPassUntil([] { return mcINPUT->fHoldsAMouseButton(); }))
          << "the press never reached the game";
    }
    mScreen->fSetButton(1, false);
    fDeliver();
  }
  // The pointer put at a point of the window, in one move; SDL has
  // reported it there.
  void fWarpSdlHears(const MS_POINT2I& to) {
    mScreen->fWarpPointer(mWindow, to.x, to.y);
    ASSERT_TRUE(fPassUntil(
        [to] {
          MS_POINT2I sdl;
          SDL_GetMouseState(&sdl.x, &sdl.y);
          return sdl == to;
        },
        10.0))
        << "SDL never reported the pointer at " << to.x << ", " << to.y;
  }
  // From where the hand is onto the check box, in moves inside the window,
  // then some frames for the game's pointer to settle: it is where SDL
  // reported the pointer, and stays there.
  void fMoveOntoTheCheckBox(int moves) {
    const MS_POINT2I box = fCentre("Options", game::PZ_WINDOW_OPTIONS::ID_CURSOR);
    const MS_POINT2I from = mcINPUT->fGetPointer();
    for (int move = 1; move <= moves; ++move) {
      const MS_POINT2I at(from.x + (box.x - from.x) * move / moves, from.y + (box.y - from.y) * move / moves);
      ASSERT_NO_FATAL_FAILURE(fWarpSdlHears(at));
    }
    fRunFrames(10);
    EXPECT_EQ(mcINPUT->fGetPointer(), box) << "the game's pointer is not where the pointer went";
    fShot(std::string("pointer_moved_") + GetParam().name);
  }
  static game::PZ_WINDOW_PACK* fPackList() {
    return dynamic_cast<game::PZ_WINDOW_PACK*>(fWindows()->fFind("Packs"));
  }

  void fDoTheGesture(eGesture gesture, bool tickedBefore) {
    const auto resume = [] { return fCentre("GP_Menu", game::PZ_WINDOW_GAME_MENU::ID_RESUME); };
    switch (gesture) {
      case eGesture::DIMMED_SCREEN_ONTO_RESUME: {
        // Right of the menu's panel, level with Resume.
        ASSERT_NO_FATAL_FAILURE(fSlide({resume().x + 450, resume().y}, resume()));
        fRunFrames(20);
        EXPECT_TRUE(fPaused()) << "a press begun on the dimmed screen resumed the level";
        break;
      }
      case eGesture::RESUME_ONTO_SHOP:
        ASSERT_NO_FATAL_FAILURE(fSlide(resume(), fCentre("GP_Menu", game::PZ_WINDOW_GAME_MENU::ID_SHOP)));
        fRunFrames(20);
        EXPECT_FALSE(fWindows()->fIsShown("Shop")) << "a press begun on Resume opened the shop";
        EXPECT_TRUE(fPaused());
        break;
      case eGesture::BLANK_ONTO_CHECK_BOX: {
        // The panel's blank right of the box's label.
        const MS_POINT2I box = fCentre("Options", game::PZ_WINDOW_OPTIONS::ID_CURSOR);
        ASSERT_NO_FATAL_FAILURE(fSlide({box.x + 460, box.y}, box));
        fRunFrames(20);
        EXPECT_EQ(fCursorBox()->fIsChecked(), tickedBefore) << "a press begun on the blank turned the box";
        break;
      }
      case eGesture::THUMB_DRAG:
        ASSERT_NO_FATAL_FAILURE(fSlide(fMusicAt(fMusic()->fGetValue()), fMusicAt(0.75f)));
        EXPECT_NEAR(fMusic()->fGetValue(), 0.75f, 0.05f) << "the thumb did not follow the drag";
        break;
      case eGesture::BACKGROUND_ONTO_TILE: {
        const MS_POINT2I tile = fFirstPackTileCentre();
        const int below = tile.y + fFirstPackTile()->fGetHeight() / 2 + 20;
        ASSERT_NO_FATAL_FAILURE(fSlide({tile.x, below}, tile));
        fRunFrames(20);
        EXPECT_FALSE(fWindows()->fIsShown("Levels")) << "a press begun below the tile opened the pack";
        break;
      }
      case eGesture::CROSS_STROKE: {
        ASSERT_NO_FATAL_FAILURE(fMoveHand(resume()));
        ASSERT_NO_FATAL_FAILURE(fRelease(true));
        ASSERT_NO_FATAL_FAILURE(fSettleOnBoard());
        int row = 0;
        int column = 0;
        ASSERT_TRUE(fFindTwoEmptyCells(row, column)) << "the level has no two empty cells side by side";
        ASSERT_NO_FATAL_FAILURE(fSlide(fCellCentre(row, column), fCellCentre(row, column + 1), 3));
        EXPECT_TRUE(fRunUntil([row, column] { return fCell(row, column + 1)->fIsOpened(); }))
            << "the stroke crossed nothing";
        EXPECT_TRUE(fCell(row, column)->fIsOpened()) << "the stroke did not cross its first cell";
        break;
      }
      case eGesture::PRESS_CUT_BY_A_FOCUS_LOSS:
        ASSERT_NO_FATAL_FAILURE(fMoveHand(resume()));
        EXPECT_TRUE(fPressTaken(1)) << "the press on Resume never reached the game";
        mScreen->fFocus(0);
        ASSERT_TRUE(fPassUntil([] { return mcINPUT->fIsAway(); })) << "the focus loss never reached the game";
        ASSERT_NO_FATAL_FAILURE(fRelease(false));
        fRunFrames(20);
        EXPECT_TRUE(fPaused()) << "the late release of the cut press resumed the level";
        EXPECT_TRUE(mcINPUT->fIsAway()) << "the late release brought the game back with the focus elsewhere";
        break;
      case eGesture::CLICK_RESUME:
        ASSERT_NO_FATAL_FAILURE(fMoveHand(resume()));
        ASSERT_NO_FATAL_FAILURE(fRelease(true));
        EXPECT_TRUE(fRunUntil([] { return !fScene()->mPaused; }))
            << "the first click after the window came back did nothing; shown: " << fShownNames();
        break;
      case eGesture::JUMP_ONTO_RESUME:
      case eGesture::JUMP_ONTO_RESUME_SLOWLY:
        ASSERT_NO_FATAL_FAILURE(fJumpAndClick(resume(), gesture == eGesture::JUMP_ONTO_RESUME_SLOWLY));
        EXPECT_TRUE(fPassUntil([] { return !fScene()->mPaused; }))
            << "the click on Resume did not resume the level; shown: " << fShownNames();
        EXPECT_FALSE(fWindows()->fIsShown("Confirm_Restart_Level")) << "the click asked to restart the level";
        break;
      case eGesture::JUMP_ONTO_THE_CHECK_BOX: {
        const float music = fMusic()->fGetValue();
        ASSERT_NO_FATAL_FAILURE(fJumpAndClick(fCentre("Options", game::PZ_WINDOW_OPTIONS::ID_CURSOR), false));
        EXPECT_TRUE(fPassUntil([tickedBefore] { return fCursorBox()->fIsChecked() != tickedBefore; }))
            << "the click on the check box did not turn it";
        EXPECT_EQ(fMusic()->fGetValue(), music) << "the click moved the music thumb";
        break;
      }
      case eGesture::CLICK_ON_A_WINDOW_OVER_IT: {
        const XvfbScreen::sWindow game = fGameWindowSeen();
        const unsigned long other = mScreen->fMakeWindow(game.left + 60, game.top + 600, 150, 100);
        ASSERT_NE(other, 0u) << "the other program's window never came on the screen";
        mScreen->fMovePointer(other, 75, 50);
        mScreen->fSetButton(1, true);
        bool held = false;
        for (int pass = 0; pass < 10; ++pass) {
          fPass();
          held = held || mcINPUT->fHoldsAMouseButton();
        }
        mScreen->fSetButton(1, false);
        fRunFrames(10);
        EXPECT_FALSE(held) << "the press on the other program's window reached the game";
        ASSERT_NO_FATAL_FAILURE(fMoveHand(resume()));
        ASSERT_NO_FATAL_FAILURE(fRelease(true));
        EXPECT_TRUE(fRunUntil([] { return !fScene()->mPaused; }))
            << "the click on Resume did nothing; shown: " << fShownNames();
        break;
      }
      case eGesture::MOVE_ONTO_THE_CHECK_BOX:
      case eGesture::MOVE_ONTO_THE_CHECK_BOX_IN_STEPS:
        ASSERT_NO_FATAL_FAILURE(fMoveOntoTheCheckBox(gesture == eGesture::MOVE_ONTO_THE_CHECK_BOX ? 1 : 4));
        ASSERT_NO_FATAL_FAILURE(fRelease(true));
        EXPECT_TRUE(fPassUntil([tickedBefore] { return fCursorBox()->fIsChecked() != tickedBefore; }))
            << "the click on the check box did not turn it";
        break;
      case eGesture::JUMP_ONTO_THE_PAGE_ARROW: {
        ASSERT_TRUE(fPackList()->fGetPages()->fGetPageCount() > 1) << "the pack list has a single page";
        ASSERT_NO_FATAL_FAILURE(fJumpAndClick(fCentre("Packs", game::PZ_WINDOW_PACK::ID_NEXT), false));
        EXPECT_TRUE(fPassUntil([] { return fPackList()->fGetPages()->fGetCurrentPage() == 1; }))
            << "the click on the arrow did not turn the page";
        fRunFrames(20);
        EXPECT_FALSE(fWindows()->fIsShown("Levels")) << "the click opened the pack pressed before";
        break;
      }
    }
  }

  void fPlayOnScreen(const sFirstGesture& row) {
    ASSERT_NO_FATAL_FAILURE(fStartOnScreen(row.held));
    const bool ticked = fCursorBox() != nullptr && fCursorBox()->fIsChecked();
    ASSERT_NO_FATAL_FAILURE(fHoldThenGoAway(row.held, true));
    mScreen->fSetButton(fHeldButton(row.held), false);
    if (row.pressedAway) {
      ASSERT_NO_FATAL_FAILURE(fPressWhileAwayReleaseToAPanel(row.held));
    } else {
      ASSERT_NO_FATAL_FAILURE(fComeBack(row.held, true, true));
    }
    if (fIsJump(row.gesture)) {
      ASSERT_NO_FATAL_FAILURE(fOffToATaskBar());
    }
    ASSERT_NO_FATAL_FAILURE(fDoTheGesture(row.gesture, ticked));
    fShot(std::string("first_gesture_") + row.name);
  }
};

// SDL drops the first press after a release it missed: the game has the
// press from its own look at the pointer device, where and when the button
// went down, so a press slid onto a control does not act there, a drag or a
// stroke starts where it began, and a press cut by a focus loss completes
// nothing at its late release. A press made while the window is away is not
// the game's, and the click after its release acts at once.
TEST_P(FirstGestureAfterAMinimise, IsTakenWhereTheButtonWentDown) {
  fPlayOnItsOwnScreen([this] { fPlayOnScreen(GetParam()); }, GetParam().managed);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, FirstGestureAfterAMinimise,
    ::testing::Values(
        sFirstGesture{"DimmedScreenSlidOntoResume", eHeld::BOARD_STROKE, false,
                      eGesture::DIMMED_SCREEN_ONTO_RESUME},
        sFirstGesture{"ResumeSlidOntoShop", eHeld::BOARD_STROKE, false, eGesture::RESUME_ONTO_SHOP},
        sFirstGesture{"OptionsBlankSlidOntoTheCheckBox", eHeld::MUSIC_THUMB, false,
                      eGesture::BLANK_ONTO_CHECK_BOX},
        sFirstGesture{"ThumbDragAfterACutThumbDrag", eHeld::MUSIC_THUMB, false, eGesture::THUMB_DRAG},
        sFirstGesture{"PackListBackgroundSlidOntoATile", eHeld::PACK_TILE, false,
                      eGesture::BACKGROUND_ONTO_TILE},
        sFirstGesture{"CrossStrokeAfterACutCrossStroke", eHeld::CROSS_STROKE, false, eGesture::CROSS_STROKE},
        sFirstGesture{"PressOnResumeCutByAFocusLoss", eHeld::BOARD_STROKE, false,
                      eGesture::PRESS_CUT_BY_A_FOCUS_LOSS},
        sFirstGesture{"ResumeAfterAPressWhileAway", eHeld::BOARD_STROKE, true, eGesture::CLICK_RESUME},
        sFirstGesture{"QuickClickOnResumeJumpedOnto", eHeld::BOARD_STROKE, false, eGesture::JUMP_ONTO_RESUME},
        sFirstGesture{"SlowClickOnResumeJumpedOnto", eHeld::BOARD_STROKE, false,
                      eGesture::JUMP_ONTO_RESUME_SLOWLY},
        sFirstGesture{"ClickOnTheCheckBoxJumpedOntoAfterACutThumbDrag", eHeld::MUSIC_THUMB, false,
                      eGesture::JUMP_ONTO_THE_CHECK_BOX},
        sFirstGesture{"ClickOnThePageArrowJumpedOntoAfterACutTilePress", eHeld::PACK_TILE, false,
                      eGesture::JUMP_ONTO_THE_PAGE_ARROW},
        sFirstGesture{"ClickOnAnotherProgramsWindowOverTheGame", eHeld::BOARD_STROKE, false,
                      eGesture::CLICK_ON_A_WINDOW_OVER_IT},
        sFirstGesture{"PointerMovedOntoTheCheckBoxAfterACutThumbDrag", eHeld::MUSIC_THUMB, false,
                      eGesture::MOVE_ONTO_THE_CHECK_BOX},
        sFirstGesture{"PointerMovedInStepsOntoTheCheckBoxAfterACutThumbDrag", eHeld::MUSIC_THUMB, false,
                      eGesture::MOVE_ONTO_THE_CHECK_BOX_IN_STEPS},
        sFirstGesture{"PointerMovedOntoTheCheckBoxAfterACutThumbDragUnderJwm", eHeld::MUSIC_THUMB, false,
                      eGesture::MOVE_ONTO_THE_CHECK_BOX, eWindowManager::Jwm},
        sFirstGesture{"PointerMovedInStepsOntoTheCheckBoxAfterACutThumbDragUnderJwm", eHeld::MUSIC_THUMB,
                      false, eGesture::MOVE_ONTO_THE_CHECK_BOX_IN_STEPS, eWindowManager::Jwm},
        sFirstGesture{"PointerMovedOntoTheCheckBoxAfterACutThumbDragUnderOpenbox", eHeld::MUSIC_THUMB, false,
                      eGesture::MOVE_ONTO_THE_CHECK_BOX, eWindowManager::Openbox},
        sFirstGesture{"PointerMovedInStepsOntoTheCheckBoxAfterACutThumbDragUnderOpenbox", eHeld::MUSIC_THUMB,
                      false, eGesture::MOVE_ONTO_THE_CHECK_BOX_IN_STEPS, eWindowManager::Openbox}),
    [](const ::testing::TestParamInfo<sFirstGesture>& row) { return row.param.name; });

// How another program holds the pointer while the game's window is on the
// screen: it takes the pointer (as a screenshot tool picking a region, or
// another program's drag, does), or, as a window manager does, it watches
// the presses on the screen, keeps one (a window dragged by its inside) and
// hands the next on to the window under the pointer (a click to focus).
enum class eOtherHold { TAKES_THE_POINTER, KEEPS_A_PRESS_THEN_HANDS_ONE_ON };

struct sOtherHold {
  const char* name;
  eOtherHold hold;
  std::optional<eWindowManager> managed = {};
};

void PrintTo(const sOtherHold& row, std::ostream* out) { *out << row.name; }

// On Options, before and after a release the game missed: what the hand
// does while another program holds the pointer is that program's.
class AnotherProgramHoldsThePointer : public HandOnAnXScreen,
                                      public ::testing::WithParamInterface<sOtherHold> {
 protected:
  // What the hand's gestures could change in the game.
  struct sOptions {
    bool ticked = false;
    float music = 0.0f;
    float volume = 0.0f;
    bool operator==(const sOptions&) const = default;
  };
  static sOptions fOptions() {
    return {fCursorBox()->fIsChecked(), fMusic()->fGetValue(),
            fManager()->fGetCurrentPlayer()->fGetMusicVolume()};
  }
  static MS_POINT2I fBox() { return fCentre("Options", game::PZ_WINDOW_OPTIONS::ID_CURSOR); }

  // The hand's button pressed or let go; the game runs a few frames, each
  // with its look at the device, before the hand goes on.
  void fSetButtonSlowly(bool down) {
    mScreen->fSetButton(1, down);
    fRunFrames(3);
  }
  void fMoveSlowly(const MS_POINT2I& to) {
    mScreen->fMovePointer(mWindow, to.x, to.y);
    fRunFrames(3);
  }
  // The music thumb pressed and dragged 100 pixels left, in steps.
  void fDragTheThumb() {
    const MS_POINT2I thumb = fMusicAt(fMusic()->fGetValue());
    fMoveSlowly(thumb);
    fSetButtonSlowly(true);
    for (int step = 1; step <= 4; ++step) fMoveSlowly({thumb.x - 25 * step, thumb.y});
    fSetButtonSlowly(false);
  }

  // Another program takes the pointer, the hand over the game's window or
  // off it, then clicks the check box and drags the music thumb; the
  // program gives the pointer back over the window. Nothing of it reached
  // the game: the game's pointer stayed while the program held it.
  void fClickAndDragTakenAway(bool takenOverTheWindow) {
    const sOptions before = fOptions();
    if (takenOverTheWindow) {
      ASSERT_NO_FATAL_FAILURE(fMoveHand({fBox().x + 460, fBox().y}));
    } else {
      mScreen->fMovePointer(0, 1275, 1020);
      fRunFrames(3);
    }
    const MS_POINT2I pointer = mcINPUT->fGetPointer();
    mScreen->fTakePointer();
    fRunFrames(3);
    fMoveSlowly(fBox());
    fSetButtonSlowly(true);
    fSetButtonSlowly(false);
    fDragTheThumb();
    EXPECT_EQ(mcINPUT->fGetPointer(), pointer) << "the game's pointer followed the other program's";
    fShot(std::string("taken_away_") + GetParam().name);
    mScreen->fGivePointerBack();
    fRunFrames(10);
    EXPECT_EQ(fOptions(), before)
        << "what the hand did while another program held the pointer acted in the game";
  }

  // The next press after a release the game missed is handed on to it
  // again: a click on the check box turns it.
  void fClickTheBoxActs() {
    const bool ticked = fCursorBox()->fIsChecked();
    ASSERT_NO_FATAL_FAILURE(fMoveHand(fBox()));
    ASSERT_NO_FATAL_FAILURE(fRelease(true));
    EXPECT_TRUE(fPassUntil([ticked] { return fCursorBox()->fIsChecked() != ticked; }))
        << "the click on the check box did not turn it";
  }

  // A release the game missed: a thumb drag held while the window was off
  // the screen, let go there.
  void fMissARelease() {
    ASSERT_NO_FATAL_FAILURE(fHoldThenGoAway(eHeld::MUSIC_THUMB, true));
    mScreen->fSetButton(1, false);
    ASSERT_NO_FATAL_FAILURE(fComeBack(eHeld::MUSIC_THUMB, true, true));
  }

  // The program watching the presses keeps a drag of the thumb, then hands
  // a click on the check box on to the game, which takes it as its own.
  void fKeepADragThenHandOnAClick() {
    const sOptions before = fOptions();
    mScreen->fWatchPresses(true);
    ASSERT_NO_FATAL_FAILURE(fMoveHand(fMusicAt(before.music)));
    const MS_POINT2I pointer = mcINPUT->fGetPointer();
    fSetButtonSlowly(true);
    mScreen->fSettlePress(false);
    fRunFrames(3);
    for (int step = 1; step <= 4; ++step) fMoveSlowly({pointer.x - 25 * step, pointer.y});
    EXPECT_EQ(mcINPUT->fGetPointer(), pointer) << "the game's pointer followed a drag another program kept";
    fSetButtonSlowly(false);
    fRunFrames(10);
    EXPECT_EQ(fOptions(), before) << "a drag another program kept acted in the game";
    ASSERT_NO_FATAL_FAILURE(fMoveHand(fBox()));
    fSetButtonSlowly(true);
    mScreen->fSettlePress(true);
    ASSERT_NO_FATAL_FAILURE(fRelease(false));
    EXPECT_TRUE(fPassUntil([&before] { return fCursorBox()->fIsChecked() != before.ticked; }))
        << "the click handed on to the game did not turn the check box";
    mScreen->fWatchPresses(false);
  }

  void fPlayOnScreen(const sOtherHold& row) {
    ASSERT_NO_FATAL_FAILURE(fStartOnScreen(eHeld::MUSIC_THUMB));
    if (row.hold == eOtherHold::KEEPS_A_PRESS_THEN_HANDS_ONE_ON) {
      ASSERT_NO_FATAL_FAILURE(fMissARelease());
      ASSERT_NO_FATAL_FAILURE(fKeepADragThenHandOnAClick());
      return;
    }
    // With no release missed, as without another program's hold, SDL
    // hears nothing of the hand while the pointer is taken.
    ASSERT_NO_FATAL_FAILURE(fClickAndDragTakenAway(true));
    ASSERT_NO_FATAL_FAILURE(fMissARelease());
    ASSERT_NO_FATAL_FAILURE(fClickAndDragTakenAway(true));
    ASSERT_NO_FATAL_FAILURE(fClickAndDragTakenAway(false));
    ASSERT_NO_FATAL_FAILURE(fClickTheBoxActs());
  }
};

// While another program holds the pointer the device's answer is not the
// game's, a release the game missed outstanding or not: no press is handed
// on, no move given. A press the program holds from its start over the
// window is the game's once the program hands it on.
TEST_P(AnotherProgramHoldsThePointer, NothingTheHandDoesMeanwhileReachesTheGame) {
  fPlayOnItsOwnScreen([this] { fPlayOnScreen(GetParam()); }, GetParam().managed);
}

INSTANTIATE_TEST_SUITE_P(
    Holds, AnotherProgramHoldsThePointer,
    ::testing::Values(sOtherHold{"PointerTaken", eOtherHold::TAKES_THE_POINTER},
                      sOtherHold{"PointerTakenUnderJwm", eOtherHold::TAKES_THE_POINTER, eWindowManager::Jwm},
                      sOtherHold{"PointerTakenUnderOpenbox", eOtherHold::TAKES_THE_POINTER,
                                 eWindowManager::Openbox},
                      sOtherHold{"PressKeptThenOneHandedOn", eOtherHold::KEEPS_A_PRESS_THEN_HANDS_ONE_ON}),
    [](const ::testing::TestParamInfo<sOtherHold>& row) { return row.param.name; });

// How another program's grab of the pointer ends: the program gives the
// pointer back, or dies holding it (its connection ends).
enum class eGrabEnd { GIVEN_BACK, PROGRAM_DIES };

struct sAfterAGrab {
  const char* name;
  eHeld screen;  // Options (CHECK_BOX) or a level (BOARD_STROKE)
  eGrabEnd end;
  // The click comes before the game runs a frame after the grab's end;
  // otherwise once the game's pointer is where the hand is.
  bool clickAtOnce;
  std::optional<eWindowManager> managed = {};
};

void PrintTo(const sAfterAGrab& row, std::ostream* out) { *out << row.name; }

// The game's pointer rests on one control when another program takes the
// pointer (a screenshot tool picking a region, a plain grab); while that
// program holds the pointer the hand moves onto another control, the grab
// ends there, and the hand clicks without moving.
class TheFirstClickAfterAnotherProgramsGrab : public HandOnAnXScreen,
                                              public ::testing::WithParamInterface<sAfterAGrab> {
 protected:
  // The cell clicked on a level, and the cell the pointer rests on first.
  static constexpr int kRow = 2;
  static constexpr int kColumn = 3;

  // On Options the pointer rests on Credits and the click goes to the
  // pointer check box; on a level, one cell and another.
  static MS_POINT2I fRest(eHeld screen) {
    return screen == eHeld::CHECK_BOX ? fCentre("Options", game::PZ_WINDOW_OPTIONS::ID_CREDITS)
                                      : fCellCentre(0, 0);
  }
  static MS_POINT2I fTarget(eHeld screen) {
    return screen == eHeld::CHECK_BOX ? fCentre("Options", game::PZ_WINDOW_OPTIONS::ID_CURSOR)
                                      : fCellCentre(kRow, kColumn);
  }
  // Which of the level's cells are opened, in the board's order.
  static std::vector<bool> fOpened() {
    std::vector<bool> opened;
    for (const game::PZ_ELEMENT* cell : fScene()->fGetField().fGetCells())
      opened.push_back(cell->fIsOpened());
    return opened;
  }
  // The board as it was with the clicked cell opened.
  static std::vector<bool> fWithTheTargetOpened(std::vector<bool> opened) {
    const std::vector<game::PZ_ELEMENT*>& cells = fScene()->fGetField().fGetCells();
    for (std::size_t i = 0; i < cells.size(); ++i)
      if (cells[i]->fGetRow() == kRow && cells[i]->fGetColumn() == kColumn) opened[i] = true;
    return opened;
  }

  void fGrabWhileTheHandMoves(eGrabEnd end, const MS_POINT2I& to) {
    if (end == eGrabEnd::GIVEN_BACK) {
      mScreen->fTakePointer();
    } else {
      mScreen->fTakePointerByAnotherProgram();
    }
    fRunFrames(3);
    mScreen->fMovePointer(mWindow, to.x, to.y);
    fRunFrames(3);
    if (end == eGrabEnd::GIVEN_BACK) {
      mScreen->fGivePointerBack();
    } else {
      mScreen->fEndTheOtherProgram();
    }
  }

  void fPlayOnScreen(const sAfterAGrab& row) {
    ASSERT_NO_FATAL_FAILURE(fStartOnScreen(row.screen));
    const bool onOptions = row.screen == eHeld::CHECK_BOX;
    const MS_POINT2I target = fTarget(row.screen);
    ASSERT_NO_FATAL_FAILURE(fMoveHand(fRest(row.screen)));
    const bool ticked = onOptions && fCursorBox()->fIsChecked();
    const std::vector<bool> opened = onOptions ? std::vector<bool>{} : fOpened();
    ASSERT_TRUE(onOptions || !fCell(0, 0)->fIsOpened()) << "the cell the pointer rests on is open already";
    ASSERT_TRUE(onOptions || !fCell(kRow, kColumn)->fIsOpened()) << "the cell to click is open already";
    ASSERT_NO_FATAL_FAILURE(fGrabWhileTheHandMoves(row.end, target));
    if (!row.clickAtOnce) {
      EXPECT_TRUE(fPassUntil([target] { return mcINPUT->fGetPointer() == target; }, 10.0))
          << "the game's pointer stayed where it was before the grab";
      fShot(std::string("after_a_grab_") + row.name);
    }
    ASSERT_NO_FATAL_FAILURE(fRelease(true));
    if (onOptions) {
      EXPECT_TRUE(fPassUntil([ticked] { return fCursorBox()->fIsChecked() != ticked; }, 10.0))
          << "the click on the check box did not turn it; shown: " << fShownNames();
      fRunFrames(10);
      EXPECT_FALSE(fWindows()->fIsShown("Credits")) << "the click opened Credits, where the pointer rested";
    } else {
      EXPECT_TRUE(fPassUntil([] { return fCell(kRow, kColumn)->fIsOpened(); }, 10.0))
          << "the click did not open the cell under the pointer";
      fLetCellsOpen();
      EXPECT_EQ(fOpened(), fWithTheTargetOpened(opened))
          << "the click opened another cell than the one clicked";
    }
    fShot(std::string("after_a_grab_clicked_") + row.name);
  }
};

// SDL keeps its place of the pointer from before another program's grab,
// and reports no move when the grab ends: the game takes the place from the
// window's own enter at the grab's end, so the pointer, its hover and the
// first press are where the hand is.
TEST_P(TheFirstClickAfterAnotherProgramsGrab, ActsWhereThePointerIs) {
  fPlayOnItsOwnScreen([this] { fPlayOnScreen(GetParam()); }, GetParam().managed);
}

INSTANTIATE_TEST_SUITE_P(
    Grabs, TheFirstClickAfterAnotherProgramsGrab,
    ::testing::Values(
        sAfterAGrab{"CheckBoxClickedAtOnce", eHeld::CHECK_BOX, eGrabEnd::GIVEN_BACK, true},
        sAfterAGrab{"CheckBoxClickedOnceThePointerIsThere", eHeld::CHECK_BOX, eGrabEnd::GIVEN_BACK, false},
        sAfterAGrab{"CheckBoxAfterTheGrabbingProgramDied", eHeld::CHECK_BOX, eGrabEnd::PROGRAM_DIES, true},
        sAfterAGrab{"CheckBoxUnderJwm", eHeld::CHECK_BOX, eGrabEnd::GIVEN_BACK, true, eWindowManager::Jwm},
        sAfterAGrab{"CheckBoxUnderOpenbox", eHeld::CHECK_BOX, eGrabEnd::GIVEN_BACK, true,
                    eWindowManager::Openbox},
        sAfterAGrab{"CellClickedAtOnce", eHeld::BOARD_STROKE, eGrabEnd::GIVEN_BACK, true},
        sAfterAGrab{"CellClickedOnceThePointerIsThereUnderOpenbox", eHeld::BOARD_STROKE, eGrabEnd::GIVEN_BACK,
                    false, eWindowManager::Openbox},
        sAfterAGrab{"CellAfterTheGrabbingProgramDiedUnderJwm", eHeld::BOARD_STROKE, eGrabEnd::PROGRAM_DIES,
                    true, eWindowManager::Jwm}),
    [](const ::testing::TestParamInfo<sAfterAGrab>& row) { return row.param.name; });

}  // namespace
