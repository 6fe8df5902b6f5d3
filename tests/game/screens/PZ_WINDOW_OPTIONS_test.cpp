/*
 * Tests for the options window, driven through the shared ScreenWorld. fLoadOptions builds and
 * loads three windows: Options, with two sliders, two check boxes, a caption label and four
 * buttons; a Help window; and a Credits window. Each test loads them first, may add a player, and
 * then calls fOpen. The tests check four things: the controls copy the profile when the window
 * opens, fApply writes them back at once, fRestore or the restore button brings back the values
 * from opening, and the full-screen box keeps the run's state apart from the saved choice.
 */
#include "game/screens/PZ_WINDOW_OPTIONS.h"

#include <gtest/gtest.h>

#include "engine/gui/MC_GUI_CHECKBOX_INTERFACE.h"
#include "engine/gui/MC_GUI_SIMPLE_SLIDER.h"
#include "engine/platform/MR_SYSTEM.h"
#include "game/app/GameConfig.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "tests/game/screens/ScreenTestKit.h"

namespace {

using screentest::ScreenWorld;

// "Options" with its sliders, check boxes and buttons, "Help" and "Credits".
void fLoadOptions() {
  ScreenWorld& world = ScreenWorld::fGet();
  std::string gui;
  // Slider 10 sits at y -200 and slider 9 at y -150.
  for (int id : {10, 9}) {
    gui += "<SIMPLESLIDER ID=\"" + std::to_string(id) + "\" PROGRESS=\"track.png\" RUNNER=\"knob.png\">" +
           screentest::fPosition(0, id == 10 ? -200 : -150) + "</SIMPLESLIDER>";
  }
  // The two check boxes stack 50 pixels apart on the left, under the sliders.
  gui += R"(<CHECKBOX ID="8" TEXTURE="box.png">)" + screentest::fPosition(-200, -100) + "</CHECKBOX>";
  gui += R"(<CHECKBOX ID="7" TEXTURE="box.png">)" + screentest::fPosition(-200, -50) + "</CHECKBOX>";
  gui += std::string(R"(<WLABEL ID="11" )") + screentest::kLabel + R"( TEXT="opt_fullscreen"/>)";
  // Buttons 3 to 6 sit in a row 120 pixels apart at y 200: id 3 at x -300, id 5 at -300 + 120 * 2
  // = -60, id 6 at 60.
  for (int id : {3, 4, 5, 6}) gui += screentest::fButton(id, -300 + 120 * (id - 3), 200);
  world.fAdd("options.xml", screentest::fWindowFile("PZ_WINDOW_OPTIONS", "Options", gui));
  world.fAdd("help.xml", screentest::fWindowFile("PZ_WINDOW_HELP", "Help", "", "",
                                                 R"(_typeOpen="SH_MOMENTAL" layer="30")"));
  // Credits gets buttons 1 and 2. The last test expects only the button with ID_CREDITS_CLOSE to
  // close it.
  world.fAdd("credits.xml",
             screentest::fWindowFile("G_WINDOW_SIMPLE", "Credits",
                                     screentest::fButton(1, 0, 0) + screentest::fButton(2, 0, 100), "",
                                     R"(_typeOpen="SH_MOMENTAL" _typeClose="SH_MOMENTAL" layer="30")"));
  // A failed ASSERT only returns from this helper, so every caller wraps the call in
  // ASSERT_NO_FATAL_FAILURE as well.
  ASSERT_NO_FATAL_FAILURE(world.fLoad({"options.xml", "help.xml", "credits.xml"}));
}

game::PZ_WINDOW_OPTIONS& fOptions() {
  // The window is looked up on every call, so these helpers follow whatever the latest
  // fLoadOptions loaded.
  return *dynamic_cast<game::PZ_WINDOW_OPTIONS*>(ScreenWorld::fGet().fWindow("Options"));
}
MRV::MC_GUI_SIMPLE_SLIDER& fSlider(int id) {
  return *dynamic_cast<MRV::MC_GUI_SIMPLE_SLIDER*>(fOptions().fGetGuiRoot()->fFindById(id));
}
MRV::MC_GUI_CHECKBOX_INTERFACE& fBox(int id) {
  return *dynamic_cast<MRV::MC_GUI_CHECKBOX_INTERFACE*>(fOptions().fGetGuiRoot()->fFindById(id));
}
void fOpen() {
  game::fGetWindowManager()->fShow("Options", true);
  // Settling lets the show finish before a test reads the controls.
  ScreenWorld::fGet().fSettle();
}

TEST(OptionsWindow, ChangesApplyAtOnceAndTakeBackRestoresTheOpeningValues) {
  ASSERT_NO_FATAL_FAILURE(fLoadOptions());
  ScreenWorld& world = ScreenWorld::fGet();
  game::PZ_PLAYER* ann = world.fAddPlayer(L"Ann");
  ann->fSetMusicVolume(50.0f);
  ann->fSetSoundVolume(80.0f);
  ann->fSetGameCursor(false);
  fOpen();
  // Profile volumes run 0 to 100 and sliders 0 to 1: 50 reads as 0.5 and 80 as 0.8.
  EXPECT_FLOAT_EQ(fSlider(game::PZ_WINDOW_OPTIONS::ID_MUSIC).fGetValue(), 0.5f);
  EXPECT_FLOAT_EQ(fSlider(game::PZ_WINDOW_OPTIONS::ID_SOUND).fGetValue(), 0.8f);
  EXPECT_FALSE(fBox(game::PZ_WINDOW_OPTIONS::ID_CURSOR).fIsChecked());

  fSlider(game::PZ_WINDOW_OPTIONS::ID_MUSIC).fSetValue(1.0f);
  fBox(game::PZ_WINDOW_OPTIONS::ID_CURSOR).fSetChecked(true, true);
  // Applying writes at once. Music 1.0 becomes 100, sound keeps 80 because its slider was not
  // moved, and the current player stays Ann.
  fOptions().fApply();
  EXPECT_FLOAT_EQ(ann->fGetMusicVolume(), 100.0f);
  EXPECT_FLOAT_EQ(ann->fGetSoundVolume(), 80.0f);
  EXPECT_TRUE(ann->fGetGameCursor());
  EXPECT_EQ(game::PZ_GAME_MANAGER::fGetGameManager()->fGetCurrentPlayer(), ann);

  // The restore button brings back 50, 80 and the unticked cursor, and it also closes the window.
  world.fClick("Options", game::PZ_WINDOW_OPTIONS::ID_RESTORE);
  world.fSettle();
  EXPECT_FLOAT_EQ(ann->fGetMusicVolume(), 50.0f);
  EXPECT_FLOAT_EQ(ann->fGetSoundVolume(), 80.0f);
  EXPECT_FALSE(ann->fGetGameCursor());
  EXPECT_FALSE(world.fShown("Options"));

  // A second opening copies the profile as it is then.
  ann->fSetMusicVolume(20.0f);
  // Reopening takes 20 as the new opening value, so fRestore goes back to 20, not 50.
  fOpen();
  fSlider(game::PZ_WINDOW_OPTIONS::ID_MUSIC).fSetValue(0.9f);
  fOptions().fApply();
  fOptions().fRestore();
  EXPECT_FLOAT_EQ(ann->fGetMusicVolume(), 20.0f);
}

// With no player, the controls show 0.5, 0.5, a ticked cursor and windowed mode. Applying does not
// create a current player.
TEST(OptionsWindow, WithoutAPlayerTheDefaultsStayAndKeepStillCloses) {
  ASSERT_NO_FATAL_FAILURE(fLoadOptions());
  fOpen();
  EXPECT_FLOAT_EQ(fSlider(game::PZ_WINDOW_OPTIONS::ID_MUSIC).fGetValue(), 0.5f);
  EXPECT_FLOAT_EQ(fSlider(game::PZ_WINDOW_OPTIONS::ID_SOUND).fGetValue(), 0.5f);
  EXPECT_TRUE(fBox(game::PZ_WINDOW_OPTIONS::ID_CURSOR).fIsChecked());
  EXPECT_FALSE(fBox(game::PZ_WINDOW_OPTIONS::ID_FULLSCREEN).fIsChecked());
  fSlider(game::PZ_WINDOW_OPTIONS::ID_SOUND).fSetValue(0.1f);
  fOptions().fApply();
  EXPECT_EQ(game::PZ_GAME_MANAGER::fGetGameManager()->fGetCurrentPlayer(), nullptr);
  ScreenWorld::fGet().fClick("Options", game::PZ_WINDOW_OPTIONS::ID_KEEP);
  ScreenWorld::fGet().fSettle();
  EXPECT_FALSE(ScreenWorld::fGet().fShown("Options"));
}

// Full screen scales the picture to any desktop, so it is offered on every
// one, smaller than the game's screen included, showing the run's setting.
TEST(OptionsWindow, FullScreenIsOfferedOnEveryDesktop) {
  ASSERT_NO_FATAL_FAILURE(fLoadOptions());
  ScreenWorld::fGet().fAddPlayer(L"Ann");
  // The desktop size lives in globals shared with other tests, so it is saved here and put back
  // after the loop.
  const MRV::MS_POINT2I real = MRV::fGetDesktopSize();
  const MRV::MS_POINT2I desktops[] = {{800, 600}, {1280, 720}, {1024, 768}, {1920, 1080}};
  for (const MRV::MS_POINT2I& desktop : desktops) {
    MRV::gDesktopWidth = desktop.x;
    MRV::gDesktopHeight = desktop.y;
    // Only the 800 x 600 desktop is narrower than 1024, so only that pass sets full screen, and
    // the box must match it.
    game::fSetFullscreen(desktop.x < 1024);
    fOpen();
    MRV::MC_GUI_OBJECT* box = fOptions().fGetGuiRoot()->fFindById(game::PZ_WINDOW_OPTIONS::ID_FULLSCREEN);
    EXPECT_TRUE(box->fIsVisible() && box->fIsEnabled()) << desktop.x << "x" << desktop.y;
    EXPECT_TRUE(
        fOptions().fGetGuiRoot()->fFindById(game::PZ_WINDOW_OPTIONS::ID_FULLSCREEN_CAPTION)->fIsVisible())
        << desktop.x << "x" << desktop.y;
    EXPECT_EQ(fBox(game::PZ_WINDOW_OPTIONS::ID_FULLSCREEN).fIsChecked(), desktop.x < 1024)
        << desktop.x << "x" << desktop.y;
    // Hiding and settling lets the next fOpen copy the new setting afresh.
    game::fGetWindowManager()->fHide("Options", true);
    ScreenWorld::fGet().fSettle();
  }
  MRV::gDesktopWidth = real.x;
  MRV::gDesktopHeight = real.y;
  game::fSetFullscreen(true);
  fOpen();
  // Toggling applies at once; taking back returns to the setting at opening.
  fBox(game::PZ_WINDOW_OPTIONS::ID_FULLSCREEN).fSetChecked(false, true);
  fOptions().fApply();
  EXPECT_FALSE(game::fIsFullscreen());
  fOptions().fRestore();
  EXPECT_TRUE(game::fIsFullscreen());
}

// A run held in full screen by a small desktop stays so when another control
// changes, and the player's saved choice stays a window until the box itself
// is turned.
TEST(OptionsWindow, AnotherControlLeavesTheRunsFullScreenUnchosen) {
  ASSERT_NO_FATAL_FAILURE(fLoadOptions());
  ScreenWorld::fGet().fAddPlayer(L"Ann");
  // The saved choice is a window while this run is held in full screen. The box shows the run's
  // state.
  game::fSetFullscreen(false);
  game::fSetFullscreenForThisRun(true);
  fOpen();
  EXPECT_TRUE(fBox(game::PZ_WINDOW_OPTIONS::ID_FULLSCREEN).fIsChecked());
  fSlider(game::PZ_WINDOW_OPTIONS::ID_MUSIC).fSetValue(0.9f);
  fOptions().fApply();
  EXPECT_TRUE(game::fIsFullscreen());
  EXPECT_FALSE(game::fIsFullscreenChosen());
  fBox(game::PZ_WINDOW_OPTIONS::ID_FULLSCREEN).fSetChecked(false, true);
  fOptions().fApply();
  EXPECT_FALSE(game::fIsFullscreen());
  EXPECT_FALSE(game::fIsFullscreenChosen());
  fBox(game::PZ_WINDOW_OPTIONS::ID_FULLSCREEN).fSetChecked(true, true);
  fOptions().fApply();
  EXPECT_TRUE(game::fIsFullscreenChosen());
}

// Taking back after the box was turned puts the run back in full screen and
// leaves the saved choice a window, as they were at opening.
TEST(OptionsWindow, TakingBackKeepsTheRunsFullScreenUnchosen) {
  // fRestore returns the run to full screen without turning the saved choice into full screen.
  ASSERT_NO_FATAL_FAILURE(fLoadOptions());
  ScreenWorld::fGet().fAddPlayer(L"Ann");
  game::fSetFullscreen(false);
  game::fSetFullscreenForThisRun(true);
  fOpen();
  fBox(game::PZ_WINDOW_OPTIONS::ID_FULLSCREEN).fSetChecked(false, true);
  fOptions().fApply();
  fOptions().fRestore();
  EXPECT_TRUE(game::fIsFullscreen());
  EXPECT_FALSE(game::fIsFullscreenChosen());
}

TEST(OptionsWindow, HelpAndCreditsOpenAndCreditsClosesByItsButtonOne) {
  ASSERT_NO_FATAL_FAILURE(fLoadOptions());
  ScreenWorld& world = ScreenWorld::fGet();
  fOpen();
  world.fClick("Options", game::PZ_WINDOW_OPTIONS::ID_CREDITS);
  world.fSettle();
  ASSERT_TRUE(world.fShown("Credits"));
  // Button 2 is clicked to show that not every credits button closes the window.
  world.fClick("Credits", 2);
  world.fSettle();
  EXPECT_TRUE(world.fShown("Credits"));
  world.fClick("Credits", game::PZ_WINDOW_OPTIONS::ID_CREDITS_CLOSE);
  world.fSettle();
  EXPECT_FALSE(world.fShown("Credits"));
  world.fClick("Options", game::PZ_WINDOW_OPTIONS::ID_HELP);
  // Help is checked without settling; it is declared to open at once with SH_MOMENTAL.
  EXPECT_TRUE(world.fShown("Help"));
}

}  // namespace
