// The nine-part frame and the game's cursor drawn through the real renderer on
// an offscreen OpenGL window, with pictures made here.
#include <gtest/gtest.h>

#include <string>

#include "engine/objects/G_CURSOR.h"
#include "engine/objects/G_SPRITE9.h"
#include "engine/platform/MC_INPUT.h"
#include "engine/platform/MC_MESSAGE_QUEUE.h"
#include "tests/engine/objects/SpriteGpuFixture.h"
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
