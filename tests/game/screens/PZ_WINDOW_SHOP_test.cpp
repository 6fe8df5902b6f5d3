// The shop: buy buttons enabled by price, offer and level, purchases taking
// the coins and giving the item, and what closing the shop does to a level.
#include "game/screens/PZ_WINDOW_SHOP.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <limits>
#include <string>
#include <vector>

#include "engine/gui/MC_GUI_BUTTON5.h"
#include "engine/gui/MC_GUI_IMAGE.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/gui/MC_GUI_WLABEL.h"
#include "framework/G_GAMEPLAY.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "game/app/PZ_PLAYER.h"
#include "game/screens/gPages_Shop_Item.h"
#include "tests/game/screens/FrameTestKit.h"
#include "tests/game/screens/InGameKit.h"

namespace {

// A scene that only keeps its flags and the events it was sent.
class STUB_SCENE : public MRV_GF::G_GAMEPLAY {
 public:
  bool fLoadLevel(const std::string&) override { return mLoaded = true; }
  bool fUnloadLevel() override { return !(mLoaded = false); }
  int fUpdate() override { return 0; }
  int fDraw() override { return 0; }
  int fButtonUp(int) override { return 0; }
  int fButtonDown(int) override { return 0; }
  int fPointerMove() override { return 0; }
  void fOnEvent(const std::string& event, const std::string& id) override {
    events.push_back(event + " " + id);
  }
  void fReserved() override {}
  void fPause() override { mPaused = true; }
  void fResume() override { mPaused = false; }
  void fRestartLevel() override {}
  void fShow() override {}
  void fHide() override {}
  std::vector<std::string> events;
};

constexpr const char* kStore = R"(<store>
 <item name="a" value="1" price="100" annotation="a_d" image="a.png"/>
 <item name="b" value="1" price="101" annotation="b_d" image="b.png"/>
 <item name="g" endless="true" price="10" annotation="g_d" image="g.png"/>
 <item name="refill_health" endless="true" price="500" annotation="h_d" image="h.png"/>
</store>)";

// Four tiles of 200 x 100, two by two around the screen's centre: buy
// buttons at (402, 324), (622, 324), (402, 444) and (622, 444).
class Shop : public frametest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    std::string list = "<list cols='2' rows='2' interval_x='20' interval_y='20'>";
    for (const char* key : {"a", "b", "g", "refill_health"})
      list += std::string("<item type='") + key + "' gameplayonly='" + (key[0] == 'g' ? "true" : "false") +
              "' size='200 100'><GUI><BUTTON5 ID='1' TEXTURE='btn.png'/>"
              "<WLABEL ID='2' FONT='font.xml' FONT_TEXTURE='font.png' TEXT='none'/>"
              "<WLABEL ID='3' FONT='font.xml' FONT_TEXTURE='font.png' TEXT='soldout'/>"
              "<WLABEL ID='4' FONT='font.xml' FONT_TEXTURE='font.png' TEXT='zero'/>"
              "<IMAGE ID='5' TEXTURE='default.png' ENABLE='false'/>"
              "<IMAGE ID='6' TEXTURE='pic.png' ENABLE='false'/>"
              "<IMAGE ID='8' TEXTURE='coin.png' ENABLE='false'/>"
              "<WLABEL ID='10' FONT='font.xml' FONT_TEXTURE='font.png' TEXT='none'/>"
              "<WLABEL ID='11' FONT='font.xml' FONT_TEXTURE='font.png' TEXT='none'/></GUI></item>";
    files.fAdd("shop.xml", list + "</list>");
    for (const char* picture : {"a.png", "b.png", "g.png", "h.png", "default.png", "coin.png"})
      files.fAdd(picture, "TEX 20 20");
    windows["Shop"] =
        frametest::fWindowXml("PZ_WINDOW_SHOP", "Shop",
                              "<GUI><WLABEL ID='2' FONT='font.xml' FONT_TEXTURE='font.png' TEXT='zero'/>"
                              "<BUTTON5 ID='1' TEXTURE='btn.png'><POSITION>0 300</POSITION></BUTTON5></GUI>"
                              "<gPages file='shop.xml' pos_x='0' pos_y='0'/><settings><pair id='1' "
                              "item='a'/><pair id='1' item='b'/></settings>",
                              std::string(frametest::kMomental) + " _modal='true'");
    screentest::fLoadTexts({{"a", "Thing A"},
                            {"a_d", "About A"},
                            {"soldout", "Sold out"},
                            {"zero", "0"},
                            {"shop_reason_price", "Not enough coins"},
                            {"shop_reason_limit", "Owned to the limit"},
                            {"shop_reason_in_level", "Buy it in a picture"},
                            {"shop_reason_hints_left", "Use your hints first"},
                            {"shop_reason_hearts_full", "Hearts are full"},
                            {"shop_owned", "Now: %i"}});
    pugi::xml_document store;
    ASSERT_TRUE(store.load_string(kStore));
    if (game::fGetShopItems()->fGetRoots().empty()) {
      ASSERT_TRUE(game::fGetShopItems()->fLoad(store.document_element()));
    }
    ASSERT_NO_FATAL_FAILURE(fOpen());
    window = dynamic_cast<game::PZ_WINDOW_SHOP*>(manager->fFind("Shop"));
    ASSERT_NE(window, nullptr);
    manager->fLoadResources("Shop");
  }
  void TearDown() override {
    game::PZ_GAME_MANAGER::fGetGameManager()->fSetScene(nullptr);
    FrameTest::TearDown();
  }
  // Ann, three hearts of three, a heart back 30 minutes after it is spent.
  game::PZ_PLAYER* fPlayer(unsigned score) {
    game::PZ_PLAYER* player = ingametest::fSelectPlayer(
        "<player name='Ann'><playeritems><item name='health' count='3'/></playeritems>"
        "<health increment='false' count='3' countdown='0' time_refill_heart='1800'/></player>");
    EXPECT_NE(player, nullptr);
    player->fGetStatistics().score = score;
    manager->fRefreshAll();
    return player;
  }
  void fOpenShop() { fShow({"Shop"}); }
  game::gPages_Shop_Item* fTile(int i) const {
    return static_cast<game::gPages_Shop_Item*>(window->fGetPages()->fGetItem(i));
  }
  int fBuyState(int i) const {
    return static_cast<MRV::MC_GUI_BUTTON5*>(fTile(i)->fGetGui()->fFindById(game::gPages_Shop_Item::ID_BUY))
        ->fGetState();
  }
  bool fBuyEnabled(int i) const { return fBuyState(i) != MRV::BS_DISABLED; }
  // The tile's price and the coin beside it are both drawn.
  bool fPriceShown(int i) const {
    const MRV::MC_GUI_ROOT* gui = fTile(i)->fGetGui();
    const bool price = gui->fFindById(game::gPages_Shop_Item::ID_PRICE)->fIsVisible();
    EXPECT_EQ(gui->fFindById(game::gPages_Shop_Item::ID_PRICE_COIN)->fIsVisible(), price) << "tile " << i;
    return price;
  }
  MRV::MC_GUI_WLABEL* fLabel(MRV::MC_GUI_ROOT* gui, int id) const {
    return static_cast<MRV::MC_GUI_WLABEL*>(gui->fFindById(id));
  }
  static constexpr int kX[4] = {402, 622, 402, 622};
  static constexpr int kY[4] = {324, 324, 444, 444};

  game::PZ_WINDOW_SHOP* window = nullptr;
  STUB_SCENE scene;
};

TEST_F(Shop, AnItemOfExactlyTheScoreIsBoughtAndThenSoldOut) {
  game::PZ_PLAYER* player = fPlayer(100);
  fOpenShop();
  EXPECT_EQ(fLabel(window->fGetGuiRoot(), game::PZ_WINDOW_SHOP::ID_COINS)->fGetText(), L"100");
  EXPECT_TRUE(fBuyEnabled(0));
  EXPECT_FALSE(fBuyEnabled(1));  // one coin too many
  EXPECT_EQ(fLabel(fTile(0)->fGetGui(), game::gPages_Shop_Item::ID_NAME)->fGetText(), L"Thing A");
  EXPECT_EQ(fLabel(fTile(0)->fGetGui(), game::gPages_Shop_Item::ID_DESCRIPTION)->fGetText(), L"About A");
  EXPECT_EQ(fTile(0)->fGetGui()->fFindById(game::gPages_Shop_Item::ID_SOLD_OUT)->fIsVisible(), false);

  fClick(kX[1], kY[1]);  // disabled: nothing
  EXPECT_EQ(player->fGetItemCount("b"), 0);
  fClick(kX[0], kY[0]);
  EXPECT_EQ(player->fGetStatistics().score, 0u);
  EXPECT_EQ(player->fGetItemCount("a"), 1);
  EXPECT_EQ(fLabel(window->fGetGuiRoot(), game::PZ_WINDOW_SHOP::ID_COINS)->fGetText(), L"0");
  // Nothing more of "a": the layout's description and picture, the badge,
  // no price (the last one it sold at gone with its coin) and the button
  // disabled.
  game::gPages_Shop_Item* sold = fTile(0);
  EXPECT_FALSE(sold->fIsAvailable());
  EXPECT_TRUE(sold->fGetGui()->fFindById(game::gPages_Shop_Item::ID_SOLD_OUT)->fIsVisible());
  EXPECT_EQ(fLabel(sold->fGetGui(), game::gPages_Shop_Item::ID_DESCRIPTION)->fGetText(), L"Sold out");
  EXPECT_EQ(static_cast<MRV::MC_GUI_IMAGE*>(sold->fGetGui()->fFindById(game::gPages_Shop_Item::ID_PICTURE))
                ->fGetTextureName(),
            "default.png");
  EXPECT_FALSE(fPriceShown(0));
  EXPECT_FALSE(fBuyEnabled(0));
}

// A tile sold out from the start (a player who bought it up in an earlier
// run: the tile never had a price) shows no price either, not the layout's
// placeholder; once the offer is open again its price shows.
TEST_F(Shop, ATileSoldOutFromTheStartShowsNoPrice) {
  game::PZ_PLAYER* player = ingametest::fSelectPlayer(
      "<player name='Bo'><playeritems><item name='a' count='1'/></playeritems></player>");
  ASSERT_NE(player, nullptr);
  player->fGetStatistics().score = 100;
  manager->fRefreshAll();
  fOpenShop();
  EXPECT_FALSE(fTile(0)->fIsAvailable());
  EXPECT_FALSE(fPriceShown(0));
  EXPECT_TRUE(fPriceShown(1));
  EXPECT_EQ(fLabel(fTile(1)->fGetGui(), game::gPages_Shop_Item::ID_PRICE)->fGetText(), L"101");

  player->fSetItemCount("a", 0);
  manager->fRefreshAll();
  EXPECT_TRUE(fPriceShown(0));
  EXPECT_EQ(fLabel(fTile(0)->fGetGui(), game::gPages_Shop_Item::ID_PRICE)->fGetText(), L"100");
}

// A press on a tile's Buy that the game lets go of (its release went to
// another window, or the window lost the focus) ends there: Buy no longer
// shows pressed, and a release over it afterwards buys nothing.
TEST_F(Shop, APressOnBuyLetGoOfBuysNothingAtALaterRelease) {
  game::PZ_PLAYER* player = fPlayer(100);
  fOpenShop();
  for (int step = 0; step < 2; ++step) {
    input.fMoveTo(kX[0], kY[0]);
    manager->fPointerMove();
  }
  input.fPress(1);
  manager->fButtonDown(1);
  ASSERT_EQ(fBuyState(0), MRV::BS_PRESSED);
  game::PZ_GAME_MANAGER::fGetGameManager()->fLetGoOfPresses();
  EXPECT_NE(fBuyState(0), MRV::BS_PRESSED);
  input.fRelease(1);
  manager->fButtonUp(1);
  EXPECT_EQ(player->fGetItemCount("a"), 0);
  EXPECT_EQ(player->fGetStatistics().score, 100u);
  fClick(kX[0], kY[0]);
  EXPECT_EQ(player->fGetItemCount("a"), 1) << "a whole click still buys";
}

TEST_F(Shop, AGameplayOnlyItemIsForSaleOnlyDuringALevel) {
  game::PZ_PLAYER* player = fPlayer(50);
  fOpenShop();
  EXPECT_FALSE(fBuyEnabled(2));
  game::PZ_GAME_MANAGER::fGetGameManager()->fSetScene(&scene);
  scene.mLoaded = true;
  manager->fRefreshAll();
  EXPECT_TRUE(fBuyEnabled(2));
  fClick(kX[2], kY[2]);
  EXPECT_EQ(player->fGetItemCount("g"), 1);
  EXPECT_EQ(player->fGetStatistics().score, 40u);
  EXPECT_EQ(scene.events, (std::vector<std::string>{"buy g"}));

  // A file may store the largest count there is: one more is not sold.
  player->fSetItemCount("g", std::numeric_limits<int>::max());
  fClick(kX[2], kY[2]);
  EXPECT_EQ(player->fGetItemCount("g"), std::numeric_limits<int>::max());
  EXPECT_EQ(player->fGetStatistics().score, 40u);
}

TEST_F(Shop, AHeartRefillIsForSaleExactlyWhileAHeartIsComingBack) {
  game::PZ_PLAYER* player = fPlayer(10);
  ASSERT_EQ(player->fGetHeartTimer().fGetHearts(), 3);
  fOpenShop();
  EXPECT_FALSE(fBuyEnabled(3));
  ASSERT_TRUE(player->fGetHeartTimer().fSpendHeart());
  manager->fRefreshAll();
  EXPECT_TRUE(fBuyEnabled(3));  // whatever the price...
  fClick(kX[3], kY[3]);
  EXPECT_EQ(player->fGetItemCount("refill_health"), 0);  // ...yet nothing is bought without the coins
  EXPECT_EQ(player->fGetStatistics().score, 10u);
}

TEST_F(Shop, ClosingResumesTheLevelUnlessThePauseMenuIsUpAndOffersTheRefillAgain) {
  game::PZ_PLAYER* player = fPlayer(10);
  game::PZ_GAME_MANAGER::fGetGameManager()->fSetScene(&scene);
  scene.mLoaded = true;
  scene.mPaused = true;
  player->fSetItemCount("refill_hint", 1);
  fShow({"GP_Menu", "Shop"});
  fClick(512, 684);  // close
  fSettle();
  EXPECT_FALSE(fIsShown("Shop"));
  EXPECT_TRUE(scene.mPaused);
  EXPECT_EQ(player->fGetItemCount("refill_hint"), 0);

  manager->fHide("GP_Menu", true);
  fShow({"Shop"});
  fClick(512, 684);
  fSettle();
  EXPECT_FALSE(scene.mPaused);
}

// Every tile says why its button is off, and how many of a lasting item the
// player has, so a purchase shows on its tile at once.
TEST_F(Shop, EachTileSaysWhyItCannotBeBoughtAndHowManyThePlayerHas) {
  game::PZ_PLAYER* player = fPlayer(100);
  fOpenShop();
  const auto reason = [this](int tile) {
    return fLabel(fTile(tile)->fGetGui(), game::gPages_Shop_Item::ID_REASON)->fGetText();
  };
  const auto owned = [this](int tile) {
    return fLabel(fTile(tile)->fGetGui(), game::gPages_Shop_Item::ID_OWNED)->fGetText();
  };
  EXPECT_EQ(reason(0), L"");
  EXPECT_EQ(reason(1), L"Not enough coins");
  EXPECT_EQ(reason(2), L"Buy it in a picture");
  EXPECT_EQ(reason(3), L"Hearts are full");
  EXPECT_EQ(owned(0), L"Now: 0");
  EXPECT_EQ(owned(3), L"") << "a refill is used up as it is bought: no count";
  fClick(kX[0], kY[0]);
  EXPECT_EQ(owned(0), L"Now: 1") << "the purchase shows on its tile";
  EXPECT_EQ(reason(0), L"Owned to the limit") << "bought up: the reason, not the price";
  EXPECT_EQ(reason(1), L"Not enough coins");

  player->fGetStatistics().score = 50;
  game::PZ_GAME_MANAGER::fGetGameManager()->fSetScene(&scene);
  scene.mLoaded = true;
  ASSERT_TRUE(player->fGetHeartTimer().fSpendHeart());
  manager->fRefreshAll();
  EXPECT_EQ(reason(2), L"");
  EXPECT_EQ(reason(3), L"") << "a heart is coming back: nothing in the way";
  EXPECT_EQ(fTile(2)->fGetReason(), reason(2));
  EXPECT_EQ(fTile(0)->fGetOwned(), owned(0));
}

TEST_F(Shop, ThePairsAreReadALaterIdWinning) { EXPECT_EQ(window->fGetPairs().at(1), "b"); }

}  // namespace
