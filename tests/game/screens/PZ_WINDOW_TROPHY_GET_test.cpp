/*
 * Exercises the popup that announces a trophy. fLoadPopup registers the texts and a single window
 * file built from the given controls and extra settings, loads it and returns the window; fTrophy
 * builds a trophy from a one-element XML, as the trophy file would. fSetTrophy fills the title,
 * the description and the reward label. The tests check the fallback for an unknown or null
 * trophy, the settings read at load, and closing.
 */
#include "game/screens/PZ_WINDOW_TROPHY_GET.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/gui/MC_GUI_WLABEL.h"
#include "framework/gTrophy.h"
#include "tests/game/screens/ScreenTestKit.h"

namespace {

using screentest::ScreenWorld;

// ASSERT cannot be used in a function that returns a reference, so EXPECT reports problems here.
game::PZ_WINDOW_TROPHY_GET& fLoadPopup(const std::string& gui, const std::string& extra) {
  screentest::fLoadTexts({{"tr_a", "First 100%"},
                          {"tr_a_d", "Solve one"},
                          {"tr_b", "Second"},
                          {"tr_b_d", "Solve two"},
                          {"reward", "Reward: %i coins"}});
  ScreenWorld& world = ScreenWorld::fGet();
  world.fAdd("get.xml", screentest::fWindowFile("PZ_WINDOW_TROPHY_GET", "Trophy_Get", gui, extra));
  EXPECT_NO_FATAL_FAILURE(world.fLoad({"get.xml"}));
  auto* popup = dynamic_cast<game::PZ_WINDOW_TROPHY_GET*>(world.fWindow("Trophy_Get"));
  EXPECT_NE(popup, nullptr);
  return *popup;
}

// A trophy as the edition's trophy file gives it.
MRV_GF::gTrophy fTrophy(const std::string& name, int bonus) {
  pugi::xml_document document;
  // The description key is the name plus "_d", matching the texts loaded above, and bonus is the
  // number the reward format receives.
  const std::string xml = "<trophy name='" + name + "' desc='" + name + "_d' image_open='pic.png' bonus='" +
                          std::to_string(bonus) + "'/>";
  EXPECT_TRUE(document.load_string(xml.c_str()));
  return MRV_GF::gTrophy(document.document_element());
}

TEST(TrophyPopup, FillsTitleDescriptionAndRewardFromTheKeptSentence) {
  game::PZ_WINDOW_TROPHY_GET& popup = fLoadPopup(
      screentest::fButton(1, 0, 100) + R"(<IMAGE ID="2" TEXTURE="btn.png" ENABLE="false"/>)" +
          "<WLABEL ID=\"3\" " + screentest::kLabel + " TEXT=\"reward\"/>",
      R"(<settings><fontTitle fntName="none" shift="10 -20"/><fontDescription shift="3"/></settings>)");
  // The reward label is the control whose text key is "reward", so its format is "Reward: %i
  // coins".
  auto* reward =
      static_cast<MRV::MC_GUI_WLABEL*>(popup.fGetGuiRoot()->fFindById(game::PZ_WINDOW_TROPHY_GET::ID_REWARD));
  MRV_GF::gTrophy first = fTrophy("tr_a", 50);
  MRV_GF::gTrophy second = fTrophy("tr_b", 100);
  // tr_x has no text, so its title and description both take the same fallback as a null trophy.
  MRV_GF::gTrophy unknown = fTrophy("tr_x", 7);
  struct Case {
    MRV_GF::gTrophy* trophy;
    const wchar_t *title, *description, *reward;
  } cases[] = {
      {&first, L"First 100%", L"Solve one", L"Reward: 50 coins"},
      {&second, L"Second", L"Solve two", L"Reward: 100 coins"},
      {&unknown, L"etwas", L"etwas", L"Reward: 7 coins"},
      {nullptr, L"etwas", L"etwas", L"Reward: 7 coins"},
  };
  for (const Case& c : cases) {
    popup.fSetTrophy(c.trophy);
    EXPECT_EQ(popup.fGetTitle(), c.title);
    EXPECT_EQ(popup.fGetDescription(), c.description);
    EXPECT_EQ(reward->fGetText(), c.reward);
  }
  // The format is kept from the label's text before any number is put in.
  EXPECT_EQ(popup.fGetRewardFormat(), L"Reward: %i coins");
  EXPECT_EQ(popup.fGetTitleStyle().font, nullptr);
  // A two-number shift sets both x and y; the single value given for the description leaves x at
  // 0.
  EXPECT_EQ(popup.fGetTitleShift().x, 10.0f);
  EXPECT_EQ(popup.fGetTitleShift().y, -20.0f);
  EXPECT_EQ(popup.fGetDescriptionShift().x, 0.0f);

  ScreenWorld& world = ScreenWorld::fGet();
  game::fGetWindowManager()->fShow("Trophy_Get", true);
  // Two settles, so the opening has finished before drawing and clicking close.
  world.fSettle(2);
  game::fGetWindowManager()->fDraw();
  world.fClick("Trophy_Get", game::PZ_WINDOW_TROPHY_GET::ID_CLOSE);
  world.fSettle();
  EXPECT_FALSE(world.fShown("Trophy_Get"));
}

TEST(TrophyPopup, WithoutIconRewardOrSettingsOnlyTheTextsAreKept) {
  game::PZ_WINDOW_TROPHY_GET& popup = fLoadPopup(screentest::fButton(1, 0, 100), "");
  MRV_GF::gTrophy trophy = fTrophy("tr_a", 50);
  popup.fSetTrophy(&trophy);
  EXPECT_EQ(popup.fGetTitle(), L"First 100%");
  // Without a reward label there is no format to keep.
  EXPECT_EQ(popup.fGetRewardFormat(), L"");
  game::fGetWindowManager()->fShow("Trophy_Get", true);
  game::fGetWindowManager()->fDraw();
  // Drawing without an icon, a reward label or settings still leaves the popup shown.
  EXPECT_TRUE(ScreenWorld::fGet().fShown("Trophy_Get"));
}

}  // namespace
