// The whole game on a real X screen of the test's own (Xvfb), worked through
// the server's own input as a player's hand works it, so SDL keeps its own
// idea of the buttons as it does on a desktop: a press held when the window
// goes off the screen (minimised) or loses the focus, let go while it is
// away, then the window back and the first click there. Pictures of the
// screens are saved for review in the build folder ("screens/").
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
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
#include "game/play/PZ_GAMEPLAY.h"
#include "game/screens/PZ_WINDOW_GAME_MENU.h"
#include "game/screens/PZ_WINDOW_OPTIONS.h"
#include "tests/support/RealGamePlay.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/XvfbScreen.h"

using namespace MRV;

namespace {

// What the held press works on: a stroke along a row of the first level, the
// music thumb of Options dragged, or Options' pointer check box.
enum class eHeld { BOARD_STROKE, MUSIC_THUMB, CHECK_BOX };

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

class AwayAndBack : public RealGamePlayTest, public ::testing::WithParamInterface<sAwayAndBack> {
 protected:
  // The game's passes until the condition holds; the server's input comes
  // in its own time, so the deadline is in seconds, not passes.
  static bool fPassUntil(const std::function<bool()>& condition) {
    return fWaitUntil([&condition] {
      fPass();
      return condition();
    });
  }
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
  void fRelease(bool afterAPress) {
    const int taken = gReleasesTaken;
    if (afterAPress) mScreen->fSetButton(1, true);
    mScreen->fSetButton(1, false);
    ASSERT_TRUE(fPassUntil([taken] { return gReleasesTaken > taken; })) << "the release never reached SDL";
    fDeliver();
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

  // The screen of the held press, a player Ann past the tutorial on it.
  static void fReach(eHeld held) {
    game::PZ_PLAYER* ann = fNewPlayer(L"Ann", true, 0, 1);
    ASSERT_NE(ann, nullptr);
    if (held == eHeld::BOARD_STROKE) {
      fManager()->fCloseTitleScreen();
      ASSERT_TRUE(fManager()->fStartLevel(ann->fFindPack(0)->fGetLevel(0)->fGetId(), 0));
      ASSERT_NO_FATAL_FAILURE(fSettleOnBoard());
    } else {
      fManager()->fOpenOptions();
      ASSERT_NO_FATAL_FAILURE(fSettleOn("Options"));
    }
  }
  // Where the hand goes with the button down, from the press on.
  static std::vector<MS_POINT2I> fHeldPath(eHeld held) {
    if (held == eHeld::BOARD_STROKE) {
      std::vector<MS_POINT2I> cells;
      for (int column = 0; column < 3; ++column)
        cells.push_back(
            {static_cast<int>(fCellPoint(1, column).x), static_cast<int>(fCellPoint(1, column).y)});
      return cells;
    }
    const MS_POINT2I box = fCentre("Options", game::PZ_WINDOW_OPTIONS::ID_CURSOR);
    if (held == eHeld::CHECK_BOX) return {box};
    const MS_POINT2I centre = fCentre("Options", game::PZ_WINDOW_OPTIONS::ID_MUSIC);
    const auto at = [centre](float value) {
      return MS_POINT2I(
          static_cast<int>(static_cast<float>(centre.x) + fMusic()->fGetTravel() * (value - 0.5f)), centre.y);
    };
    return {at(fMusic()->fGetValue()), at(0.5f), at(0.25f)};
  }
  static bool fHolds(eHeld held) {
    switch (held) {
      case eHeld::BOARD_STROKE:
        return fScene()->fIsDragging();
      case eHeld::MUSIC_THUMB:
        return fMusic()->fIsDragging();
      case eHeld::CHECK_BOX:
        return fCursorBox()->fIsPressed();
    }
    return false;
  }
  // Back, the window the first click goes to has settled: the pause menu
  // over the level, or Options.
  static const char* fClickedWindow(eHeld held) {
    return held == eHeld::BOARD_STROKE ? "GP_Menu" : "Options";
  }
  static MS_POINT2I fClickTarget(eHeld held) {
    return held == eHeld::BOARD_STROKE ? fCentre("GP_Menu", game::PZ_WINDOW_GAME_MENU::ID_RESUME)
                                       : fCentre("Options", game::PZ_WINDOW_OPTIONS::ID_CURSOR);
  }
  // What the click does has happened: the level resumed, or the box turned.
  static bool fActed(eHeld held, bool tickedBefore) {
    if (held == eHeld::BOARD_STROKE) return !fWindows()->fIsShown("GP_Menu") && !fScene()->mPaused;
    return fCursorBox()->fIsChecked() != tickedBefore;
  }

  // The press taken and held along its path, then the window away: off the
  // screen, or only the focus gone. The game has heard of it.
  void fHoldThenGoAway(const sAwayAndBack& row) {
    const std::vector<MS_POINT2I> path = fHeldPath(row.held);
    ASSERT_NO_FATAL_FAILURE(fMoveHand(path.front()));
    mScreen->fSetButton(1, true);
    for (const MS_POINT2I& at : path) ASSERT_NO_FATAL_FAILURE(fMoveHand(at));
    ASSERT_TRUE(fPassUntil([&row] { return fHolds(row.held); })) << "the press was not taken";
    if (row.unmapped) {
      mScreen->fUnmap(mWindow);
    } else {
      mScreen->fFocus(0);
    }
    ASSERT_TRUE(fPassUntil([&row] {
      return !fHasFlag(SDL_WINDOW_INPUT_FOCUS) && (!row.unmapped || fHasFlag(SDL_WINDOW_HIDDEN));
    })) << "the window never went away";
    fDeliver();
  }
  // Back on the screen, with the focus or without it, as the row says.
  void fComeBack(const sAwayAndBack& row) {
    if (row.unmapped) mScreen->fMap(mWindow);
    if (row.focusBack) mScreen->fFocus(mWindow);
    ASSERT_TRUE(fPassUntil([&row] {
      return !fHasFlag(SDL_WINDOW_HIDDEN) && (!row.focusBack || fHasFlag(SDL_WINDOW_INPUT_FOCUS));
    })) << "the window never came back";
    fDeliver();
    ASSERT_NO_FATAL_FAILURE(fSettleOn(fClickedWindow(row.held)));
  }

  void fPlayOnScreen(const sAwayAndBack& row) {
    setenv("DISPLAY", mScreen->fDisplayName().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    ASSERT_NO_FATAL_FAILURE(fStart());
    mWindow = mScreen->fFindWindow(getpid(), mcWINDOW->fGetTitle());
    ASSERT_NE(mWindow, 0u) << "the game's window is not on the screen";
    SDL_AddEventWatch(fCountRelease, nullptr);
    ASSERT_NO_FATAL_FAILURE(fReach(row.held));
    const bool ticked = fCursorBox() != nullptr && fCursorBox()->fIsChecked();

    ASSERT_NO_FATAL_FAILURE(fHoldThenGoAway(row));
    // Off the screen the window never hears the release.
    if (row.releasedAway) mScreen->fSetButton(1, false);
    ASSERT_NO_FATAL_FAILURE(fComeBack(row));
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

  XvfbScreen* mScreen = nullptr;
  unsigned long mWindow = 0;
};

// Off the screen, the window hears nothing of the release: SDL saw the press
// only and still holds the button when the window comes back, and drops the
// next press of it as no change. A press cut by a focus loss while the window
// stays on the screen, the button still held when the focus comes back: SDL
// sees that release, which completes nothing, and the next click acts once.
TEST_P(AwayAndBack, TheFirstClickAfterTheWindowComesBackActs) {
  fInFreshProgram([this] {
    XvfbScreen screen;
    ASSERT_EQ(screen.fProblem(), "");
    mScreen = &screen;
    fPlayOnScreen(GetParam());
    // The game ends before its screen does.
    TearDown();
  });
}

INSTANTIATE_TEST_SUITE_P(Presses, AwayAndBack,
                         ::testing::Values(sAwayAndBack{"ResumeAfterAStrokeHeldThroughAMinimise",
                                                        eHeld::BOARD_STROKE, true, true, true},
                                           sAwayAndBack{"CheckBoxAfterAThumbDragHeldThroughAMinimise",
                                                        eHeld::MUSIC_THUMB, true, false, true},
                                           sAwayAndBack{"CheckBoxAfterItsOwnPressCutByAFocusLoss",
                                                        eHeld::CHECK_BOX, false, true, false}),
                         [](const ::testing::TestParamInfo<sAwayAndBack>& row) { return row.param.name; });

}  // namespace
