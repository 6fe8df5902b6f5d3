// The level list: tiles filled from a pack record, and clicks on them
// starting a level behind the curtain or asking for hearts.
#include "game/screens/PZ_WINDOW_LEVEL.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/gui/MC_GUI_WLABEL.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "game/app/GameConfig.h"
#include "game/app/PZ_PACK_PROGRESS.h"
#include "game/app/PZ_PLAYER.h"
#include "game/screens/gLevel_Item.h"
#include "tests/game/screens/FrameTestKit.h"
#include "tests/game/screens/ScreenTestKit.h"

namespace {

// A pack record of `levels` levels whose first `open` are unlocked; level i
// has i % 4 stars.
std::unique_ptr<game::PZ_PACK_PROGRESS> fPack(int id, int levels, int open) {
  std::string xml = "<pack id='" + std::to_string(id) + "'>";
  for (int i = 0; i < levels; ++i)
    xml += "<level id='" + std::to_string(100 + i) + "' lock='" + (i < open ? "false" : "true") +
           "' stars='" + std::to_string(i % 4) + "' file='l.xml'/>";
  pugi::xml_document document;
  EXPECT_TRUE(document.load_string((xml + "</pack>").c_str()));
  auto pack = std::make_unique<game::PZ_PACK_PROGRESS>();
  EXPECT_TRUE(pack->fReadXml(document.document_element()));
  return pack;
}

void fSetHeartEdition(bool heart) { const_cast<game::PZ_EDITION&>(game::fGetEdition()).heart = heart; }

// The list: `tiles` tiles of 100 x 50, three to a page, centred on the
// screen (x 392, 512, 632 at y 384); arrows 1 and 2 at y 600.
class LevelList : public frametest::FrameTest {
 protected:
  void fOpenWith(int tiles) {
    std::string list =
        "<list cols='3' rows='1' interval_x='20' turn_type='SLIDE_HORIZONTAL' turn_time='0.5'>";
    for (int i = 0; i < tiles; ++i) list += "<level background='tile.png'/>";
    files.fAdd("levels.xml", list + "</list>").fAdd("tile.png", "TEX 300 50").fAdd("dots.png", "TEX 32 16");
    windows["Levels"] =
        frametest::fWindowXml("PZ_WINDOW_LEVEL", "Levels",
                              "<GUI><BUTTON5 ID='1' TEXTURE='btn.png'><POSITION>-200 216</POSITION></BUTTON5>"
                              "<BUTTON5 ID='2' TEXTURE='btn.png'><POSITION>200 216</POSITION></BUTTON5></GUI>"
                              "<gPages file='levels.xml'/><settings page_number='dots.png' pos='0 300'/>");
    windows["Confirm_NoHealth"] = frametest::fWindowXml(
        "G_WINDOW_CONFIRM", "Confirm_NoHealth",
        "<GUI><BUTTON5 ID='3' TEXTURE='btn.png'><POSITION>0 0</POSITION></BUTTON5></GUI>");
    ASSERT_NO_FATAL_FAILURE(fOpen());
    window = dynamic_cast<game::PZ_WINDOW_LEVEL*>(manager->fFind("Levels"));
    ASSERT_NE(window, nullptr);
    manager->fLoadResources("Levels");
  }
  // The current player, with that many hearts.
  game::PZ_PLAYER* fPlayer(int hearts) {
    auto* player = new game::PZ_PLAYER(L"Ann");
    if (!game::fGetPlayerList()->fAdd(player)) {
      delete player;
      player = game::fGetPlayerList()->fFind(L"Ann");
    }
    game::fGetPlayerList()->fSelect(player);
    player->fSetItemCount("health", 5);
    while (player->fGetHeartTimer().fGetHearts() > hearts) player->fGetHeartTimer().fSpendHeart();
    while (player->fGetHeartTimer().fGetHearts() < hearts) player->fGetHeartTimer().fAddHeart();
    return player;
  }
  std::vector<int> fStates() const {
    std::vector<int> states;
    game::gPages_Level* pages = window->fGetPages();
    for (int i = 0; i < pages->fGetItemCount(); ++i)
      states.push_back(static_cast<game::gLevel_Item*>(pages->fGetItem(i))->fGetState());
    return states;
  }

  game::PZ_WINDOW_LEVEL* window = nullptr;
};

TEST_F(LevelList, OpenLevelsShowTheirStarsAndTheLastBeforeTheFirstLockedIsNext) {
  ASSERT_NO_FATAL_FAILURE(fOpenWith(12));
  fPlayer(5);
  const struct {
    int levels, open;
    std::vector<int> states;
  } cases[] = {
      {12, 4, {1, 1, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0}},
      {12, 12, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {10, 10, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0}},  // tiles past the pack look locked
      {12, 1, {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    auto pack = fPack(7, c.levels, c.open);
    window->fSetPack(pack.get());
    EXPECT_EQ(fStates(), c.states) << c.levels << " levels, " << c.open << " open";
    EXPECT_EQ(window->fGetPages()->fGetPackId(), 7);
  }
  // Stars of open levels only: level 3 (index 2) has 2, a locked level none.
  auto pack = fPack(7, 12, 4);
  window->fSetPack(pack.get());
  auto* pages = window->fGetPages();
  EXPECT_EQ(static_cast<game::gLevel_Item*>(pages->fGetItem(2))->fGetStars(), 2);
  EXPECT_EQ(static_cast<game::gLevel_Item*>(pages->fGetItem(6))->fGetStars(), 0);
}

// The title above the tiles says whose levels they are; a pack without a
// name (none in the catalogue) gets the title's own text back.
TEST_F(LevelList, TheTitleNamesThePack) {
  windows["Level_Title"] =
      frametest::fWindowXml("G_WINDOW_SIMPLE", "Level_Title",
                            "<GUI><WLABEL ID='1' FONT='font.xml' FONT_TEXTURE='font.png' TEXT='t'/></GUI>");
  screentest::fLoadTexts({{"t", "Pictures"}});
  ASSERT_NO_FATAL_FAILURE(fOpenWith(3));
  auto* title = static_cast<MRV::MC_GUI_WLABEL*>(
      manager->fFind("Level_Title")->fGetGuiRoot()->fFindById(game::PZ_WINDOW_LEVEL::ID_TITLE_NAME));
  ASSERT_NE(title, nullptr);
  const std::wstring own = title->fGetText();
  for (const std::wstring& name : {std::wstring(L"On the farm"), std::wstring(L"Under the sea")}) {
    window->fNamePack(name);
    EXPECT_EQ(title->fGetText(), name);
  }
  window->fNamePack(L"");
  EXPECT_EQ(title->fGetText(), own);
}

TEST_F(LevelList, WithoutAPlayerNoPackIsSet) {
  ASSERT_NO_FATAL_FAILURE(fOpenWith(3));
  auto pack = fPack(7, 3, 3);
  window->fSetPack(pack.get());
  EXPECT_EQ(window->fGetPages()->fGetPackId(), -1);
}

TEST_F(LevelList, AnOpenTileStartsBehindTheCurtainAndAFailedStartComesBackToTheList) {
  ASSERT_NO_FATAL_FAILURE(fOpenWith(3));
  fSetHeartEdition(true);
  fPlayer(2);
  auto pack = fPack(7, 3, 2);
  window->fSetPack(pack.get());
  fShow({"Back", "Packs_Menu", "Level_Title", "Levels"});
  fClick(632, 384);  // locked: nothing
  EXPECT_FALSE(fIsShown("Fade_Transition"));
  fClick(512, 384);
  EXPECT_EQ(window->fGetPages()->fGetClickedIndex(), 1);
  EXPECT_TRUE(fIsShown("Fade_Transition"));
  // The game has no such level to start: the list is shown again and the
  // curtain lifts, never a blank screen.
  fSettle();
  EXPECT_TRUE(fIsShown("Levels"));
  EXPECT_FALSE(fIsShown("Fade_Transition"));
}

TEST_F(LevelList, WithoutAHeartAnyTileAsksAndYesOpensTheShop) {
  ASSERT_NO_FATAL_FAILURE(fOpenWith(3));
  fSetHeartEdition(true);
  fPlayer(0);
  auto pack = fPack(7, 3, 2);
  window->fSetPack(pack.get());
  fShow({"Levels"});
  fClick(632, 384);  // a locked tile asks too
  fSettle();
  EXPECT_TRUE(fIsShown("Confirm_NoHealth"));
  EXPECT_FALSE(fIsShown("Fade_Transition"));
  fClick(512, 384);  // yes
  fSettle();
  EXPECT_FALSE(fIsShown("Confirm_NoHealth"));
  EXPECT_TRUE(fIsShown("Shop"));
}

TEST_F(LevelList, AnEditionWithoutHeartsStartsWithNoHeartLeft) {
  ASSERT_NO_FATAL_FAILURE(fOpenWith(3));
  fSetHeartEdition(false);
  fPlayer(0);
  auto pack = fPack(7, 3, 2);
  window->fSetPack(pack.get());
  fShow({"Levels"});
  fClick(392, 384);
  EXPECT_TRUE(fIsShown("Fade_Transition"));
  EXPECT_FALSE(fIsShown("Confirm_NoHealth"));
}

TEST_F(LevelList, ArrowsTurnOnePageAtATimeAndOnePageHidesThem) {
  ASSERT_NO_FATAL_FAILURE(fOpenWith(7));
  fPlayer(1);
  fShow({"Levels"});
  MRV::MC_GUI_ROOT* gui = window->fGetGuiRoot();
  EXPECT_TRUE(gui->fFindById(game::PZ_WINDOW_LEVEL::ID_PREV)->fIsVisible());
  fClick(712, 600);
  fClick(712, 600);  // during the slide: neither the page nor the dots move
  EXPECT_EQ(window->fGetPages()->fGetCurrentPage(), 1);
  EXPECT_EQ(window->fGetDots()->fGetCurrent(), 1);
}

TEST_F(LevelList, ASinglePageHidesBothArrows) {
  ASSERT_NO_FATAL_FAILURE(fOpenWith(3));
  fShow({"Levels"});
  MRV::MC_GUI_ROOT* gui = window->fGetGuiRoot();
  EXPECT_FALSE(gui->fFindById(game::PZ_WINDOW_LEVEL::ID_PREV)->fIsVisible());
  EXPECT_FALSE(gui->fFindById(game::PZ_WINDOW_LEVEL::ID_NEXT)->fIsVisible());
}

}  // namespace
