// The whole game on a real X screen of the test's own (Xvfb), laid out as a
// player's desktop is (its size, its monitors, a window manager or none):
// the picture the window shows, read back from the X server, is the whole
// game fitted to the size the window really has, and the game's pointer
// follows the same fit. Pictures are kept for review in the build folder
// ("screens/").
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/gui/MC_GUI_OBJECT.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/platform/MC_INPUT.h"
#include "engine/platform/MC_WINDOW.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/GameConfig.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "game/screens/PZ_WINDOW_OPTIONS.h"
#include "game/screens/PZ_WINDOW_TITLE.h"
#include "tests/support/PngBytes.h"
#include "tests/support/RealGamePlay.h"
#include "tests/support/ServiceTestFiles.h"
#include "tests/support/XvfbScreen.h"

using namespace MRV;
namespace fs = std::filesystem;

namespace {

using eWindowManager = XvfbScreen::eWindowManager;
using sPlace = XvfbScreen::sPlace;

// What the game clears to: the bands above and below the picture show it.
constexpr std::uint32_t kClearColour = 0x444444;
constexpr int kLogicalWidth = 1024;
constexpr int kLogicalHeight = 768;
// Right and left of a title button's middle (its text), inside the button.
constexpr float kButtonSide = 70.0f;

// The logical screen fitted into a window: as large as it fits, centred.
struct sFit {
  float scale = 1.0f;
  float left = 0.0f;
  float top = 0.0f;

  sFit(int width, int height)
      : scale(
            std::min(static_cast<float>(width) / kLogicalWidth, static_cast<float>(height) / kLogicalHeight)),
        left((static_cast<float>(width) - scale * kLogicalWidth) / 2.0f),
        top((static_cast<float>(height) - scale * kLogicalHeight) / 2.0f) {}
  MS_POINT2I fPixel(const MS_VECTOR2& logical) const {
    return MS_POINT2I(static_cast<int>(std::lround(left + logical.x * scale)),
                      static_cast<int>(std::lround(top + logical.y * scale)));
  }
};

std::uint32_t fAt(const XvfbScreen::sPicture& shot, int x, int y) {
  return shot.rgb[static_cast<std::size_t>(y) * shot.width + x];
}

// A title button's own blue, not the light background around it.
bool fIsButtonBlue(std::uint32_t rgb) {
  return static_cast<int>(rgb & 0xff) > static_cast<int>(rgb >> 16) + 80;
}

std::string fDescribe(const sPlace& place) {
  return std::to_string(place.width) + "x" + std::to_string(place.height) + " at " +
         std::to_string(place.left) + "," + std::to_string(place.top);
}

}  // namespace

void PrintTo(const XvfbScreen::sPlace& place, std::ostream* out) { *out << fDescribe(place); }

namespace {

// The game played on the test's own X screen, its window found there.
class PictureOnAScreen : public RealGamePlayTest {
 protected:
  // The case played in a fresh run of the program, on a screen of its own
  // of that size and those monitors, under the window manager (none when
  // not given).
  void fPlayOnItsOwnScreen(int width, int height, const std::vector<sPlace>& monitors,
                           std::optional<eWindowManager> managed, const std::function<void()>& play) {
    fInFreshProgram([&] {
      XvfbScreen screen(width, height);
      ASSERT_EQ(screen.fProblem(), "");
      if (!monitors.empty()) {
        ASSERT_TRUE(screen.fSplitIntoMonitors(monitors));
      }
      if (managed) {
        ASSERT_EQ(screen.fStartWindowManager(folder, *managed), "");
      }
      mScreen = &screen;
      play();
      TearDown();
    });
  }

  // The game started on the screen (full screen when the player chose it
  // before), up to its title screen, and its window found there.
  void fStartOnScreen(bool fullScreenChosen) {
    if (fullScreenChosen) {
      fs::create_directories(fUserFolder());
      std::ofstream(fUserFolder() / "game.xml") << "<game>\n\t<fullscreen value=\"true\" />\n</game>\n";
    }
    setenv("DISPLAY", mScreen->fDisplayName().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    ASSERT_NO_FATAL_FAILURE(fStart());
    mWindow = mScreen->fFindWindow(getpid(), mcWINDOW->fGetTitle());
    ASSERT_NE(mWindow, 0u) << "the game's window is not on the screen";
  }

  // Where the game's window is on the screen now, and its size.
  sPlace fPlaceNow() {
    for (const XvfbScreen::sWindow& window : mScreen->fWindows())
      if (window.id == mWindow) return {window.left, window.top, window.width, window.height};
    return {};
  }
  // Frames until the window is at one of the places (a window manager
  // places it in its own time); the place it is at in the end.
  sPlace fAwaitPlace(const std::vector<sPlace>& places) {
    sPlace now;
    fPassUntil(
        [&] {
          now = fPlaceNow();
          return std::find(places.begin(), places.end(), now) != places.end();
        },
        60.0);
    return now;
  }

  // The logical points that show a title button's blue.
  static std::vector<MS_VECTOR2> fTitleButtonSides() {
    std::vector<MS_VECTOR2> sides;
    for (const int id : {game::PZ_WINDOW_TITLE::ID_PLAY, game::PZ_WINDOW_TITLE::ID_OPTIONS,
                         game::PZ_WINDOW_TITLE::ID_EXIT}) {
      const MS_VECTOR2 centre = fControlCentre("Title", id);
      sides.push_back(centre - MS_VECTOR2(kButtonSide, 0.0f));
      sides.push_back(centre + MS_VECTOR2(kButtonSide, 0.0f));
    }
    return sides;
  }

  // What the picture shows wrong for the whole logical screen fitted into
  // the window; empty when nothing: the bands above and below it in the
  // clear colour, those beside it filled with the side bars, the picture
  // itself up to its edges, and each of the points there.
  static std::string fWrongInPicture(const XvfbScreen::sPicture& shot, const std::vector<MS_VECTOR2>& points,
                                     const std::function<bool(std::uint32_t)>& shows) {
    const sFit fit(shot.width, shot.height);
    const int top = static_cast<int>(fit.top);
    const int left = static_cast<int>(fit.left);
    // A pixel in from the picture's edges: the drawn screen ends within its last pixel.
    for (const int x : {left + 2, shot.width / 2, shot.width - 3 - left}) {
      if (top >= 2 &&
          (fAt(shot, x, top / 2) != kClearColour || fAt(shot, x, shot.height - 1 - top / 2) != kClearColour))
        return "no clear band above or below the picture at column " + std::to_string(x);
      for (const int y : {top + 2, shot.height - 3 - top})
        if (fAt(shot, x, y) == kClearColour)
          return "no picture at " + std::to_string(x) + "," + std::to_string(y);
    }
    if (left >= 2 && (fAt(shot, left / 2, shot.height / 2) == kClearColour ||
                      fAt(shot, shot.width - 1 - left / 2, shot.height / 2) == kClearColour))
      return "no side bars beside the picture";
    for (const MS_VECTOR2& point : points) {
      const MS_POINT2I pixel = fit.fPixel(point);
      if (pixel.x < 0 || pixel.y < 0 || pixel.x >= shot.width || pixel.y >= shot.height ||
          !shows(fAt(shot, pixel.x, pixel.y)))
        return "the picture's point " + std::to_string(static_cast<int>(point.x)) + "," +
               std::to_string(static_cast<int>(point.y)) + " is not where it belongs, at " +
               std::to_string(pixel.x) + "," + std::to_string(pixel.y);
    }
    return "";
  }

  // Frames until the window shows the whole picture with the points; the
  // picture is kept under the name.
  void fExpectTheWholePicture(const std::string& name, const std::vector<MS_VECTOR2>& points,
                              const std::function<bool(std::uint32_t)>& shows) {
    XvfbScreen::sPicture shot;
    std::string wrong;
    fPassUntil(
        [&] {
          shot = mScreen->fPicture(mWindow);
          wrong = shot.width > 0 ? fWrongInPicture(shot, points, shows) : "no picture";
          return wrong.empty();
        },
        30.0);
    if (shot.width > 0) fKeepPicture(name, shot.width, shot.height, shot.rgb);
    EXPECT_EQ(wrong, "") << "in the window's " << shot.width << "x" << shot.height << " picture (" << name
                         << ")";
  }

  // The hand puts the pointer over the window pixel each logical point is
  // fitted to; the game's pointer is on that point each time.
  void fExpectThePointerMapped(const std::vector<MS_VECTOR2>& points) {
    const sPlace place = fPlaceNow();
    const sFit fit(place.width, place.height);
    for (const MS_VECTOR2& point : points) {
      const MS_POINT2I pixel = fit.fPixel(point);
      const MS_POINT2I logical(static_cast<int>(point.x), static_cast<int>(point.y));
      mScreen->fMovePointer(mWindow, pixel.x, pixel.y);
      EXPECT_TRUE(fPassUntil(
          [logical] {
            const MS_POINT2I at = mcINPUT->fGetPointer();
            return std::abs(at.x - logical.x) <= 1 && std::abs(at.y - logical.y) <= 1;
          },
          30.0))
          << "the window pixel " << pixel.x << "," << pixel.y << " is the picture's " << logical.x << ","
          << logical.y << ", the game takes it for " << mcINPUT->fGetPointer().x << ","
          << mcINPUT->fGetPointer().y;
    }
  }

  static MS_VECTOR2 fOptionsBox() {
    return fControlCentre("Options", game::PZ_WINDOW_OPTIONS::ID_FULLSCREEN);
  }
  static MC_GUI_OBJECT* fOptionsControl(int id) {
    const MRV_GF::G_WINDOW* options = fWindows()->fFind("Options");
    return options != nullptr ? options->fGetGuiRoot()->fFindById(id) : nullptr;
  }

  XvfbScreen* mScreen = nullptr;
  unsigned long mWindow = 0;
};

// A desktop a player starts the game on, and the places the game's window
// may fill there.
struct sDesktop {
  const char* name;
  int width;
  int height;
  std::vector<sPlace> monitors;  // none: the screen is one monitor
  std::optional<eWindowManager> managed;
  bool fullScreenChosen;  // else a new player's start
  std::vector<sPlace> places;
};

void PrintTo(const sDesktop& row, std::ostream* out) { *out << row.name; }

class TheWholeGame : public PictureOnAScreen, public ::testing::WithParamInterface<sDesktop> {};

// Full screen fills the window the game gets: on one screen split into two
// monitors a window manager gives it one of them (SDL sees one display of
// both); on a desktop smaller than the game's screen either way the game
// starts full screen, and Options offers to turn it off there.
TEST_P(TheWholeGame, IsInTheWindowItGetsAndThePointerFollows) {
  const sDesktop& row = GetParam();
  fPlayOnItsOwnScreen(row.width, row.height, row.monitors, row.managed, [this, &row] {
    ASSERT_NO_FATAL_FAILURE(fStartOnScreen(row.fullScreenChosen));
    const sPlace place = fAwaitPlace(row.places);
    ASSERT_TRUE(std::find(row.places.begin(), row.places.end(), place) != row.places.end())
        << "the game's window is at " << fDescribe(place);
    EXPECT_TRUE(game::fIsFullscreen());
    const std::vector<MS_VECTOR2> buttons = fTitleButtonSides();
    fExpectTheWholePicture(std::string("whole_game_") + row.name, buttons, fIsButtonBlue);
    fExpectThePointerMapped(buttons);
    if (row.fullScreenChosen) return;
    // The new player's Options offer full screen; the run's full screen is
    // not saved as the player's choice.
    ASSERT_NE(fNewPlayer(L"Ann", true, 0, 1), nullptr);
    fManager()->fOpenOptions();
    ASSERT_NO_FATAL_FAILURE(fSettleOn("Options"));
    const MC_GUI_OBJECT* box = fOptionsControl(game::PZ_WINDOW_OPTIONS::ID_FULLSCREEN);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->fIsVisible() && box->fIsEnabled()) << "Options offer no full screen";
    EXPECT_TRUE(fOptionsControl(game::PZ_WINDOW_OPTIONS::ID_FULLSCREEN_CAPTION)->fIsVisible());
    fManager()->fSave();
    EXPECT_NE(fReadServiceTestFile(fUserFolder() / "game.xml").find("value=\"false\""), std::string::npos);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, TheWholeGame,
    ::testing::Values(
        sDesktop{"FullScreenOnOneOfTwoMonitorsUnderOpenbox",
                 2560,
                 1024,
                 {{0, 0, 1280, 1024}, {1280, 0, 1280, 1024}},
                 eWindowManager::Openbox,
                 true,
                 {{0, 0, 1280, 1024}, {1280, 0, 1280, 1024}}},
        sDesktop{"NewPlayerOn1280x720UnderOpenbox",
                 1280,
                 720,
                 {},
                 eWindowManager::Openbox,
                 false,
                 {{0, 0, 1280, 720}}},
        sDesktop{"NewPlayerOn800x600UnderOpenbox",
                 800,
                 600,
                 {},
                 eWindowManager::Openbox,
                 false,
                 {{0, 0, 800, 600}}},
        sDesktop{"NewPlayerOn800x600WithoutAWindowManager", 800, 600, {}, {}, false, {{0, 0, 800, 600}}}),
    [](const ::testing::TestParamInfo<sDesktop>& row) { return row.param.name; });

// Full screen switched in Options on a screen with no window manager, one
// switch after another from a start in a window or in full screen.
struct sSwitches {
  const char* name;
  bool startFullScreen;
  std::vector<bool> switches;  // full screen after each click on the box
};

void PrintTo(const sSwitches& row, std::ostream* out) { *out << row.name; }

class FullScreenWithoutAWindowManager : public PictureOnAScreen,
                                        public ::testing::WithParamInterface<sSwitches> {
 protected:
  // The screen, which full screen covers; a window is centred on it.
  static constexpr sPlace kWholeScreen{0, 0, 1280, 1024};
  static constexpr sPlace kCentred{128, 128, 1024, 768};

  // The hand clicks Options' full-screen box where the window shows it.
  void fClickTheBox() {
    ASSERT_NO_FATAL_FAILURE(fExpectThePointerMapped({fOptionsBox()}));
    mScreen->fSetButton(1, true);
    mScreen->fSetButton(1, false);
  }
};

// Nobody but the game sizes its window here: full screen is the window at
// the display's place and size, marked full screen, showing the whole
// picture; a window again is the game's size, centred, without the mark.
TEST_P(FullScreenWithoutAWindowManager, IsTheWholeScreenAndAWindowAgainIsUnmarked) {
  const sSwitches& row = GetParam();
  fPlayOnItsOwnScreen(1280, 1024, {}, {}, [this, &row] {
    ASSERT_NO_FATAL_FAILURE(fStartOnScreen(row.startFullScreen));
    ASSERT_NE(fNewPlayer(L"Ann", true, 0, 1), nullptr);
    fManager()->fOpenOptions();
    ASSERT_NO_FATAL_FAILURE(fSettleOn("Options"));
    int step = 0;
    for (const bool fullScreen : row.switches) {
      SCOPED_TRACE("switch " + std::to_string(++step) + (fullScreen ? " to full screen" : " to a window"));
      ASSERT_NO_FATAL_FAILURE(fClickTheBox());
      ASSERT_TRUE(fPassUntil([fullScreen] { return game::fIsFullscreen() == fullScreen; }))
          << "the click on the box switched nothing";
      const sPlace wanted = fullScreen ? kWholeScreen : kCentred;
      const sPlace place = fAwaitPlace({wanted});
      EXPECT_EQ(place, wanted);
      EXPECT_EQ(mScreen->fMarkedFullScreen(mWindow), fullScreen);
      fExpectTheWholePicture(
          std::string("options_without_a_window_manager_") + row.name + "_" + std::to_string(step),
          {fOptionsBox()}, [](std::uint32_t rgb) { return rgb != kClearColour; });
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Switches, FullScreenWithoutAWindowManager,
                         ::testing::Values(sSwitches{"FromAWindow", false, {true, false, true}},
                                           sSwitches{"FromAFullScreenStart", true, {false, true}}),
                         [](const ::testing::TestParamInfo<sSwitches>& row) { return row.param.name; });

}  // namespace
