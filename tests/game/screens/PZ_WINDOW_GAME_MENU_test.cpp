/*
 * Tests the in-game pause menu, the top panel that opens it, and the confirm window that can draw
 * an extra line of text. Each menu test calls fOpenMenu first. It registers the window files with
 * ScreenWorld, loads them, takes the playing scene and shows "GP_Menu". The test then clicks a
 * control, lets frames run with fSettle, and checks which windows are shown and the scene's pause
 * flag and its restart and unload counts. The panel and confirm tests build their windows straight
 * from a parsed document and call their handlers directly.
 */
#include "framework/G_WINDOW_CONFIRM.h"
#include "game/screens/PZ_WINDOW_GAME_MENU.h"

#include <gtest/gtest.h>

#include <string>

#include "game/screens/PZ_WINDOW_CONFIRM_EX.h"
#include "game/screens/PZ_WINDOW_UP_PANEL.h"
#include "tests/game/screens/InGameKit.h"
#include "tests/game/screens/ScreenTestKit.h"

namespace {

using screentest::ScreenWorld;

// Both menu questions share this layout: label 2 with the text key "q" and buttons 3 and 4 side by
// side. Only the window name differs.
std::string fQuestion(const std::string& name) {
  return screentest::fWindowFile("G_WINDOW_CONFIRM", name,
                                 "<WLABEL ID=\"2\" " + std::string(screentest::kLabel) + " TEXT=\"q\"/>" +
                                     screentest::fButton(3, -100, 100) + screentest::fButton(4, 100, 100));
}

// "GP_Menu" shown over a paused level, with its two questions, the curtain
// and a shop, all opening and closing at once.
ingametest::CountingScene& fOpenMenu() {
  ScreenWorld& world = ScreenWorld::fGet();
  std::string buttons;
  // Buttons 1 to 5 sit 80 apart, from y -120 for id 1 up to y 200 for id 5, so no two overlap.
  for (int id = 1; id <= 5; ++id) buttons += screentest::fButton(id, 0, -200 + 80 * id);
  world.fAdd("menu.xml", screentest::fWindowFile("PZ_WINDOW_GAME_MENU", "GP_Menu", buttons));
  world.fAdd("restart.xml", fQuestion("Confirm_Restart_Level"));
  world.fAdd("leave.xml", fQuestion("Confirm_Close_Lvl"));
  world.fAdd("fade.xml", screentest::fWindowFile("G_WINDOW_SIMPLE", "Fade_Transition", ""));
  world.fAdd("shop.xml", screentest::fWindowFile("G_WINDOW_SIMPLE", "Shop", ""));
  EXPECT_NO_FATAL_FAILURE(world.fLoad({"menu.xml", "restart.xml", "leave.xml", "fade.xml", "shop.xml"}));
  EXPECT_NE(dynamic_cast<game::PZ_WINDOW_GAME_MENU*>(world.fWindow("GP_Menu")), nullptr);
  // The tests read this scene's pause flag and its restart and unload counts to see what the menu
  // did to the level.
  ingametest::CountingScene& scene = ingametest::fPlayingScene();
  game::fGetWindowManager()->fShow("GP_Menu", true);
  // Every window here opens at once, so a couple of frames leaves the menu fully shown before the
  // first click.
  world.fSettle(2);
  return scene;
}

TEST(GameMenu, ResumeHidesTheMenuAndTheLevelGoesOn) {
  ingametest::CountingScene& scene = fOpenMenu();
  ScreenWorld& world = ScreenWorld::fGet();
  world.fClick("GP_Menu", game::PZ_WINDOW_GAME_MENU::ID_RESUME);
  world.fSettle();
  EXPECT_FALSE(world.fShown("GP_Menu"));
  // Resuming both hides the menu and clears the scene's pause.
  EXPECT_FALSE(scene.mPaused);
}

TEST(GameMenu, RestartHappensOnlyOnYes) {
  ingametest::CountingScene& scene = fOpenMenu();
  ScreenWorld& world = ScreenWorld::fGet();
  world.fClick("GP_Menu", game::PZ_WINDOW_GAME_MENU::ID_RESTART);
  world.fSettle(2);
  ASSERT_TRUE(world.fShown("Confirm_Restart_Level"));
  world.fClick("Confirm_Restart_Level", MRV_GF::G_WINDOW_CONFIRM::ID_NO);
  world.fSettle();
  // A "no" closes only the question: the menu stays up and the level stays paused.
  EXPECT_TRUE(world.fShown("GP_Menu"));
  EXPECT_TRUE(scene.mPaused);
  EXPECT_EQ(scene.restarts, 0);

  world.fClick("GP_Menu", game::PZ_WINDOW_GAME_MENU::ID_RESTART);
  world.fSettle(2);
  world.fClick("Confirm_Restart_Level", MRV_GF::G_WINDOW_CONFIRM::ID_YES);
  world.fSettle();
  EXPECT_EQ(scene.restarts, 1);
  EXPECT_FALSE(world.fShown("GP_Menu"));
}

TEST(GameMenu, LeavingClosesTheLevelUnderTheCurtain) {
  ingametest::CountingScene& scene = fOpenMenu();
  ScreenWorld& world = ScreenWorld::fGet();
  world.fClick("GP_Menu", game::PZ_WINDOW_GAME_MENU::ID_LEAVE);
  world.fSettle(2);
  world.fClick("Confirm_Close_Lvl", MRV_GF::G_WINDOW_CONFIRM::ID_NO);
  world.fSettle();
  EXPECT_TRUE(world.fShown("GP_Menu"));
  EXPECT_EQ(scene.unloads, 0);

  world.fClick("GP_Menu", game::PZ_WINDOW_GAME_MENU::ID_LEAVE);
  world.fSettle(2);
  world.fClick("Confirm_Close_Lvl", MRV_GF::G_WINDOW_CONFIRM::ID_YES);
  // Right after "yes", before any frame runs, the curtain is already up. The level unloads only
  // once the frames run, behind the curtain.
  EXPECT_TRUE(world.fShown("Fade_Transition"));
  world.fSettle();
  EXPECT_EQ(scene.unloads, 1);
  EXPECT_TRUE(scene.hidden);
  EXPECT_FALSE(world.fShown("GP_Menu"));
  EXPECT_FALSE(world.fShown("Fade_Transition"));
}

TEST(GameMenu, ShopOpensAboveTheStillPausedMenu) {
  ingametest::CountingScene& scene = fOpenMenu();
  ScreenWorld& world = ScreenWorld::fGet();
  world.fClick("GP_Menu", game::PZ_WINDOW_GAME_MENU::ID_SHOP);
  world.fSettle();
  EXPECT_TRUE(world.fShown("Shop"));
  EXPECT_TRUE(world.fShown("GP_Menu"));
  // The shop opens above the menu without resuming the level.
  EXPECT_TRUE(scene.mPaused);
}

// The top panel is built by no window file; its pause button and its
// activation work as the menu expects.
class OpenPanel : public game::PZ_WINDOW_UP_PANEL {
 public:
  using PZ_WINDOW_UP_PANEL::fOnActivated;
  using PZ_WINDOW_UP_PANEL::fOnControl;
  using PZ_WINDOW_UP_PANEL::PZ_WINDOW_UP_PANEL;
};

TEST(TopPanel, PauseOpensTheMenuAndActivationResumes) {
  ingametest::CountingScene& scene = fOpenMenu();
  ScreenWorld& world = ScreenWorld::fGet();
  // Hiding the menu and clearing the pause first makes the pause button's effect visible on its
  // own.
  game::fGetWindowManager()->fHide("GP_Menu", true);
  world.fSettle();
  scene.mPaused = false;
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(screentest::fWindowFile("PZ_WINDOW_UP_PANEL", "Up", "").c_str()));
  OpenPanel panel(document.document_element());
  panel.fOnControl(1);
  // Control 1 leaves the level running; only ID_PAUSE pauses it and shows the menu.
  EXPECT_FALSE(scene.mPaused);
  panel.fOnControl(game::PZ_WINDOW_UP_PANEL::ID_PAUSE);
  EXPECT_TRUE(scene.mPaused);
  EXPECT_TRUE(world.fShown("GP_Menu"));
  // Activating the panel again resumes the level.
  panel.fOnActivated();
  EXPECT_FALSE(scene.mPaused);
}

TEST(TopPanel, TimeIsWholeMinutesAndSeconds) {
  struct Case {
    float seconds;
    const wchar_t* text;
  } cases[] = {{125.7f, L"02:05"}, {0.0f, L"00:00"}, {59.99f, L"00:59"}, {6000.0f, L"100:00"}};
  for (const Case& c : cases)
    EXPECT_EQ(game::PZ_WINDOW_UP_PANEL::fMinutesText(c.seconds), c.text) << c.seconds;
}

TEST(ConfirmEx, FontNameComesFromSettingsAndAnUnknownFontDrawsNoExtraLine) {
  struct Case {
    const char* extra;
    const char* font;
  } cases[] = {{"", ""}, {R"(<SETTINGS/>)", ""}, {R"(<SETTINGS font_extra_text="nofont"/>)", "nofont"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extra);
    pugi::xml_document document;
    ASSERT_TRUE(
        document.load_string(screentest::fWindowFile("PZ_WINDOW_CONFIRM_EX", "Q", "", c.extra).c_str()));
    game::PZ_WINDOW_CONFIRM_EX question(document.document_element());
    EXPECT_EQ(question.fGetFontName(), c.font);
    question.fLoadResources();
    // In every case no font is loaded, yet drawing with extra text still works and keeps that
    // text.
    EXPECT_EQ(question.fGetFont(), nullptr);
    question.fSetExtraText(L"50% off");
    question.fDraw();
    EXPECT_EQ(question.fGetExtraText(), L"50% off");
  }
}

}  // namespace
