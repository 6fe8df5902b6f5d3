// Level tiles drawn through the real renderer: the open, next and locked
// backgrounds, and the earned and missing stars of open tiles only.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

#include "game/screens/gPages_Level.h"
#include "game/screens/gLevel_Item.h"
#include "framework/G_PAGES_MESSAGES.h"
#include "tests/engine/objects/SpriteGpuFixture.h"

namespace {

constexpr uint32_t kClear = 0x444444;
constexpr uint32_t kOpen = 0xff0000;
constexpr uint32_t kNext = 0x00ff00;
constexpr uint32_t kLock = 0x0000ff;
constexpr uint32_t kMissing = 0x808080;
constexpr uint32_t kEarned = 0xffff00;

// The background: 60 x 60 frames, open red, next green, and the lock
// overlay, clear but for a blue 20 x 20 square in its middle.
std::string fTileStrip() {
  std::vector<unsigned char> rgba;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 180; ++x) {
      uint32_t argb = 0;
      if (x < 60)
        argb = 0xff000000u | kOpen;
      else if (x < 120)
        argb = 0xff000000u | kNext;
      else if (x >= 140 && x < 160 && y >= 20 && y < 40)
        argb = 0xff000000u | kLock;
      rgba.insert(rgba.end(), {static_cast<unsigned char>(argb >> 16), static_cast<unsigned char>(argb >> 8),
                               static_cast<unsigned char>(argb), static_cast<unsigned char>(argb >> 24)});
    }
  return fEncodePng(180, 60, rgba.data());
}

class LevelTilesGpu : public sprite_test::SpriteGpuFixture {
 protected:
  void SetUp() override {
    tree.fWrite("Resources/pics/tile.png", fTileStrip());
    tree.fWrite("Resources/pics/star.png",
                sprite_test::fStripPng(10, 10, {0xff000000u | kMissing, 0xff000000u | kEarned}));
    std::string list = "<list cols='3' rows='1' interval_x='20'>";
    for (int i = 0; i < 3; ++i)
      list +=
          "<level background='pics tile.png'><star picture='pics star.png' shift_x='-20' "
          "shift_y='20'/></level>";
    tree.fWrite("Resources/pics/levels.xml", list + "</list>");
    ASSERT_NO_FATAL_FAILURE(fOpen());
  }
};

TEST_F(LevelTilesGpu, OpenNextAndLockedTilesWithTheirStars) {
  MRV::MS_TRANSFORM3 window;
  window.fSetPosition(512, 384, 0);
  game::gPages_Level pages;
  pages.fLoad("pics levels.xml");
  pages.fSetParent(&window);
  pages.fLoadResources();
  const int states[3] = {1, 2, 0};
  const int stars[3] = {2, 0, 3};
  for (int i = 0; i < 3; ++i) {
    auto* tile = static_cast<game::gLevel_Item*>(pages.fGetItem(i));
    tile->fMessage(MRV::MSG_SET_STATE, 0, 0, 0, MRV_GF::fPackInt(states[i]));
    tile->fSetStars(static_cast<std::uint8_t>(stars[i]));
  }
  GlPixels drawn = fDrawFrame([&] { pages.fDraw(); });
  // Tiles centred at x 432, 512 and 592; stars 10 apart from 20 left of the
  // centre, 20 below it.
  fExpectAt(drawn, 412, 370, kOpen);
  fExpectAt(drawn, 412, 404, kEarned);
  fExpectAt(drawn, 422, 404, kEarned);
  fExpectAt(drawn, 432, 404, kMissing);
  fExpectAt(drawn, 492, 370, kNext);
  fExpectAt(drawn, 492, 404, kMissing);
  fExpectAt(drawn, 512, 404, kMissing);
  // Locked: the open frame under the lock, and no stars.
  fExpectAt(drawn, 572, 370, kOpen);
  fExpectAt(drawn, 592, 384, kLock);
  fExpectAt(drawn, 572, 404, kOpen);
  fExpectAt(drawn, 472, 384, kClear);
}

}  // namespace
