// Sprites, sheet animations and particle bursts drawn through the real
// renderer on an offscreen OpenGL window, with pictures and descriptions made
// here and read through the repository.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <memory>

#include "engine/core/MC_RANDOM.h"
#include "engine/objects/G_ANIMATION.h"
#include "engine/objects/G_PARTICLES.h"
#include "engine/objects/G_SPRITE.h"
#include "engine/platform/MC_TIMER.h"
#include "tests/engine/objects/SpriteGpuFixture.h"

using namespace MRV;

namespace {

// Background grey expected wherever nothing was drawn. The burst check adds to it: 0x44 plus full
// red clamps to 0xff in the red channel, and green and blue stay 0x44, giving 0xff4444.
constexpr uint32_t kClear = 0x444444;

// Fixture that writes three pictures into the repository tree before fOpen, so every later fLoad
// finds them. The strip holds red, green, blue and white cells in that order, so frame 2 is the
// blue one.
class SpriteGpuTest : public sprite_test::SpriteGpuFixture {
 protected:
  void SetUp() override {
    tree.fWrite("Resources/pics/red.png", sprite_test::fPng(16, 16, 0xffff0000u));
    tree.fWrite("Resources/pics/strip.png",
                sprite_test::fStripPng(16, 16, {0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0xffffffffu}));
    tree.fWrite("Resources/pics/spark.png", sprite_test::fPng(8, 8, 0xffffffffu));
    // A failed window open is a fatal failure in SetUp, and the test body then does not run.
    ASSERT_NO_FATAL_FAILURE(fOpen());
  }
};

}  // namespace

// Each probe is traced from the description. The block uses HS_UL at (100,100) with size 64x32, so
// it covers 100..164 x 100..132; x 96, x 168 and y 136 fall just outside it. The sign is 16 wide,
// scaled by 4 about its middle (400,200), so it covers 368..432 x 168..232; x 364 and y 236 fall
// outside. The 16-pixel sparks sit at (700,500), so x 712 and y 488 are outside them.
TEST_F(SpriteGpuTest, DescribedSpriteAnimationFrameAndParticleBurstLandWhereTheyBelong) {
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(
      "<look>"
      "<block><FILE>pics red.png</FILE><HOT_SPOT>HS_UL</HOT_SPOT><POS>100 100</POS><SIZE>64 32</SIZE></block>"
      "<sign><FILE>pics strip.png</FILE><HOT_SPOT>HS_MID</HOT_SPOT><POS>400 200</POS>"
      "<ANIMATION grid=\"4 1\" frames=\"4\" fps=\"10\"/></sign>"
      "<spark texture=\"pics spark.png\" multiply=\"true\" area=\"0\" gravity=\"0 0\">"
      "<velocity>0 0</velocity><lifetime>100</lifetime><startSize>16</startSize><endSize>16</endSize>"
      "<startColor>ffff0000</startColor></spark>"
      "</look>"));
  pugi::xml_node look = document.document_element();

  MRV_GF::G_SPRITE block(look.child("block"));
  block.fLoad();
  ASSERT_TRUE(block.fIsLoaded());

  MRV_GF::G_ANIMATION sign(look.child("sign"));
  sign.fLoad();
  ASSERT_TRUE(sign.fIsLoaded());
  // The grid of 4 by 1 makes the width one cell of the strip, not the whole picture.
  ASSERT_FLOAT_EQ(sign.fGetWidth(), 16.0f);
  sign.fGetTransform()->fSetScale(4, 4, 1);  // 64x64 on screen around (400, 200)
  sign.fShowFrame(2);                        // the blue cell

  MC_RANDOM random(0);
  MRV_GF::G_PARTICLES burst(look.child("spark"));
  burst.fLoad();
  ASSERT_TRUE(burst.fIsLoaded());
  burst.fGetSystem().fStart();
  // With zero velocity, area and gravity, each particle stays where it was emitted. Its 16-pixel
  // size therefore covers about 8 pixels on every side of (700,500).
  burst.fGetSystem().fEmitAt(10, 700, 500);

  // The pixels are read between fBeginFrame and fEndFrame, after all three objects have been
  // submitted.
  ASSERT_EQ(renderer->fBeginFrame(), 1);
  block.fDraw();
  sign.fDraw();
  burst.fDraw();
  GlPixels pixels = fDrawn();
  renderer->fEndFrame();

  // The sprite: red over 100..164 x 100..132.
  fExpectAt(pixels, 104, 104, 0xff0000);
  fExpectAt(pixels, 160, 128, 0xff0000);
  fExpectAt(pixels, 96, 116, kClear);
  fExpectAt(pixels, 132, 136, kClear);
  fExpectAt(pixels, 168, 116, kClear);
  // The animation: its third cell, blue, scaled around its middle.
  fExpectAt(pixels, 400, 200, 0x0000ff);
  fExpectAt(pixels, 376, 176, 0x0000ff);
  fExpectAt(pixels, 424, 224, 0x0000ff);
  fExpectAt(pixels, 364, 200, kClear);
  fExpectAt(pixels, 400, 236, kClear);
  // The burst: red points added onto the grey background.
  fExpectAt(pixels, 700, 500, 0xff4444);
  fExpectAt(pixels, 695, 496, 0xff4444);
  fExpectAt(pixels, 712, 500, kClear);
  fExpectAt(pixels, 700, 488, kClear);
}

// The first two draws both show the first cell. After that each update moves one cell on, and
// after white the strip wraps back to red.
TEST_F(SpriteGpuTest, AnimationStepsThroughTheStripOnScreen) {
  MRV_GF::G_ANIMATION sign(std::string("pics strip.png"));
  sign.fSetGrid(MS_POINT2I(4, 1));
  sign.fSetFrameCount(4);
  sign.fSetFps(4);
  sign.fSetHotSpot(0, 0, 0);
  sign.fLoad();
  // The size is set after fLoad, because the load would otherwise take the size from the texture.
  // With hot spot 0 at (200,300), the 32x32 quad covers 200..232 x 300..332, and the probe at
  // (216,316) is its centre.
  sign.fSetSize(32, 32);
  sign.fGetTransform()->fSetPosition(200, 300, 0);
  sign.fStart(0);
  // gFrameStep is the global time step used by fUpdate. It is set back to zero at the end of the
  // test.
  gFrameStep = 0.5f;
  const uint32_t expected[] = {0xff0000, 0xff0000, 0x00ff00, 0x0000ff, 0xffffff, 0xff0000};
  for (uint32_t colour : expected) {
    ASSERT_EQ(renderer->fBeginFrame(), 1);
    sign.fDraw();
    GlPixels pixels = fDrawn();
    renderer->fEndFrame();
    fExpectAt(pixels, 216, 316, colour);
    sign.fUpdate();
  }
  gFrameStep = 0.0f;
}
