// The whole game in this process on the offscreen driver, played with the
// pointer through SDL's event queue: from the title to the packs, the levels,
// the trophies and the shop, and a level started. Each screen is saved as a
// picture for review in the build folder ("screens/").
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/SERVICE/MC_GAME.h"
#include "engine/core/MR_GLOBALS.h"
#include "engine/core/MR_RESULTS.h"
#include "engine/gui/MC_GUI_BUTTON5.h"
#include "engine/gui/MC_GUI_OBJECT.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/platform/MC_GL_DEVICE.h"
#include "engine/platform/MR_CLOCK.h"
#include "engine/platform/MR_SYSTEM.h"
#include "engine/render/MC_RENDERER.h"
#include "framework/G_GAMEPLAY.h"
#include "framework/G_PAGES_ITEM.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/AppCallbacks.h"
#include "game/app/GameServices.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "game/app/PZ_PLAYER.h"
#include "game/screens/PZ_PAGE_ITEM.h"
#include "game/screens/PZ_WINDOW_LEVEL.h"
#include "game/screens/PZ_WINDOW_PACK.h"
#include "game/screens/PZ_WINDOW_PACK_MENU.h"
#include "game/screens/PZ_WINDOW_SHOP.h"
#include "game/screens/PZ_WINDOW_TITLE.h"
#include "game/screens/PZ_WINDOW_TROPHY.h"
#include "game/screens/gPackItem.h"
#include "game/screens/gPages_Shop_Item.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/PngBytes.h"
#include "tests/support/SdlEventPush.h"
#include "tests/support/RealGameTest.h"
#include "tests/support/ServiceTestFiles.h"

namespace fs = std::filesystem;
using namespace MRV;

namespace {

// The game started through the title, with the player Ann holding that many coins.
class PlayedScreens : public RealGameTest {
 protected:
  void fStart(unsigned coins) {
    ASSERT_NO_FATAL_FAILURE(RealGameTest::fStart());
    game::PZ_GAME_MANAGER* manager = game::PZ_GAME_MANAGER::fGetGameManager();
    player = manager->fCreatePlayer(L"Ann");
    ASSERT_NE(player, nullptr);
    manager->fSelectPlayer(player);
    player->fGetStatistics().score = coins;
    fWindows()->fRefreshAll();
  }

  game::PZ_PLAYER* player = nullptr;
};

TEST_F(PlayedScreens, FromTheTitleThroughPacksLevelsTrophiesAndTheShopIntoALevel) {
  ASSERT_NO_FATAL_FAILURE(fStart(100));
  fClickControl("Title", game::PZ_WINDOW_TITLE::ID_PLAY);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Packs"));
  fShot("played_packs");
  auto* packs = dynamic_cast<game::PZ_WINDOW_PACK*>(fWindows()->fFind("Packs"));
  ASSERT_NE(packs, nullptr);
  auto* first = static_cast<game::gPackItem*>(packs->fGetPages()->fGetItem(0));
  EXPECT_TRUE(first->fIsOpen());
  EXPECT_FALSE(static_cast<game::gPackItem*>(packs->fGetPages()->fGetItem(1))->fIsOpen());

  // The first pack: its levels, the first one next to play.
  fClickTile(*first->fGetTransform());
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Levels"));
  EXPECT_FALSE(fWindows()->fIsShown("Packs"));
  auto* levels = dynamic_cast<game::PZ_WINDOW_LEVEL*>(fWindows()->fFind("Levels"));
  ASSERT_NE(levels, nullptr);
  auto* tile = static_cast<game::PZ_PAGE_ITEM*>(levels->fGetPages()->fGetItem(0));
  EXPECT_EQ(tile->fGetState(), 2);
  fShot("played_levels");
  // The next page of levels, and back.
  fClickControl("Levels", game::PZ_WINDOW_LEVEL::ID_NEXT);
  ASSERT_TRUE(fRunUntil(
      [levels] { return levels->fGetPages()->fGetShownPage() == 1 && !levels->fGetPages()->fIsTurning(); }));
  EXPECT_EQ(levels->fGetDots()->fGetCurrent(), 1);
  fShot("played_levels_page2");
  fClickControl("Levels", game::PZ_WINDOW_LEVEL::ID_PREV);
  ASSERT_TRUE(fRunUntil(
      [levels] { return levels->fGetPages()->fGetShownPage() == 0 && !levels->fGetPages()->fIsTurning(); }));

  // The trophies, every one locked for a new player, paged on.
  fClickControl("Packs_Menu", game::PZ_WINDOW_PACK_MENU::ID_TROPHIES);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Trophy"));
  EXPECT_FALSE(fWindows()->fIsShown("Levels"));
  auto* trophies = dynamic_cast<game::PZ_WINDOW_TROPHY*>(fWindows()->fFind("Trophy"));
  ASSERT_NE(trophies, nullptr);
  fShot("played_trophies");
  fClickControl("Trophy", game::PZ_WINDOW_TROPHY::ID_NEXT);
  ASSERT_TRUE(fRunUntil([trophies] { return trophies->fGetPages()->fGetShownPage() == 1; }));

  // The shop above the trophies offers a first extra hint for 60 coins.
  fClickControl("Packs_Menu", game::PZ_WINDOW_PACK_MENU::ID_SHOP);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Shop"));
  auto* shop = dynamic_cast<game::PZ_WINDOW_SHOP*>(fWindows()->fFind("Shop"));
  ASSERT_NE(shop, nullptr);
  fShot("played_shop");
  auto* hints = static_cast<game::gPages_Shop_Item*>(shop->fGetPages()->fGetItem(0));
  ASSERT_EQ(hints->fGetKey(), "start_hint");
  EXPECT_EQ(hints->fGetPrice(), 60);
  EXPECT_TRUE(hints->fIsAvailable());
  fClickControl("Shop", game::PZ_WINDOW_SHOP::ID_CLOSE);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Trophy"));
  EXPECT_FALSE(fWindows()->fIsShown("Shop"));

  // Back to the packs, the first pack, its first level: the level starts
  // behind the curtain and every window of the frame is gone.
  fClickControl("Packs_Menu", game::PZ_WINDOW_PACK_MENU::ID_PACKS);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Packs"));
  fClickTile(*first->fGetTransform());
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Levels"));
  fClickTile(*tile->fGetBackground()->fGetTransform());
  MRV_GF::G_GAMEPLAY* scene = game::PZ_GAME_MANAGER::fGetGameManager()->fGetScene();
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(fRunUntil([scene] { return scene->mLoaded && !fWindows()->fIsShown("Fade_Transition"); }));
  EXPECT_FALSE(fWindows()->fIsShown("Levels"));
  EXPECT_FALSE(fWindows()->fIsShown("Packs_Menu"));
}

}  // namespace
