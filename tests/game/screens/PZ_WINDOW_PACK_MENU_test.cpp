// The menu bar of the level-select frame switching sections, opening the
// overlays and leading back, clicked with the pointer.
#include "game/screens/PZ_WINDOW_PACK_MENU.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/screens/FrameTestKit.h"

namespace {

using Names = std::vector<std::string>;

// Buttons 2 packs, 3 trophies, 4 options, 5 back, 6 shop, 8 training and 7
// help in a row 120 pixels apart from (112, 84) on the screen.
class PackMenu : public frametest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    std::string gui = "<GUI>";
    windows["Help"] = frametest::fWindowXml("G_WINDOW_SIMPLE", "Help");
    for (const int id : {2, 3, 4, 5, 6, 8, 7})
      gui += "<BUTTON5 ID=\"" + std::to_string(id) + "\" TEXTURE=\"btn.png\"><POSITION>" +
             std::to_string(fX(id) - 512) + " -300</POSITION></BUTTON5>";
    windows["Packs_Menu"] = frametest::fWindowXml("PZ_WINDOW_PACK_MENU", "Packs_Menu", gui + "</GUI>");
    ASSERT_NO_FATAL_FAILURE(fOpen());
    fShow({"Back", "Packs_Menu"});
  }
  static int fX(int id) {
    const int slot[] = {0, 0, 0, 1, 2, 3, 4, 6, 5};
    return 112 + 120 * slot[id];
  }
  void fPress(int id) {
    fClick(fX(id), 84);
    fSettle();
  }
};

TEST_F(PackMenu, PacksAndTrainingSwitchTheSectionAndDoNothingWhereTheyAlreadyAre) {
  fShow({"Pack_Title", "Packs"});
  const Names frame = {"Back", "Pack_Title", "Packs", "Packs_Menu"};
  fPress(game::PZ_WINDOW_PACK_MENU::ID_PACKS);
  EXPECT_EQ(fShown(), frame);

  fShow({"Level_Title", "Levels"});
  manager->fHide("Pack_Title", true);
  manager->fHide("Packs", true);
  fSettle();
  fPress(game::PZ_WINDOW_PACK_MENU::ID_PACKS);
  EXPECT_EQ(fShown(), (Names{"Back", "Packs", "Packs_Menu"}));

  fPress(game::PZ_WINDOW_PACK_MENU::ID_TRAINING);
  EXPECT_EQ(fShown(), (Names{"Back", "Packs_Menu", "Training"}));
  fPress(game::PZ_WINDOW_PACK_MENU::ID_TRAINING);
  EXPECT_EQ(fShown(), (Names{"Back", "Packs_Menu", "Training"}));
}

TEST_F(PackMenu, TrophiesReplaceTheSectionWithTheTrophyScreen) {
  fShow({"Level_Title", "Levels"});
  fPress(game::PZ_WINDOW_PACK_MENU::ID_TROPHIES);
  EXPECT_EQ(fShown(), (Names{"Back", "Packs_Menu", "Trophy", "Trophy_Title"}));
  fPress(game::PZ_WINDOW_PACK_MENU::ID_TROPHIES);
  EXPECT_EQ(fShown(), (Names{"Back", "Packs_Menu", "Trophy", "Trophy_Title"}));
}

TEST_F(PackMenu, OptionsAndShopOpenAboveTheSectionAndLeaveItOpen) {
  fShow({"Pack_Title", "Packs"});
  fPress(game::PZ_WINDOW_PACK_MENU::ID_OPTIONS);
  fPress(game::PZ_WINDOW_PACK_MENU::ID_SHOP);
  EXPECT_EQ(fShown(), (Names{"Back", "Options", "Pack_Title", "Packs", "Packs_Menu", "Shop"}));
}

// The ? of the bar: the help pages above the section, which stays.
TEST_F(PackMenu, HelpOpensTheHelpPagesAboveTheSection) {
  fShow({"Pack_Title", "Packs"});
  fPress(game::PZ_WINDOW_PACK_MENU::ID_HELP);
  EXPECT_EQ(fShown(), (Names{"Back", "Help", "Pack_Title", "Packs", "Packs_Menu"}));
}

TEST_F(PackMenu, BackLeavesTheLevelsForThePacksWithoutTheCurtain) {
  fShow({"Level_Title", "Levels"});
  fClick(fX(game::PZ_WINDOW_PACK_MENU::ID_BACK), 84);
  EXPECT_FALSE(fIsShown("Fade_Transition"));
  fSettle();
  EXPECT_EQ(fShown(), (Names{"Back", "Level_Title", "Packs", "Packs_Menu"}));
}

TEST_F(PackMenu, BackFromAnyOtherSectionFadesToTheTitleOnce) {
  for (const char* section : {"Packs", "Training", "Trophy"}) {
    fShow({"Back", "Packs_Menu", section});
    fClick(fX(game::PZ_WINDOW_PACK_MENU::ID_BACK), 84);
    EXPECT_TRUE(fIsShown("Fade_Transition")) << section;
    fSettle();
    // Under the curtain the frame closed and the title opened; then the
    // curtain lifted.
    EXPECT_EQ(fShown(), (Names{"Title", "Title_Top"})) << section;
    manager->fHide("Title", true);
    manager->fHide("Title_Top", true);
    fSettle();
  }
  // The curtain's callback was cleared: another curtain changes nothing.
  fShow({"Fade_Transition"});
  manager->fHide("Fade_Transition", false);
  fSettle();
  EXPECT_EQ(fShown(), Names{});
}

}  // namespace
