// The screens of the level-select frame and the shop drawn from the game's
// own staged data through the real renderer, each saved as a picture for
// review in the build folder ("screens/"), with a few pixels checked.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MR_GLOBALS.h"
#include "engine/platform/MC_TIMER.h"
#include "engine/resources/G_FILE_SYSTEM.h"
#include "engine/resources/MC_REPOSITORY.h"
#include "engine/resources/MR_ARCHIVE_PASSWORD.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/GameServices.h"
#include "game/app/PZ_GAME_MANAGER.h"
#include "game/app/PZ_PLAYER.h"
#include "game/screens/PZ_WINDOW_LEVEL.h"
#include "tests/support/GpuRendererTest.h"
#include "tests/support/PngBytes.h"
#include "engine/render/MC_RENDERER_TEXTURE_MAKER.h"
#include "engine/sound/MC_SOUND_MAKER.h"

namespace fs = std::filesystem;

namespace {

class ScreenShots : public GpuRendererTest {
 protected:
  void SetUp() override {
    fs::current_path(NONOGRAM_BINARY_DIR);
    ASSERT_TRUE(fs::exists("Resources/data/share/main/other")) << "the game's data is built first";
    ASSERT_NO_FATAL_FAILURE(fStartRenderer());
    files = std::make_unique<MRV::G_FILE_SYSTEM>();
    MRV::mcFILESYSTEM = files.get();
    repository =
        std::make_unique<MRV::MC_REPOSITORY>(MRV::fGetRendererTextureMaker(), MRV::fGetSoundSystemMaker());
    MRV::mcREPOSITORY = repository.get();
    ASSERT_NO_FATAL_FAILURE(fRegisterGroups());
    ASSERT_TRUE(game::fGetFontLibrary()->fLoad("data/share/font fonts.xml"));
    ASSERT_NO_FATAL_FAILURE(fLoadTexts());
    ASSERT_TRUE(game::fGetTrophies()->fLoad("data/share/main/other trophies.xml"));
    ASSERT_NO_FATAL_FAILURE(fLoadStore());
    manager->fLoadPackDescriptions();
    ASSERT_NO_FATAL_FAILURE(fSelectPlayer());
    ASSERT_TRUE(windows->fLoad("data/share/main/other scenes.xml"));
    windows->fRefreshAll();
    MRV::gFrameStep = 0.05f;
  }
  void TearDown() override {
    MRV::gFrameStep = 0.0f;
    GpuRendererTest::TearDown();
  }

  void fRegisterGroups() {
    for (const char* group : {"", "data"}) ASSERT_EQ(repository->fLoad(group), 1) << group;
    for (const char* archive : {"data/share/main/other", "data/share/image/gui"})
      ASSERT_EQ(repository->fLoad(archive, MRV::fGetArchivePassword()), 1) << archive;
    pugi::xml_document* list = repository->fGetXml("data/share/main/other resource_list.xml");
    ASSERT_NE(list, nullptr);
    for (pugi::xml_node entry : list->document_element().children())
      if (const pugi::xml_attribute value = entry.attribute("value"))
        repository->fLoad(value.as_string(), MRV::fGetArchivePassword());
    repository->fReleaseXml(list);
    ASSERT_EQ(repository->fLoad("data/en"), 1);
  }
  void fLoadTexts() {
    pugi::xml_document* texts = repository->fGetXml("strings.xml");
    ASSERT_NE(texts, nullptr);
    game::fGetStringTable()->fLoad(*texts);
    repository->fReleaseXml(texts);
  }
  void fLoadStore() {
    pugi::xml_document* store = repository->fGetXml("data/share/main/other store.xml");
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(game::fGetShopItems()->fLoad(store->document_element()));
    repository->fReleaseXml(store);
  }
  // A copy of the player template, with some progress, coins and hearts.
  void fSelectPlayer() {
    pugi::xml_document* templ = repository->fGetXml("data/share/main/other player.xml");
    ASSERT_NE(templ, nullptr);
    player = new game::PZ_PLAYER(templ->document_element());
    repository->fReleaseXml(templ);
    player->fSetName(L"Ann");
    player->fGetStatistics().score = 150;
    game::PZ_PACK_PROGRESS* first = player->fFindPack(0);
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 5; ++i) {
      first->fGetLevel(i)->fSetLock(false);
      first->fGetLevel(i)->fSetStars(i % 4);
    }
    ASSERT_TRUE(game::fGetPlayerList()->fAdd(player));
    game::fGetPlayerList()->fSelect(player);
  }
  void fOpen(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      windows->fLoadResources(name);
      windows->fShow(name, false);
    }
    for (int i = 0; i < 40; ++i) windows->fUpdate();
  }
  void fClose(std::initializer_list<const char*> names) {
    for (const char* name : names) windows->fHide(name, true);
    for (int i = 0; i < 4; ++i) windows->fUpdate();
  }
  // Draws the shown windows and saves the frame as build/screens/<name>.png.
  GlPixels fShot(const std::string& name) {
    GlPixels pixels = fDrawFrame([this] { windows->fDraw(); });
    fKeepPicture(name, pixels.width, pixels.height, pixels.argb);
    return pixels;
  }

  std::unique_ptr<MRV::G_FILE_SYSTEM> files;
  std::unique_ptr<MRV::MC_REPOSITORY> repository;
  game::PZ_GAME_MANAGER* manager = game::PZ_GAME_MANAGER::fGetGameManager();
  MRV_GF::G_WINDOW_MANAGER* windows = game::fGetWindowManager();
  game::PZ_PLAYER* player = nullptr;
};

TEST_F(ScreenShots, TheLevelSelectFrameAndItsSections) {
  fOpen({"Back", "Packs_Menu", "Pack_Title", "Packs"});
  fShot("packs");

  auto* levels = dynamic_cast<game::PZ_WINDOW_LEVEL*>(windows->fFind("Levels"));
  ASSERT_NE(levels, nullptr);
  levels->fSetPack(player->fFindPack(0));
  fClose({"Packs", "Pack_Title"});
  fOpen({"Level_Title", "Levels"});
  const GlPixels list = fShot("levels");
  // Levels 1 to 5 open, 5 the next to play, 6 locked: three different looks
  // at the same place of their tiles.
  const uint32_t open = fAt(list, 236, 262);
  const uint32_t next = fAt(list, 236, 438);
  const uint32_t locked = fAt(list, 404, 438);
  EXPECT_NE(open, next);
  EXPECT_NE(open, locked);
  EXPECT_NE(next, locked);
  // Level 1 has no star yet: its three empty slots still show on the blue
  // tile, each a darker well with a light rim.
  const auto luminance = [](uint32_t rgb) {
    return (299 * static_cast<int>(rgb >> 16) + 587 * static_cast<int>((rgb >> 8) & 0xff) +
            114 * static_cast<int>(rgb & 0xff)) /
           1000;
  };
  const int tile = luminance(fAt(list, 224, 330));
  for (const int x : {236, 260, 284}) {
    int lightest = 0;
    int darkest = 255;
    for (int y = 318; y < 342; ++y)
      for (int dx = -12; dx < 12; ++dx) {
        lightest =
            std::max(lightest, luminance(fAt(list, static_cast<float>(x + dx), static_cast<float>(y))));
        darkest = std::min(darkest, luminance(fAt(list, static_cast<float>(x + dx), static_cast<float>(y))));
      }
    EXPECT_GT(lightest, tile + 60) << "the rim of the empty star at " << x;
    EXPECT_LT(darkest, tile - 15) << "the well of the empty star at " << x;
  }
  // The previous-page button is disabled on the first page: nothing of the
  // button strip's neighbouring cell shows as a line left of it.
  for (int y = 380; y < 424; ++y)
    EXPECT_TRUE(fNearRgb(fAt(list, 40, static_cast<float>(y)), fAt(list, 34, static_cast<float>(y)), 6))
        << "a stray line left of the disabled button at y " << y;

  fClose({"Levels", "Level_Title"});
  fOpen({"Trophy_Title", "Trophy"});
  const GlPixels trophies = fShot("trophies");
  // A locked trophy shows its coin: gold, red well above blue.
  const uint32_t coin = fAt(trophies, 431, 250);  // on the title's line
  EXPECT_GT(static_cast<int>(coin >> 16), static_cast<int>(coin & 0xff) + 60) << std::hex << coin;

  fClose({"Trophy", "Trophy_Title"});
  fOpen({"Training"});
  fShot("training");

  fOpen({"Shop"});
  fShot("shop");

  // The mistakes bought up: their tile (top right) shows the sold-out badge
  // and neither the price's coin nor its brown figures.
  player->fSetItemCount("errors", 6);
  windows->fRefreshAll();
  const GlPixels soldOut = fShot("shop_sold_out");
  int warmest = 0;
  for (int y = 304; y <= 324; ++y)
    for (int x = 656; x <= 740; ++x) {
      const uint32_t rgb = fAt(soldOut, static_cast<float>(x), static_cast<float>(y));
      warmest = std::max(warmest, static_cast<int>((rgb >> 16) & 0xff) - static_cast<int>(rgb & 0xff));
    }
  EXPECT_LT(warmest, 40) << "a price drawn on the sold-out tile";
}

}  // namespace
