// The nine-part frame and the game's cursor drawn through the real renderer on
// an offscreen OpenGL window, with pictures made here.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/objects/G_CURSOR.h"
#include "engine/objects/G_SPRITE9.h"
#include "engine/objects/SpriteWorld.h"
#include "engine/platform/MC_GL_DEVICE.h"
#include "engine/platform/MC_INPUT.h"
#include "engine/platform/MC_MESSAGE_QUEUE.h"
#include "tests/support/GlTestContext.h"

using namespace MRV;
using MRV_GF::G_SPRITE9;

namespace {

constexpr uint32_t kClear = 0x444444;
constexpr uint32_t kRed = 0xff0000, kBlue = 0x0000ff, kGreen = 0x00ff00, kWhite = 0xffffff, kYellow = 0xffff00;

class FrameGpuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Corners: a left half red, a right half blue, so scaling would move the seam.
    const std::string corner = sprite_test::fStripPng(8, 16, {0xffff0000u, 0xff0000ffu});
    for (const char* name : {"ul", "ur", "dl", "dr"}) tree.fWrite(std::string("Resources/pics/") + name + ".png", corner);
    tree.fWrite("Resources/pics/edge.png", sprite_test::fPng(16, 16, 0xff00ff00u));
    tree.fWrite("Resources/pics/mid.png", sprite_test::fPng(4, 4, 0xffffffffu));
    tree.fWrite("Resources/pics/arrow.png", sprite_test::fPng(12, 12, 0xffffff00u));
    tree.fWrite("Resources/pics/cursor.xml", "<gCursor file=\"pics arrow.png\"><file>pics arrow.png</file></gCursor>");
    files = std::make_unique<G_FILE_SYSTEM>();
    mcFILESYSTEM = files.get();
    context = std::make_unique<GlTestContext>(1024, 768);
    ASSERT_TRUE(context->fOk());
    renderer = new MC_RENDERER();
    mcRENDERER = renderer;
    ASSERT_EQ(renderer->fCreateDevice(context->fHandle(), 0.1f, 0.0f), 1);
    device = static_cast<MC_GL_DEVICE*>(renderer->fGetDevice());
    device->fSetPresentPacing(false);
    repository = std::make_unique<MC_REPOSITORY>();
    mcREPOSITORY = repository.get();
    ASSERT_EQ(repository->fLoad("pics"), 1);
  }
  void TearDown() override {
    repository.reset();
    mcREPOSITORY = nullptr;
    if (renderer) {
      renderer->fRelease();
      delete renderer;
      mcRENDERER = nullptr;
    }
    context.reset();
    files.reset();
    mcFILESYSTEM = nullptr;
  }
  // Draws one frame with `draw` and reads it back.
  template <typename F>
  GlPixels fFrame(F draw) {
    EXPECT_EQ(renderer->fBeginFrame(), 1);
    draw();
    renderer->fFlush();
    GlPixels pixels = GlPixels::fRead(device);
    renderer->fEndFrame();
    return pixels;
  }
  // The device frames the logical screen plus one pixel.
  static int fX(float x) { return static_cast<int>(std::lround(x * 1024.0f / 1025.0f)); }
  static int fY(float y) { return static_cast<int>(std::lround(y * 768.0f / 769.0f)); }
  void fExpectAt(const GlPixels& pixels, float x, float y, uint32_t rgb) {
    const uint32_t seen = pixels.fRgb(fX(x), fY(y));
    EXPECT_TRUE(fNearRgb(seen, rgb, 2)) << "at " << x << "," << y << ": " << std::hex << seen << " expected " << rgb;
  }

  resources_test::ResourceTestTree tree;
  std::unique_ptr<G_FILE_SYSTEM> files;
  std::unique_ptr<GlTestContext> context;
  MC_RENDERER* renderer = nullptr;
  MC_GL_DEVICE* device = nullptr;
  std::unique_ptr<MC_REPOSITORY> repository;
};

TEST_F(FrameGpuTest, CornersKeepTheirPixelsAtEverySize) {
  G_SPRITE9 frame("pics ul.png", "pics edge.png", "pics ur.png", "pics edge.png", "pics mid.png", "pics edge.png",
                  "pics dl.png", "pics edge.png", "pics dr.png");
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
    GlPixels pixels = fFrame([&frame] { frame.fDraw(); });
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

void fPushMotion(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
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
    fPushMotion(c.x, c.y);
    fPumpMessages(&input, nullptr);
    ASSERT_EQ(input.fGetPointer(), MS_POINT2I(c.x, c.y));
    cursor.fSetEnabled(c.enabled);
    GlPixels pixels = fFrame([&cursor] { cursor.fDraw(); });
    // The picture's top-left corner is on the pointer.
    fExpectAt(pixels, c.x + 6.0f, c.y + 6.0f, c.enabled ? kYellow : kClear);
    fExpectAt(pixels, c.x + 10.0f, c.y + 10.0f, c.enabled ? kYellow : kClear);
    fExpectAt(pixels, c.x - 3.0f, c.y + 6.0f, kClear);
    fExpectAt(pixels, c.x + 6.0f, c.y - 3.0f, kClear);
    fExpectAt(pixels, c.x + 15.0f, c.y + 6.0f, kClear);
  }
  // The previous place is empty again on the next frame.
  cursor.fSetEnabled(true);
  GlPixels pixels = fFrame([&cursor] { cursor.fDraw(); });
  fExpectAt(pixels, 306, 206, kClear);
  fExpectAt(pixels, 106, 106, kYellow);
}

}  // namespace
