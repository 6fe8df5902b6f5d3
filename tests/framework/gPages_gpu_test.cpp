// A paged list of coloured tiles and its page dots drawn through the real
// renderer: the first page, both pages half way through a slide, the second
// page once the slide is over.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>

#include "engine/objects/G_SPRITE.h"
#include "engine/platform/MC_TIMER.h"
#include "framework/G_PAGES_DOTS.h"
#include "framework/G_PAGES_ITEM.h"
#include "framework/gPages.h"
#include "tests/engine/objects/SpriteGpuFixture.h"

namespace {

constexpr uint32_t kClear = 0x444444;
constexpr uint32_t kColours[7] = {0xff0000, 0x00ff00, 0x0000ff, 0xffff00, 0xff00ff, 0x00ffff, 0xffffff};

// A tile showing one picture centred on its cell.
class TILE : public MRV_GF::G_PAGES_ITEM {
 public:
  TILE(const pugi::xml_node& element, int index)
      : G_PAGES_ITEM(element, index), mPicture(element.attribute("picture").as_string()) {
    mPicture.fGetTransform()->parent = &mTransform;
  }
  int fGetWidth() const override { return static_cast<int>(mPicture.fGetWidth()); }
  int fGetHeight() const override { return static_cast<int>(mPicture.fGetHeight()); }
  void fLoadResources() override { mPicture.fLoad(); }
  void fUnloadResources() override { mPicture.fUnload(); }
  void fDraw() override { mPicture.fDraw(); }

 private:
  MRV_GF::G_SPRITE mPicture;
};

class TILES : public MRV_GF::gPages {
 public:
  MRV::MC_BASE* fCreateItem(const pugi::xml_node& element, int index) override {
    return new TILE(element, index);
  }
  void fOnItemClicked(MRV::MC_BASE*) override {}
};

class PagesGpuTest : public sprite_test::SpriteGpuFixture {
 protected:
  void SetUp() override {
    // Seven 100 x 80 tiles: a full 3 x 2 page and one more; a slide takes half a second.
    std::string list =
        "<tiles cols='3' rows='2' interval_x='20' interval_y='20' turn_type='SLIDE_HORIZONTAL' "
        "turn_time='0.5'>";
    for (int i = 0; i < 7; ++i) {
      const std::string name = "tile" + std::to_string(i) + ".png";
      tree.fWrite("Resources/pics/" + name, sprite_test::fPng(100, 80, 0xff000000u | kColours[i]));
      list += "<tile picture='pics " + name + "'/>";
    }
    tree.fWrite("Resources/pics/list.xml", list + "</tiles>");
    // Two 16 x 16 frames: the current dot white, any other dot blue.
    tree.fWrite("Resources/pics/dots.png", sprite_test::fStripPng(16, 16, {0xffffffffu, 0xff0000ffu}));
    ASSERT_NO_FATAL_FAILURE(fOpen());
  }
  void TearDown() override {
    MRV::gFrameStep = 0.0f;
    SpriteGpuFixture::TearDown();
  }
};

TEST_F(PagesGpuTest, SlidingToTheSecondPageOfAThreeByTwoGrid) {
  MRV::MS_TRANSFORM3 window;
  window.fSetPosition(512, 384, 0);
  TILES tiles;
  tiles.fLoad("pics list.xml");
  tiles.fSetParent(&window);
  tiles.fLoadResources();
  ASSERT_EQ(tiles.fGetPageCount(), 2);
  MRV_GF::G_PAGES_DOTS dots(std::string("pics dots.png"));
  dots.fSetPosition(512, 600);
  dots.fSetCount(2);
  dots.fLoadResources();
  auto draw = [&] {
    tiles.fDraw();
    dots.fDraw();
  };

  // A page is 340 x 180 around the window's centre: cell centres at
  // x 392, 512, 632 and y 334, 434.
  const float xs[3] = {392, 512, 632};
  const float ys[2] = {334, 434};
  GlPixels first = fDrawFrame(draw);
  for (int i = 0; i < 6; ++i) fExpectAt(first, xs[i % 3], ys[i / 3], kColours[i]);
  fExpectAt(first, 452, 334, kClear);  // the gap between two tiles
  fExpectAt(first, 512, 384, kClear);
  fExpectAt(first, 330, 334, kClear);
  // Two dots from 496: the first highlighted.
  fExpectAt(first, 504, 600, 0xffffff);
  fExpectAt(first, 520, 600, 0x0000ff);
  fExpectAt(first, 488, 600, kClear);
  fExpectAt(first, 536, 600, kClear);

  MRV::gFrameStep = 0.25f;
  tiles.fNextPage();
  dots.fNext();
  tiles.fUpdate();
  // Half way: the grid has moved 512 to the left, so of the first page only
  // its right column shows, at x 120; the second page's tile comes in one
  // screen further right, at x 904.
  GlPixels half = fDrawFrame(draw);
  fExpectAt(half, 120, 334, kColours[2]);
  fExpectAt(half, 120, 434, kColours[5]);
  fExpectAt(half, 904, 334, kColours[6]);
  fExpectAt(half, 392, 334, kClear);
  fExpectAt(half, 512, 334, kClear);
  fExpectAt(half, 904, 434, kClear);

  tiles.fUpdate();
  ASSERT_EQ(tiles.fGetShownPage(), 1);
  GlPixels second = fDrawFrame(draw);
  fExpectAt(second, 392, 334, kColours[6]);
  for (int i = 1; i < 6; ++i) fExpectAt(second, xs[i % 3], ys[i / 3], kClear);
  fExpectAt(second, 904, 334, kClear);
  fExpectAt(second, 504, 600, 0x0000ff);
  fExpectAt(second, 520, 600, 0xffffff);
  tiles.fUnloadResources();
  dots.fUnloadResources();
}

TEST_F(PagesGpuTest, DotsRowStartsHalfTheDotsLeftOfThePositionAndOnePageShowsNone) {
  struct CASE {
    unsigned count;
    int nexts;
    uint32_t at[5];  // x 488, 504, 520, 536, 552
  };
  const uint32_t W = 0xffffff, B = 0x0000ff, C = kClear;
  const CASE cases[] = {
      {1, 0, {C, C, C, C, C}},
      {3, 1, {C, B, W, B, C}},  // one dot width left of 512
      {4, 3, {B, B, B, W, C}},  // two dot widths left of 512
  };
  for (const CASE& c : cases) {
    MRV_GF::G_PAGES_DOTS dots(std::string("pics dots.png"));
    dots.fSetPosition(512, 600);
    dots.fSetCount(c.count);
    for (int i = 0; i < c.nexts; ++i) dots.fNext();
    dots.fLoadResources();
    GlPixels pixels = fDrawFrame([&] { dots.fDraw(); });
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE(c.count);
      fExpectAt(pixels, 488.0f + 16.0f * static_cast<float>(i), 600, c.at[i]);
    }
    dots.fUnloadResources();
  }
}

}  // namespace
