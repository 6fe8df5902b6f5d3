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

#include "engine/gui/MC_GUI_CHECKBOX_INTERFACE.h"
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

bool fWhollyIn(const sPlace& inner, const sPlace& outer) {
  return inner.left >= outer.left && inner.top >= outer.top &&
         inner.left + inner.width <= outer.left + outer.width &&
         inner.top + inner.height <= outer.top + outer.height;
}

}  // namespace

void PrintTo(const XvfbScreen::sPlace& place, std::ostream* out) { *out << fDescribe(place); }

namespace {

// The game played on the test's own X screen, its window found there.
class PictureOnAScreen : public RealGamePlayTest {
 protected:
  // The case played in a fresh run of the program, on a screen of its own
  // of that size and those monitors, under the window manager (none when
  // not given), with a panel that high along its bottom (none for 0).
  void fPlayOnItsOwnScreen(int width, int height, const std::vector<sPlace>& monitors,
                           std::optional<eWindowManager> managed, const std::function<void()>& play) {
    fPlayOnItsOwnScreen(width, height, monitors, managed, 0, play);
  }
  void fPlayOnItsOwnScreen(int width, int height, const std::vector<sPlace>& monitors,
                           std::optional<eWindowManager> managed, int panel,
                           const std::function<void()>& play) {
    fInFreshProgram([&] {
      XvfbScreen screen(width, height);
      ASSERT_EQ(screen.fProblem(), "");
      if (!monitors.empty()) {
        ASSERT_TRUE(screen.fSplitIntoMonitors(monitors));
      }
      if (managed) {
        ASSERT_EQ(screen.fStartWindowManager(folder, *managed), "");
      }
      if (panel > 0) {
        ASSERT_TRUE(screen.fMakePanel(panel));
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
  static bool fBoxTicked() {
    const auto* box =
        dynamic_cast<MC_GUI_CHECKBOX_INTERFACE*>(fOptionsControl(game::PZ_WINDOW_OPTIONS::ID_FULLSCREEN));
    return box != nullptr && box->fIsChecked();
  }

  // The whole screen is kept as a picture under the name.
  void fKeepTheScreen(const std::string& name) {
    const XvfbScreen::sPicture screen = mScreen->fPicture(0);
    if (screen.width > 0) fKeepPicture(name, screen.width, screen.height, screen.rgb);
  }
  // The window's frame lies wholly in the part of the screen given.
  void fExpectTheFrameIn(const sPlace& room) {
    const sPlace frame = mScreen->fFramePlace(mWindow);
    EXPECT_TRUE(fWhollyIn(frame, room))
        << "the frame is " << fDescribe(frame) << ", not within " << fDescribe(room);
  }

  // Every place the window had on the screen since it was made was one of
  // these: a window that starts full screen is never first seen as a window.
  void fExpectOnlyEverAt(const std::vector<sPlace>& places) {
    for (const XvfbScreen::sWindow& window : mScreen->fWindows()) {
      if (window.id != mWindow) continue;
      for (const sPlace& shown : window.placesShown)
        EXPECT_TRUE(std::find(places.begin(), places.end(), shown) != places.end())
            << "the game's window was on the screen at " << fDescribe(shown);
    }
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
  bool fullScreen;        // the game starts full screen, else in a window
  std::vector<sPlace> places;
  // What the window's frame lies wholly in: the screen, or the room a
  // panel leaves.
  sPlace room;
  int panel = 0;  // the height of a panel along the screen's bottom; 0: none
};

void PrintTo(const sDesktop& row, std::ostream* out) { *out << row.name; }

class TheWholeGame : public PictureOnAScreen, public ::testing::WithParamInterface<sDesktop> {};

// The whole game is on the screen from the start: full screen fills the
// window the game gets (on one screen split into two monitors a window
// manager gives it one of them, SDL seeing one display of both); a window,
// its frame included, lies wholly in the room the desktop gives windows,
// and where it would not fit there (a desktop of the game's size, or a
// laptop's 1366x768, with a title bar above the window) the game starts full
// screen. Options offer full screen, the box showing what the window is.
TEST_P(TheWholeGame, IsInTheWindowItGetsAndThePointerFollows) {
  const sDesktop& row = GetParam();
  fPlayOnItsOwnScreen(row.width, row.height, row.monitors, row.managed, row.panel, [this, &row] {
    ASSERT_NO_FATAL_FAILURE(fStartOnScreen(row.fullScreenChosen));
    const sPlace place = fAwaitPlace(row.places);
    ASSERT_TRUE(std::find(row.places.begin(), row.places.end(), place) != row.places.end())
        << "the game's window is at " << fDescribe(place);
    EXPECT_EQ(game::fIsFullscreen(), row.fullScreen);
    fExpectTheFrameIn(row.room);
    fKeepTheScreen(std::string("whole_game_screen_") + row.name);
    if (row.fullScreen) fExpectOnlyEverAt(row.places);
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
    EXPECT_EQ(fBoxTicked(), mScreen->fMarkedFullScreen(mWindow))
        << "the box shows another mode than the window's";
    fManager()->fSave();
    EXPECT_NE(fReadServiceTestFile(fUserFolder() / "game.xml").find("value=\"false\""), std::string::npos);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, TheWholeGame,
    ::testing::Values(sDesktop{"FullScreenOnOneOfTwoMonitorsUnderOpenbox",
                               2560,
                               1024,
                               {{0, 0, 1280, 1024}, {1280, 0, 1280, 1024}},
                               eWindowManager::Openbox,
                               true,
                               true,
                               {{0, 0, 1280, 1024}, {1280, 0, 1280, 1024}},
                               {0, 0, 2560, 1024}},
                      sDesktop{"NewPlayerOn1280x720UnderOpenbox",
                               1280,
                               720,
                               {},
                               eWindowManager::Openbox,
                               false,
                               true,
                               {{0, 0, 1280, 720}},
                               {0, 0, 1280, 720}},
                      sDesktop{"NewPlayerOn800x600UnderOpenbox",
                               800,
                               600,
                               {},
                               eWindowManager::Openbox,
                               false,
                               true,
                               {{0, 0, 800, 600}},
                               {0, 0, 800, 600}},
                      sDesktop{"NewPlayerOn800x600WithoutAWindowManager",
                               800,
                               600,
                               {},
                               {},
                               false,
                               true,
                               {{0, 0, 800, 600}},
                               {0, 0, 800, 600}},
                      // A laptop's panel: the frame's title bar leaves the window no room.
                      sDesktop{"NewPlayerOn1366x768UnderOpenbox",
                               1366,
                               768,
                               {},
                               eWindowManager::Openbox,
                               false,
                               true,
                               {{0, 0, 1366, 768}},
                               {0, 0, 1366, 768}},
                      sDesktop{"NewPlayerOn1024x768UnderOpenbox",
                               1024,
                               768,
                               {},
                               eWindowManager::Openbox,
                               false,
                               true,
                               {{0, 0, 1024, 768}},
                               {0, 0, 1024, 768}},
                      // JWM makes a window of the screen's size full screen itself.
                      sDesktop{"NewPlayerOn1024x768UnderJwm",
                               1024,
                               768,
                               {},
                               eWindowManager::Jwm,
                               false,
                               true,
                               {{0, 0, 1024, 768}},
                               {0, 0, 1024, 768}},
                      // The frame fits: it is centred on the screen, the window inside it.
                      sDesktop{"NewPlayerOn1280x800UnderOpenbox",
                               1280,
                               800,
                               {},
                               eWindowManager::Openbox,
                               false,
                               false,
                               {{128, 26, 1024, 768}},
                               {0, 0, 1280, 800}},
                      // A task bar along the screen's bottom: the frame fits the screen
                      // but not the room the bar leaves.
                      sDesktop{"NewPlayerOn1280x800WithATaskBarUnderJwm",
                               1280,
                               800,
                               {},
                               eWindowManager::JwmWithTaskBar,
                               false,
                               true,
                               {{0, 0, 1280, 800}},
                               {0, 0, 1280, 800}},
                      // A panel along the screen's bottom: the frame fits the room it
                      // leaves and is centred there, clear of it.
                      sDesktop{"NewPlayerOn1280x860WithAPanelUnderOpenbox",
                               1280,
                               860,
                               {},
                               eWindowManager::Openbox,
                               false,
                               false,
                               {{128, 32, 1024, 768}},
                               {0, 0, 1280, 812},
                               48}),
    [](const ::testing::TestParamInfo<sDesktop>& row) { return row.param.name; });

// A full-screen window that another client sizes after the start (as a
// window manager or a change of the screen's monitors does) shows the whole
// game at each size, and a click acts where the picture shows it.
TEST_F(PictureOnAScreen, AFullScreenWindowSizedAfterTheStartShowsTheWholeGame) {
  fPlayOnItsOwnScreen(1280, 1024, {}, {}, [this] {
    ASSERT_NO_FATAL_FAILURE(fStartOnScreen(true));
    ASSERT_EQ(fAwaitPlace({{0, 0, 1280, 1024}}), (sPlace{0, 0, 1280, 1024}));
    ASSERT_NE(fNewPlayer(L"Ann", true, 0, 1), nullptr);
    for (const sPlace& given : {sPlace{0, 0, 1280, 720}, sPlace{0, 0, 1024, 900}}) {
      SCOPED_TRACE("sized to " + fDescribe(given));
      mScreen->fMoveResize(mWindow, given);
      ASSERT_EQ(fAwaitPlace({given}), given);
      // Off the buttons, which the pointer would light up.
      mScreen->fMovePointer(mWindow, 0, 0);
      const std::vector<MS_VECTOR2> buttons = fTitleButtonSides();
      fExpectTheWholePicture(
          "sized_after_the_start_" + std::to_string(given.width) + "x" + std::to_string(given.height),
          buttons, fIsButtonBlue);
      if (HasFailure()) return;
      fExpectThePointerMapped(buttons);
    }
    // The title's Options button, clicked where it is drawn, opens Options.
    const MS_POINT2I pixel =
        sFit(1024, 900).fPixel(fControlCentre("Title", game::PZ_WINDOW_TITLE::ID_OPTIONS));
    mScreen->fMovePointer(mWindow, pixel.x, pixel.y);
    mScreen->fSetButton(1, true);
    mScreen->fSetButton(1, false);
    EXPECT_TRUE(fPassUntil([] { return fIsIdleOn("Options"); }, 60.0))
        << "the click on Options did not open them; shown: " << fShownNames();
  });
}

// One click on Options' full-screen box, and what the window is after it:
// full screen, or a window whose inside is at the place.
struct sSwitch {
  bool fullScreen;
  sPlace place;
};

// Full screen switched in Options, one switch after another from a start
// in a window or in full screen (chosen, or where a window has no room), on
// a screen of that size under the window manager (none when not given).
struct sSwitches {
  const char* name;
  int width;
  int height;
  std::optional<eWindowManager> managed;
  bool startFullScreen;  // chosen before the start
  std::vector<sSwitch> switches;
};

void PrintTo(const sSwitches& row, std::ostream* out) { *out << row.name; }

class FullScreenSwitchedInOptions : public PictureOnAScreen, public ::testing::WithParamInterface<sSwitches> {
 protected:
  // The hand clicks Options' full-screen box where the window shows it.
  void fClickTheBox() {
    ASSERT_NO_FATAL_FAILURE(fExpectThePointerMapped({fOptionsBox()}));
    mScreen->fSetButton(1, true);
    mScreen->fSetButton(1, false);
  }

  // Each click switches the window: it is at its place, carries the
  // full-screen mark only in full screen, the box shows what it is, and it
  // shows the whole picture (where a window fits on the screen at all).
  void fSwitchAndSee(const std::string& folder) {
    const sSwitches& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(fStartOnScreen(row.startFullScreen));
    ASSERT_NE(fNewPlayer(L"Ann", true, 0, 1), nullptr);
    fManager()->fOpenOptions();
    ASSERT_NO_FATAL_FAILURE(fSettleOn("Options"));
    int step = 0;
    for (const sSwitch& to : row.switches) {
      SCOPED_TRACE("switch " + std::to_string(++step) + (to.fullScreen ? " to full screen" : " to a window"));
      ASSERT_NO_FATAL_FAILURE(fClickTheBox());
      ASSERT_TRUE(fPassUntil([&to] { return game::fIsFullscreen() == to.fullScreen; }))
          << "the click on the box switched nothing";
      EXPECT_EQ(fAwaitPlace({to.place}), to.place);
      EXPECT_EQ(mScreen->fMarkedFullScreen(mWindow), to.fullScreen);
      EXPECT_EQ(fBoxTicked(), to.fullScreen);
      const std::string name = folder + row.name + "_" + std::to_string(step);
      fKeepTheScreen(name + "_screen");
      const sPlace frame = mScreen->fFramePlace(mWindow);
      EXPECT_TRUE(fWhollyIn({frame.left, frame.top, 1, 1}, {0, 0, row.width, row.height}))
          << "the frame's corner is off the screen: " << fDescribe(frame);
      if (fWhollyIn(to.place, {0, 0, row.width, row.height}))
        fExpectTheWholePicture(name, {fOptionsBox()}, [](std::uint32_t rgb) { return rgb != kClearColour; });
    }
  }
};

// Nobody but the game sizes its window here: full screen is the window at
// the display's place and size, marked full screen, showing the whole
// picture; a window again is the game's size, centred, without the mark.
class FullScreenWithoutAWindowManager : public FullScreenSwitchedInOptions {};

TEST_P(FullScreenWithoutAWindowManager, IsTheWholeScreenAndAWindowAgainIsUnmarked) {
  const sSwitches& row = GetParam();
  fPlayOnItsOwnScreen(row.width, row.height, {}, row.managed,
                      [this] { fSwitchAndSee("options_without_a_window_manager_"); });
}

constexpr sPlace kWholeScreen{0, 0, 1280, 1024};
constexpr sPlace kCentred{128, 128, 1024, 768};

INSTANTIATE_TEST_SUITE_P(
    Switches, FullScreenWithoutAWindowManager,
    ::testing::Values(
        sSwitches{"FromAWindow",
                  1280,
                  1024,
                  {},
                  false,
                  {{true, kWholeScreen}, {false, kCentred}, {true, kWholeScreen}}},
        sSwitches{"FromAFullScreenStart", 1280, 1024, {}, true, {{false, kCentred}, {true, kWholeScreen}}}),
    [](const ::testing::TestParamInfo<sSwitches>& row) { return row.param.name; });

// Under a window manager the window manager makes full screen and frames the
// window again; the game leaves the window's size, place and mark to it
// after asking. A window chosen where it has no room lies with its frame's
// corner at the screen's, its title bar on the screen, so it can be moved.
class FullScreenUnderAWindowManager : public FullScreenSwitchedInOptions {};

TEST_P(FullScreenUnderAWindowManager, IsTheWindowManagersAndAWindowKeepsItsTitleBarOnTheScreen) {
  const sSwitches& row = GetParam();
  fPlayOnItsOwnScreen(row.width, row.height, {}, row.managed,
                      [this] { fSwitchAndSee("options_under_a_window_manager_"); });
}

INSTANTIATE_TEST_SUITE_P(
    Switches, FullScreenUnderAWindowManager,
    ::testing::Values(
        sSwitches{"OpenboxFromAWindow",
                  1280,
                  1024,
                  eWindowManager::Openbox,
                  false,
                  {{true, kWholeScreen}, {false, {128, 138, 1024, 768}}, {true, kWholeScreen}}},
        sSwitches{
            "OpenboxOn800x600", 800, 600, eWindowManager::Openbox, false, {{false, {1, 20, 1024, 768}}}},
        sSwitches{"JwmOn1024x768",
                  1024,
                  768,
                  eWindowManager::Jwm,
                  false,
                  {{false, {5, 23, 1024, 768}}, {true, {0, 0, 1024, 768}}}}),
    [](const ::testing::TestParamInfo<sSwitches>& row) { return row.param.name; });

}  // namespace
