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
#include "game/screens/PZ_WINDOW_SHOP.h"
#include "game/screens/PZ_WINDOW_TROPHY.h"
#include "game/screens/gPackItem.h"
#include "game/screens/gPages_Shop_Item.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/PngBytes.h"
#include "tests/support/SdlEventPush.h"
#include "tests/support/ServiceTestFiles.h"

namespace fs = std::filesystem;
using namespace MRV;

namespace {

MRV_GF::G_WINDOW_MANAGER* fWindows() { return game::fGetWindowManager(); }

// The frame loop's clock moves only when the loop waits, so every frame runs
// one update step whatever the machine's speed.
unsigned gNowMs = 1000;
unsigned fFakeNow() { return gNowMs; }
void fFakeSleep(int ms) { gNowMs += static_cast<unsigned>(ms) + (ms == 0 ? 1u : 0u); }

class PlayedScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fMakeServiceTestFolder("nonogram-screens");
    fs::copy(fs::path(NONOGRAM_BINARY_DIR) / "Resources", folder / "Resources", fs::copy_options::recursive);
    setenv("XDG_DATA_HOME", (folder / "user").c_str(), 1);
    previous = fs::current_path();
    fs::current_path(folder);
  }
  void TearDown() override {
    if (mcGAME != nullptr && started) {
      fInvokeDelegate(DLG_ON_CLOSE);
      mcGAME->fFrame();
      fInvokeDelegate(DLG_ON_EXIT);
    }
    fSetClockSource(nullptr);
    fSetSleepFunction(nullptr);
    fs::current_path(previous);
    fs::remove_all(folder);
  }

  // Starts the game and runs it until the title screen takes input; then
  // makes the player Ann with that many coins.
  void fStart(unsigned coins) {
    fSetClockSource(fFakeNow);
    fSetSleepFunction(fFakeSleep);
    mcGAME = MC_GAME::fGetGame();
    game::fRegisterHandlers();
    ASSERT_EQ(mcGAME->fInit(""), RC_OK);
    mcGAME->running = true;
    started = true;
    ASSERT_TRUE(fRunUntil([] { return fIsIdleOn("Title"); }, 1500)) << "the title screen never took input";
    game::PZ_GAME_MANAGER* manager = game::PZ_GAME_MANAGER::fGetGameManager();
    player = manager->fCreatePlayer(L"Ann");
    ASSERT_NE(player, nullptr);
    manager->fSelectPlayer(player);
    player->fGetStatistics().score = coins;
    fWindows()->fRefreshAll();
  }

  // Frames until the condition holds; false after the budget.
  static bool fRunUntil(const std::function<bool()>& until, int budget = 300) {
    for (int frame = 0; frame < budget; ++frame) {
      if (mcGAME->fFrame() != 1) return until();
      if (until()) return true;
    }
    return false;
  }
  // The window is shown, done opening, and no curtain or other window is on
  // the move.
  static bool fIsIdleOn(const char* name) {
    if (!game::fIsLoadingFinished()) return false;
    const MRV_GF::G_WINDOW* window = fWindows()->fFind(name);
    if (window == nullptr || !window->fIsShown()) return false;
    const auto& stack = fWindows()->fGetShown();
    return std::none_of(stack.begin(), stack.end(), [](const MRV_GF::G_WINDOW* w) { return w->fIsBusy(); }) &&
           !fWindows()->fIsShown("Fade_Transition");
  }
  static void fSettleOn(const char* name) {
    ASSERT_TRUE(fRunUntil([name] { return fIsIdleOn(name); })) << name << " among " << fShownNames();
  }
  static std::string fShownNames() {
    std::string names;
    for (const MRV_GF::G_WINDOW* window : fWindows()->fGetShown())
      names += window->fGetName() + (window->fIsBusy() ? "(busy) " : " ");
    return names;
  }

  // A left click at a logical point, as the player's mouse gives it.
  static void fClickAt(int x, int y) {
    sdltest::fPushMotion(x - 3, y - 2);
    mcGAME->fFrame();
    sdltest::fPushMotion(x, y);
    mcGAME->fFrame();
    sdltest::fPushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y);
    mcGAME->fFrame();
    sdltest::fPushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y);
    mcGAME->fFrame();
  }
  // Clicks the middle of a control of a shown window.
  static void fClickControl(const char* window, int id) {
    const MRV_GF::G_WINDOW* shown = fWindows()->fFind(window);
    ASSERT_NE(shown, nullptr) << window;
    const MC_GUI_OBJECT* control = shown->fGetGuiRoot()->fFindById(id);
    ASSERT_NE(control, nullptr) << window << " " << id;
    const MS_TRANSFORM3 at = control->fGetTransform()->fGetWorld();
    fClickAt(static_cast<int>(at.position.x), static_cast<int>(at.position.y));
  }
  // Clicks the middle of a tile of a list (its transform, or its GUI's).
  static void fClickTile(const MS_TRANSFORM3& tile) {
    const MS_TRANSFORM3 at = tile.fGetWorld();
    fClickAt(static_cast<int>(at.position.x), static_cast<int>(at.position.y));
  }
  // Draws the next frame and saves what it shows as screens/<name>.png in the
  // build folder.
  static void fShot(const std::string& name) {
    mcGAME->fFrame();
    const GlPixels pixels = GlPixels::fRead(static_cast<MC_GL_DEVICE*>(mcRENDERER->fGetDevice()));
    ASSERT_GT(pixels.width, 0);
    std::vector<unsigned char> rgba;
    for (const uint32_t argb : pixels.argb)
      rgba.insert(rgba.end(), {static_cast<unsigned char>(argb >> 16), static_cast<unsigned char>(argb >> 8),
                               static_cast<unsigned char>(argb), 255});
    const fs::path shots = fs::path(NONOGRAM_BINARY_DIR) / "screens";
    fs::create_directories(shots);
    std::ofstream(shots / (name + ".png"), std::ios::binary) << fEncodePng(pixels.width, pixels.height, rgba.data());
  }

  fs::path folder;
  fs::path previous;
  bool started = false;
  game::PZ_PLAYER* player = nullptr;
};

TEST_F(PlayedScreens, FromTheTitleThroughPacksLevelsTrophiesAndTheShopIntoALevel) {
  ASSERT_NO_FATAL_FAILURE(fStart(100));
  fClickControl("Title", 1);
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
  fClickControl("Levels", 2);
  ASSERT_TRUE(fRunUntil([levels] { return levels->fGetPages()->fGetShownPage() == 1 && !levels->fGetPages()->fIsTurning(); }));
  EXPECT_EQ(levels->fGetDots()->fGetCurrent(), 1);
  fShot("played_levels_page2");
  fClickControl("Levels", 1);
  ASSERT_TRUE(fRunUntil([levels] { return levels->fGetPages()->fGetShownPage() == 0 && !levels->fGetPages()->fIsTurning(); }));

  // The trophies, every one locked for a new player, paged on.
  fClickControl("Packs_Menu", 3);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Trophy"));
  EXPECT_FALSE(fWindows()->fIsShown("Levels"));
  auto* trophies = dynamic_cast<game::PZ_WINDOW_TROPHY*>(fWindows()->fFind("Trophy"));
  ASSERT_NE(trophies, nullptr);
  fShot("played_trophies");
  fClickControl("Trophy", 2);
  ASSERT_TRUE(fRunUntil([trophies] { return trophies->fGetPages()->fGetShownPage() == 1; }));

  // The shop above the trophies offers a first extra hint for 60 coins.
  fClickControl("Packs_Menu", 6);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Shop"));
  auto* shop = dynamic_cast<game::PZ_WINDOW_SHOP*>(fWindows()->fFind("Shop"));
  ASSERT_NE(shop, nullptr);
  fShot("played_shop");
  auto* hints = static_cast<game::gPages_Shop_Item*>(shop->fGetPages()->fGetItem(0));
  ASSERT_EQ(hints->fGetKey(), "start_hint");
  EXPECT_EQ(hints->fGetPrice(), 60);
  EXPECT_TRUE(hints->fIsAvailable());
  fClickControl("Shop", 1);
  ASSERT_NO_FATAL_FAILURE(fSettleOn("Trophy"));
  EXPECT_FALSE(fWindows()->fIsShown("Shop"));

  // Back to the packs, the first pack, its first level: the level starts
  // behind the curtain and every window of the frame is gone.
  fClickControl("Packs_Menu", 2);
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
