// The game's page tile and the level tile driven through page-list messages:
// sizes from a three-frame background, states, the centred hit box, and the
// level tile's stars.
#include "game/screens/PZ_PAGE_ITEM.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/MR_RESULTS.h"
#include "engine/objects/MC_BASE.h"
#include "engine/render/MC_QUAD.h"
#include "framework/G_PAGES_MESSAGES.h"
#include "game/screens/gLevel_Item.h"
#include "tests/framework/WindowTestKit.h"

namespace {

using MRV_GF::fPackFloat;
using MRV_GF::fPackInt;

class PageItemTest : public windowtest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    files.fAdd("tile.png", "TEX 300 50").fAdd("pic.png", "TEX 40 20").fAdd("stars.png", "TEX 49 24");
    ASSERT_NO_FATAL_FAILURE(files.fOpen());
  }

  // A tile made from an element, loaded, placed at (x, y) of a grid at
  // (500, 400) and centred like the page list centres every tile.
  template <class TILE = game::PZ_PAGE_ITEM>
  std::unique_ptr<TILE> fTile(const char* element, float x = 0.0f, float y = 0.0f) {
    EXPECT_TRUE(document.load_string(element));
    auto tile = std::make_unique<TILE>(document.document_element(), 4);
    tile->fMessage(MRV::MSG_SET_PARENT, 0, 0, 0, &grid);
    tile->fMessage(MRV::MSG_LOAD_RESOURCES, 0, 0, 0, nullptr);
    tile->fMessage(MRV::MSG_SET_POSITION, fPackFloat(x), fPackFloat(y), 0, nullptr);
    tile->fMessage(MRV::MSG_SET_HOT_SPOT, 0, 0, 0, fPackInt(MRV::HS_MID));
    return tile;
  }
  static int fRelease(MRV::MC_BASE& tile, int button) {
    return tile.fMessage(MRV::MSG_POINTER_UP, 0, 0, 0, fPackInt(button));
  }
  static int fPress(MRV::MC_BASE& tile, int button) {
    return tile.fMessage(MRV::MSG_POINTER_DOWN, 0, 0, 0, fPackInt(button));
  }
  static void fSetState(MRV::MC_BASE& tile, int state) {
    tile.fMessage(MRV::MSG_SET_STATE, 0, 0, 0, fPackInt(state));
  }

  pugi::xml_document document;
  MRV::MS_TRANSFORM3 grid = [] {
    MRV::MS_TRANSFORM3 t;
    t.fSetPosition(500.0f, 400.0f, 0.0f);
    return t;
  }();
};

TEST_F(PageItemTest, OneFrameOfTheBackgroundIsTheTileAndItsIndexIsItsId) {
  auto tile = fTile("<level background='tile.png' picture='pic.png' pic_shift_x='3' pic_shift_y='-2'/>");
  EXPECT_EQ(tile->fMessage(MRV::MSG_GET_WIDTH, 0, 0, 0, nullptr), 100);
  EXPECT_EQ(tile->fMessage(MRV::MSG_GET_HEIGHT, 0, 0, 0, nullptr), 50);
  EXPECT_EQ(tile->fGetIndex(), 4);
  // The picture rides on the background: placed by its shift from the tile.
  const MRV::MS_TRANSFORM3 picture = tile->fGetPicture()->fGetTransform()->fGetWorld();
  const MRV::MS_TRANSFORM3 background = tile->fGetBackground()->fGetTransform()->fGetWorld();
  EXPECT_FLOAT_EQ(picture.position.x - background.position.x, 3.0f);
  EXPECT_FLOAT_EQ(picture.position.y - background.position.y, -2.0f);
  // Unloading gives both textures back.
  tile->fMessage(MRV::MSG_UNLOAD_RESOURCES, 0, 0, 0, nullptr);
  EXPECT_EQ(files.fReferences("tile.png"), 0);
  EXPECT_EQ(files.fReferences("pic.png"), 0);
}

TEST_F(PageItemTest, StatesOutsideZeroToTwoAndTilesWithoutBackgroundKeepTheirState) {
  auto tile = fTile("<level background='tile.png'/>");
  for (const int state : {2, 1, 0}) {
    fSetState(*tile, state);
    EXPECT_EQ(tile->fGetState(), state);
  }
  fSetState(*tile, 1);
  for (const int ignored : {3, -1, 52}) {
    EXPECT_EQ(tile->fMessage(MRV::MSG_SET_STATE, 0, 0, 0, fPackInt(ignored)), -1);
    EXPECT_EQ(tile->fGetState(), 1) << ignored;
  }
  auto bare = fTile("<level picture='pic.png'/>");
  fSetState(*bare, 2);
  EXPECT_EQ(bare->fGetState(), 0);
  EXPECT_EQ(bare->fMessage(MRV::MSG_GET_WIDTH, 0, 0, 0, nullptr), 0);
  EXPECT_EQ(bare->fMessage(MRV::MSG_GET_HEIGHT, 0, 0, 0, nullptr), 0);
  EXPECT_EQ(bare->fMessage(MRV::MSG_SET_POSITION, 0, 0, 0, nullptr), 1);
  input.fMoveTo(500, 400);
  EXPECT_EQ(fRelease(*bare, 1), -1);
  // Messages the tile does not know, the refresh among them, answer -1.
  EXPECT_EQ(bare->fMessage(MRV::MSG_REFRESH, 0, 0, 0, nullptr), -1);
  EXPECT_EQ(bare->fMessage(MRV::MSG_DRAW, 0, 0, 0, nullptr), -1);
}

TEST_F(PageItemTest, ALeftClickInsideTheCentredBoxEdgesIncludedClicksTheTile) {
  // 100 x 50 centred on (510, 420): x 460..560, y 395..445.
  auto tile = fTile("<level background='tile.png'/>", 10.0f, 20.0f);
  const struct {
    int x, y, button, answer;
  } cases[] = {
      {510, 420, 1, MRV::RC_HANDLED},
      {460, 395, 1, MRV::RC_HANDLED},
      {560, 445, 1, MRV::RC_HANDLED},
      {560, 395, 1, MRV::RC_HANDLED},
      {459, 420, 1, -1},
      {561, 420, 1, -1},
      {510, 394, 1, -1},
      {510, 446, 1, -1},
      {510, 420, 2, -1},
  };
  for (const auto& c : cases) {
    input.fMoveTo(c.x, c.y);
    // Presses and moves never take the pointer.
    EXPECT_EQ(fPress(*tile, c.button), -1);
    EXPECT_EQ(tile->fMessage(MRV::MSG_POINTER_MOVE, 0, 0, 0, nullptr), -1);
    EXPECT_EQ(fRelease(*tile, c.button), c.answer) << c.x << "," << c.y << " button " << c.button;
  }
}

// A release clicks the tile only when the left button's press began inside
// it and nothing cut it since; any left release ends the press, the right
// button's leaves it held.
TEST_F(PageItemTest, OnlyAPressBegunOnTheTileAndNotCutMakesItsReleaseAClick) {
  auto tile = fTile("<level background='tile.png'/>", 10.0f, 20.0f);
  constexpr int kInX = 510, kInY = 420, kOutX = 510, kOutY = 470;
  enum Step { PRESS_IN, PRESS_OUT, RIGHT_CLICK_IN, CANCEL, RELEASE_OUT };
  const struct {
    const char* what;
    std::vector<Step> before;
    int answer;  // of a left release inside after the steps
  } cases[] = {
      {"pressed inside", {PRESS_IN}, MRV::RC_HANDLED},
      {"no press", {}, -1},
      {"pressed outside and slid in", {PRESS_OUT}, -1},
      {"pressed inside, released outside, released again inside", {PRESS_IN, RELEASE_OUT}, -1},
      {"pressed inside, cut by the window going away", {PRESS_IN, CANCEL}, -1},
      {"pressed inside, the right button clicked meanwhile", {PRESS_IN, RIGHT_CLICK_IN}, MRV::RC_HANDLED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const Step step : c.before) {
      switch (step) {
        case PRESS_IN:
        case PRESS_OUT:
          input.fMoveTo(step == PRESS_IN ? kInX : kOutX, step == PRESS_IN ? kInY : kOutY);
          fPress(*tile, 1);
          break;
        case RIGHT_CLICK_IN:
          input.fMoveTo(kInX, kInY);
          fPress(*tile, 2);
          EXPECT_EQ(fRelease(*tile, 2), -1);
          break;
        case CANCEL:
          EXPECT_EQ(tile->fMessage(MRV::MSG_CANCEL_PRESS, 0, 0, 0, nullptr), -1);
          break;
        case RELEASE_OUT:
          input.fMoveTo(kOutX, kOutY);
          EXPECT_EQ(fRelease(*tile, 1), -1);
          break;
      }
    }
    input.fMoveTo(kInX, kInY);
    EXPECT_EQ(fRelease(*tile, 1), c.answer);
    EXPECT_EQ(fRelease(*tile, 1), -1) << "a second release clicked again";
  }
}

TEST_F(PageItemTest, ALevelTileKeepsItsStarsAndAStarIsHalfItsPicture) {
  auto tile = fTile<game::gLevel_Item>(
      "<level background='tile.png'><star picture='stars.png' shift_x='-20' shift_y='30'/></level>");
  ASSERT_NE(tile->fGetStar(), nullptr);
  EXPECT_FLOAT_EQ(tile->fGetStar()->fGetWidth(), 24.0f);  // 49 / 2, cut
  tile->fSetStars(2);
  EXPECT_EQ(tile->fGetStars(), 2);
  tile->fMessage(MRV::MSG_UNLOAD_RESOURCES, 0, 0, 0, nullptr);
  EXPECT_EQ(files.fReferences("stars.png"), 0);
  // No picture, no star sprite.
  auto plain = fTile<game::gLevel_Item>("<level background='tile.png'><star shift_x='4'/></level>");
  EXPECT_EQ(plain->fGetStar(), nullptr);
}

}  // namespace
