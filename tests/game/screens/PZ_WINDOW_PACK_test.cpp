// The pack list: tiles for the catalogue's packs, open or closed for the
// current player, and packs opened by a click or bought for coins.
#include "game/screens/PZ_WINDOW_PACK.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gui/MC_GUI_IMAGE.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/gui/MC_GUI_WLABEL.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "game/app/GameConfig.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "game/app/PZ_PLAYER.h"
#include "game/screens/gPackItem.h"
#include "tests/game/screens/FrameTestKit.h"
#include "tests/game/screens/InGameKit.h"

namespace {

void fSetFreeEdition(bool free) { const_cast<game::PZ_EDITION&>(game::fGetEdition()).free = free; }

// Six packs: pack p needs 10 * p stars and costs 100 + p. The list has one
// tile element more than there are packs; tiles are 200 x 100, two to a
// page, centred at x 402 and 622 on y 384.
class PackList : public frametest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    std::string catalogue = "<packs>";
    for (int p = 0; p < 6; ++p)
      catalogue += "<pack id='" + std::to_string(p) + "' key='k' stars2pass='" + std::to_string(10 * p) +
                   "' price='" + std::to_string(100 + p) + "' path='levels'/>";
    files.fAdd("data/share/main/other/packs_description.xml", catalogue + "</packs>");
    std::string list = "<list cols='2' rows='1' interval_x='20'>";
    for (int i = 0; i < 7; ++i)
      list +=
          "<pack size='200 100'><GUI>"
          "<IMAGE ID='1' TEXTURE='pic.png' ENABLE='false'/><IMAGE ID='2' TEXTURE='pic.png' ENABLE='false'/>"
          "<WLABEL ID='3' FONT='font.xml' FONT_TEXTURE='font.png' TEXT='k'/>"
          "<IMAGE ID='4' TEXTURE='pic.png' ENABLE='false'/>"
          "<WLABEL ID='5' FONT='font.xml' FONT_TEXTURE='font.png' TEXT='k'/>"
          "<IMAGE ID='7' TEXTURE='pic.png' ENABLE='false'/><IMAGE ID='8' TEXTURE='pic.png' ENABLE='false'/>"
          "<IMAGE ID='9' TEXTURE='pic.png' ENABLE='false'/><IMAGE ID='10' TEXTURE='pic.png' ENABLE='false'/>"
          "</GUI></pack>";
    files.fAdd("packs.xml", list + "</list>");
    windows["Packs"] = frametest::fWindowXml("PZ_WINDOW_PACK", "Packs", "<GUI/><gPages file='packs.xml'/>");
    windows["Confirm_Buy_Pack"] =
        frametest::fWindowXml("G_WINDOW_CONFIRM", "Confirm_Buy_Pack",
                              "<GUI><WLABEL ID='2' FONT='font.xml' FONT_TEXTURE='font.png' TEXT='msg'/>"
                              "<BUTTON5 ID='3' TEXTURE='btn.png'><POSITION>0 300</POSITION></BUTTON5></GUI>");
    screentest::fLoadTexts({{"k", "?"}, {"msg", "Buy for %s coins?"}});
    ASSERT_NO_FATAL_FAILURE(fOpen([this] {
      ASSERT_EQ(files.repository->fLoad("data/share/main/other"), 1);
      ASSERT_TRUE(game::PZ_GAME_MANAGER::fGetGameManager()->fLoadPackDescriptions());
    }));
    window = dynamic_cast<game::PZ_WINDOW_PACK*>(manager->fFind("Packs"));
    ASSERT_NE(window, nullptr);
    manager->fLoadResources("Packs");
  }
  // The current player, holding packs 0..5 of which the first `open` have
  // their first level unlocked.
  game::PZ_PLAYER* fPlayer(int open, unsigned score) {
    std::string xml = "<player name='Ann'><packs>";
    for (int p = 0; p < 6; ++p)
      xml += "<pack id='" + std::to_string(p) + "'><level id='" + std::to_string(10 * p) + "' lock='" +
             (p < open ? "false" : "true") + "' stars='" + std::to_string(p) + "' file='l.xml'/></pack>";
    game::PZ_PLAYER* player = ingametest::fSelectPlayer(xml + "</packs></player>");
    EXPECT_NE(player, nullptr);
    player->fGetStatistics().score = score;
    manager->fRefreshAll();
    return player;
  }
  game::gPackItem* fTile(int i) const {
    return static_cast<game::gPackItem*>(window->fGetPages()->fGetItem(i));
  }
  bool fImage(int tile, int id) const { return fTile(tile)->fGetGui()->fFindById(id)->fIsVisible(); }
  std::wstring fLabel(int tile, int id) const {
    return static_cast<MRV::MC_GUI_WLABEL*>(fTile(tile)->fGetGui()->fFindById(id))->fGetText();
  }
  // Pages to the tile and clicks its centre.
  void fClickPack(int id) {
    if (!fIsShown("Packs")) fShow({"Packs"});
    while (window->fGetPages()->fGetShownPage() < id / 2) window->fGetPages()->fNextPage();
    fClick(id % 2 == 0 ? 402 : 622, 384);
    fSettle();
  }

  game::PZ_WINDOW_PACK* window = nullptr;
};

TEST_F(PackList, TheSurplusTileIsSkippedAndTheNewestOpenPackIsHighlighted) {
  EXPECT_EQ(window->fGetPages()->fGetItemCount(), 6);
  fSetFreeEdition(true);
  fPlayer(3, 0);
  for (int i = 0; i < 6; ++i) {
    const bool open = i < 3;
    EXPECT_EQ(fTile(i)->fIsOpen(), open) << i;
    EXPECT_EQ(fImage(i, game::gPackItem::ID_OPEN_LOOK), open) << i;
    EXPECT_EQ(fImage(i, game::gPackItem::ID_CLOSED_LOOK), !open) << i;
    EXPECT_EQ(fImage(i, game::gPackItem::ID_HIGHLIGHT), i == 2) << i;
    EXPECT_FALSE(fImage(i, game::gPackItem::ID_HIDDEN)) << i;
  }
  // Open packs: their stars over the most; closed ones: the stars they need.
  EXPECT_EQ(fLabel(1, game::gPackItem::ID_STARS), L"1/3");
  EXPECT_EQ(fLabel(4, game::gPackItem::ID_STARS_TO_PASS), L"40");
}

// The list opens on the page of the player's next play: the pack whose
// levels were opened last, unless finished; then the first open pack not
// finished; with every open pack finished, the newest open one. Two packs
// to a page.
TEST_F(PackList, TheListOpensOnThePageOfThePlayersNextPlay) {
  struct CASE {
    const char* what;
    std::vector<int> open;
    std::vector<int> finished;
    int lastOpened;
    int page;
  };
  const std::vector<CASE> cases = {
      {"a new player", {0}, {}, -1, 0},
      {"nothing opened yet", {0, 1, 2, 3, 4}, {}, -1, 0},
      {"the first unfinished pack", {0, 1, 2, 3, 4}, {0, 1, 2}, -1, 1},
      {"the pack opened last", {0, 1, 2, 3, 4}, {}, 4, 2},
      {"a pack bought out of order", {0, 4}, {}, 4, 2},
      {"the pack opened last is finished", {0, 1, 2, 3, 4}, {0, 4}, 4, 0},
      {"the pack opened last is closed", {0, 1, 2}, {0}, 5, 0},
      {"every open pack finished", {0, 1, 2}, {0, 1, 2}, 0, 1},
  };
  fSetFreeEdition(true);
  int n = 0;
  for (const CASE& c : cases) {
    const auto listed = [](const std::vector<int>& packs, int p) {
      return std::find(packs.begin(), packs.end(), p) != packs.end();
    };
    std::string xml = "<player name='P" + std::to_string(n++) + "'><packs>";
    for (int p = 0; p < 6; ++p)
      xml += "<pack id='" + std::to_string(p) + "'><level id='0' lock='" +
             (listed(c.open, p) ? "false" : "true") + "' stars='" + (listed(c.finished, p) ? "2" : "0") +
             "' file='a.xml'/><level id='1' lock='true' stars='" + (listed(c.finished, p) ? "1" : "0") +
             "' file='b.xml'/></pack>";
    game::PZ_PLAYER* player = ingametest::fSelectPlayer(xml + "</packs></player>");
    ASSERT_NE(player, nullptr) << c.what;
    player->fSetLastOpenedPack(c.lastOpened);
    fShow({"Packs"});
    EXPECT_EQ(window->fGetPages()->fGetShownPage(), c.page) << c.what;
    manager->fHide("Packs", true);
    fSettle();
    ASSERT_FALSE(fIsShown("Packs"));
  }
}

// Image 8 is the star beside the stars a closed pack needs, 9 the coin beside
// its price, 10 the star beside an open pack's stars.
TEST_F(PackList, AClosedPackShowsTheStarsItNeedsOrWhereSoldItsPriceAndAnOpenOneItsStars) {
  struct CASE {
    bool free;
    std::wstring closedText;
  };
  fPlayer(3, 0);
  for (const CASE& c : {CASE{true, L"40"}, CASE{false, L"104"}}) {
    fSetFreeEdition(c.free);
    manager->fRefreshAll();
    EXPECT_EQ(fLabel(4, game::gPackItem::ID_STARS_TO_PASS), c.closedText) << c.free;
    EXPECT_EQ(fImage(4, game::gPackItem::ID_STARS_NEEDED_ICON), c.free) << c.free;
    EXPECT_EQ(fImage(4, game::gPackItem::ID_PRICE_ICON), !c.free) << c.free;
    EXPECT_FALSE(fImage(4, game::gPackItem::ID_STARS_ICON)) << c.free;
    EXPECT_EQ(fLabel(1, game::gPackItem::ID_STARS), L"1/3");
    EXPECT_TRUE(fImage(1, game::gPackItem::ID_STARS_ICON)) << c.free;
    EXPECT_FALSE(fImage(1, game::gPackItem::ID_STARS_NEEDED_ICON)) << c.free;
    EXPECT_FALSE(fImage(1, game::gPackItem::ID_PRICE_ICON)) << c.free;
  }
}

TEST_F(PackList, BuyingWithExactlyThePriceOpensThePackAndEmptiesThePurse) {
  fSetFreeEdition(false);
  game::PZ_PLAYER* player = fPlayer(3, 103);
  fClickPack(3);
  ASSERT_TRUE(fIsShown("Confirm_Buy_Pack"));
  auto* question = manager->fFind("Confirm_Buy_Pack");
  EXPECT_EQ(static_cast<MRV::MC_GUI_WLABEL*>(
                question->fGetGuiRoot()->fFindById(MRV_GF::G_WINDOW_CONFIRM::ID_MESSAGE))
                ->fGetText(),
            L"Buy for 103 coins?");
  fClick(512, 684);  // yes
  fSettle();
  EXPECT_EQ(player->fGetStatistics().score, 0u);
  EXPECT_TRUE(player->fIsPackOpen(3));
  EXPECT_TRUE(fTile(3)->fIsOpen());
  EXPECT_FALSE(fIsShown("Levels"));  // the player clicks the open pack next
}

TEST_F(PackList, OneCoinShortOfThePriceChangesNothing) {
  fSetFreeEdition(false);
  game::PZ_PLAYER* player = fPlayer(3, 102);
  fClickPack(3);
  fClick(512, 684);
  fSettle();
  EXPECT_TRUE(fIsShown("Confirm_NoMoney"));
  EXPECT_EQ(player->fGetStatistics().score, 102u);
  EXPECT_FALSE(player->fIsPackOpen(3));
}

// A pack opens on a release over its tile only when the press began on the
// tile and was not cut: pressed below the tile and slid onto it, or pressed on
// it and cut by the window going away (the game's let-go), the release opens
// nothing. A click of either button opens it.
TEST_F(PackList, ATileOpensOnlyOnTheReleaseOfAPressBegunOnIt) {
  fPlayer(1, 0);
  fShow({"Packs"});
  const auto move = [&](int x, int y) {
    input.fMoveTo(x, y);
    manager->fPointerMove();
  };
  const auto press = [&](int button) {
    input.fPress(button);
    manager->fButtonDown(button);
  };
  const auto release = [&](int button) {
    input.fRelease(button);
    manager->fButtonUp(button);
    fSettle();
  };
  move(402, 460);  // below tile 0
  press(1);
  move(402, 420);
  move(402, 384);
  release(1);
  EXPECT_FALSE(fIsShown("Levels")) << "a press begun below the tile opened it";
  press(1);
  manager->fCancelPresses();
  release(1);
  EXPECT_FALSE(fIsShown("Levels")) << "a press cut by the window going away opened it";
  press(2);
  release(2);
  EXPECT_TRUE(fIsShown("Levels")) << "a right click on the tile opened nothing";
}

TEST_F(PackList, InTheFreeEditionAClosedPackExplainsItselfAndAnOpenOneLeadsToItsLevels) {
  fSetFreeEdition(true);
  fPlayer(1, 1000);
  fShow({"Packs"});
  fClick(512, 384);  // between the two tiles
  fSettle();
  EXPECT_EQ(fShown(), (std::vector<std::string>{"Pack_Title", "Packs"}));
  fClickPack(1);
  EXPECT_TRUE(fIsShown("Confirm_PackLock"));
  manager->fHide("Confirm_PackLock", true);
  fSettle();
  fClickPack(0);
  EXPECT_FALSE(fIsShown("Packs"));
  EXPECT_TRUE(fIsShown("Levels"));
}

}  // namespace
