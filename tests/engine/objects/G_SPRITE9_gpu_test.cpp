// The nine-part frame and the game's cursor drawn through the real renderer on
// an offscreen OpenGL window, with pictures made here.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/objects/G_CURSOR.h"
#include "engine/objects/G_SPRITE9.h"
#include "engine/platform/MC_INPUT.h"
#include "engine/platform/MC_MESSAGE_QUEUE.h"
#include "tests/engine/objects/SpriteGpuFixture.h"
#include "tests/support/PngBytes.h"
#include "tests/support/SdlEventPush.h"

using namespace MRV;
using MRV_GF::G_SPRITE9;

namespace {

constexpr uint32_t kClear = 0x444444;
constexpr uint32_t kRed = 0xff0000, kBlue = 0x0000ff, kGreen = 0x00ff00, kWhite = 0xffffff,
                   kYellow = 0xffff00;

class FrameGpuTest : public sprite_test::SpriteGpuFixture {
 protected:
  void SetUp() override {
    // Corners: a left half red, a right half blue, so scaling would move the seam.
    const std::string corner = sprite_test::fStripPng(8, 16, {0xffff0000u, 0xff0000ffu});
    for (const char* name : {"ul", "ur", "dl", "dr"})
      tree.fWrite(std::string("Resources/pics/") + name + ".png", corner);
    tree.fWrite("Resources/pics/edge.png", sprite_test::fPng(16, 16, 0xff00ff00u));
    tree.fWrite("Resources/pics/mid.png", sprite_test::fPng(4, 4, 0xffffffffu));
    tree.fWrite("Resources/pics/arrow.png", sprite_test::fPng(12, 12, 0xffffff00u));
    tree.fWrite("Resources/pics/cursor.xml",
                "<gCursor file=\"pics arrow.png\"><file>pics arrow.png</file></gCursor>");
    ASSERT_NO_FATAL_FAILURE(fOpen());
  }
};

TEST_F(FrameGpuTest, CornersKeepTheirPixelsAtEverySize) {
  G_SPRITE9 frame("pics ul.png", "pics edge.png", "pics ur.png", "pics edge.png", "pics mid.png",
                  "pics edge.png", "pics dl.png", "pics edge.png", "pics dr.png");
  frame.fLoad();
  ASSERT_EQ(frame.fGetMinWidth(), 32);
  struct CASE {
    float x, y;
    int w, h;
  };
  const CASE cases[] = {{200, 200, 64, 48}, {600, 400, 320, 240}};
  for (const CASE& c : cases) {
    frame.fSetSize(c.w, c.h);
    frame.fSetPosition(c.x, c.y);
    GlPixels pixels = fDrawFrame([&frame] { frame.fDraw(); });
    const float left = c.x - c.w / 2.0f, top = c.y - c.h / 2.0f;
    const float right = left + c.w, bottom = top + c.h;
    // Each corner: red then blue, the seam 8 pixels in, whatever the size.
    for (float y : {top + 8, bottom - 8}) {
      fExpectAt(pixels, left + 4, y, kRed);
      fExpectAt(pixels, left + 12, y, kBlue);
      fExpectAt(pixels, right - 12, y, kRed);
      fExpectAt(pixels, right - 4, y, kBlue);
    }
    // Edges stretch between the corners, the middle fills the rest.
    fExpectAt(pixels, c.x, top + 8, kGreen);
    fExpectAt(pixels, c.x, bottom - 8, kGreen);
    fExpectAt(pixels, left + 8, c.y, kGreen);
    fExpectAt(pixels, right - 8, c.y, kGreen);
    fExpectAt(pixels, left + 20, top + 20, kWhite);
    fExpectAt(pixels, right - 20, bottom - 20, kWhite);
    // Nothing outside.
    fExpectAt(pixels, left - 4, c.y, kClear);
    fExpectAt(pixels, right + 4, c.y, kClear);
    fExpectAt(pixels, c.x, top - 4, kClear);
    fExpectAt(pixels, c.x, bottom + 4, kClear);
  }
}

TEST_F(FrameGpuTest, CursorFollowsThePointerWhileEnabled) {
  MC_INPUT input;
  fGetMessageQueue().fClear();
  MRV_GF::G_CURSOR cursor;
  ASSERT_TRUE(cursor.fReadXmlResource("pics cursor.xml"));
  cursor.fLoad();
  struct CASE {
    int x, y;
    bool enabled;
  };
  const CASE cases[] = {{300, 200, true}, {500, 600, true}, {100, 100, false}};
  for (const CASE& c : cases) {
    sdltest::fPushMotion(c.x, c.y);
    fPumpMessages(&input, nullptr);
    ASSERT_EQ(input.fGetPointer(), MS_POINT2I(c.x, c.y));
    cursor.fSetEnabled(c.enabled);
    GlPixels pixels = fDrawFrame([&cursor] { cursor.fDraw(); });
    // The picture's top-left corner is on the pointer.
    fExpectAt(pixels, c.x + 6.0f, c.y + 6.0f, c.enabled ? kYellow : kClear);
    fExpectAt(pixels, c.x + 10.0f, c.y + 10.0f, c.enabled ? kYellow : kClear);
    fExpectAt(pixels, c.x - 3.0f, c.y + 6.0f, kClear);
    fExpectAt(pixels, c.x + 6.0f, c.y - 3.0f, kClear);
    fExpectAt(pixels, c.x + 15.0f, c.y + 6.0f, kClear);
  }
  // The previous place is empty again on the next frame.
  cursor.fSetEnabled(true);
  GlPixels pixels = fDrawFrame([&cursor] { cursor.fDraw(); });
  fExpectAt(pixels, 306, 206, kClear);
  fExpectAt(pixels, 106, 106, kYellow);
}

}  // namespace

// A frame whose pieces the repository maps onto one atlas (each frame ringed
// by its edge pixels, as the image generator packs them) goes to the card in
// one draw, and shows the very pixels of the frame made of separate pictures.
class AtlasFrameGpuTest : public FrameGpuTest {
 protected:
  // A corner with a soft edge, so filtering at its border shows.
  static uint32_t fCornerAt(int x, int y) {
    return 0xff000000u | (static_cast<uint32_t>(x * 15) << 16) | static_cast<uint32_t>(y * 15) << 8 | 0x40u;
  }
  void SetUp() override {
    std::vector<unsigned char> corner(16 * 16 * 4), atlas(64 * 32 * 4, 0);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) sprite_test::fPutPixel(corner, 16, x, y, fCornerAt(x, y));
    // The corner at (1, 1) and the edge at (19, 1), each ringed by its edge pixels.
    for (int y = -1; y <= 16; ++y)
      for (int x = -1; x <= 16; ++x) {
        sprite_test::fPutPixel(atlas, 64, 1 + x, 1 + y,
                               fCornerAt(std::clamp(x, 0, 15), std::clamp(y, 0, 15)));
        sprite_test::fPutPixel(atlas, 64, 19 + x, 1 + y, 0xff00ff00u);
      }
    tree.fWrite("Resources/pics/soft.png", fEncodePng(16, 16, corner.data()));
    tree.fWrite("Resources/pics/atlas.png", fEncodePng(64, 32, atlas.data()));
    tree.fWrite("Resources/pics/gone.xml",
                R"(<atlas texture="gone.png" width="64" height="32">
                   <frame file="soft.png" x="1" y="1" width="16" height="16"/></atlas>)");
    tree.fWrite("Resources/pics/atlas.xml",
                R"(<atlas texture="atlas.png" width="64" height="32">
                   <frame file="soft.png" x="1" y="1" width="16" height="16"/>
                   <frame file="edge.png" x="19" y="1" width="16" height="16"/></atlas>)");
    FrameGpuTest::SetUp();
  }
  // The frame drawn centred at (x, 300); the GL draw calls it took.
  GlPixels fDrawFrameAt(float x, long& draws) {
    G_SPRITE9 frame("pics soft.png", "pics edge.png", "pics soft.png", "pics edge.png", "", "pics edge.png",
                    "pics soft.png", "pics edge.png", "pics soft.png");
    frame.fLoad();
    frame.fSetSize(200, 120);
    frame.fSetPosition(x, 300);
    GlPixels pixels = fDrawFrame([&] {
      const long before = device->fGetCounts().draws;
      frame.fDraw();
      renderer->fDrawHeld();
      draws = device->fGetCounts().draws - before;
    });
    frame.fUnload();
    return pixels;
  }
};

TEST_F(AtlasFrameGpuTest, AFrameFromAnAtlasIsOneDrawWithTheSamePixels) {
  long separateDraws = 0, atlasDraws = 0;
  const GlPixels separate = fDrawFrameAt(400, separateDraws);
  ASSERT_EQ(repository->fLoadAtlas("pics atlas.xml"), 2);
  const GlPixels fromAtlas = fDrawFrameAt(400, atlasDraws);
  EXPECT_EQ(separateDraws, 8) << "corner and edge pictures alternate";
  EXPECT_EQ(atlasDraws, 1);
  EXPECT_TRUE(separate.argb == fromAtlas.argb) << "the atlas frame differs from the separate pictures";
  fExpectAt(fromAtlas, 400, 300 - 60 + 8, kGreen);
}

// An atlas whose texture does not load leaves each picture to its own file.
TEST_F(AtlasFrameGpuTest, AMissingAtlasTextureLeavesThePicturesTheirOwnFiles) {
  long separateDraws = 0, fallbackDraws = 0;
  const GlPixels separate = fDrawFrameAt(400, separateDraws);
  ASSERT_EQ(repository->fLoadAtlas("pics gone.xml"), 1);
  const GlPixels fallback = fDrawFrameAt(400, fallbackDraws);
  EXPECT_EQ(fallbackDraws, separateDraws);
  EXPECT_TRUE(separate.argb == fallback.argb);
  EXPECT_EQ(repository->fFind("pics gone.png"), nullptr);
}
