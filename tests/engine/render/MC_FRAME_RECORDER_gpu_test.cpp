#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/MC_QUAD.h"
#include "engine/render/MC_RENDERER.h"
#include "engine/render/MS_RENDER_TARGET.h"
#include "tests/support/GpuRendererTest.h"

using namespace MRV;

namespace {

constexpr uint32_t kRed = 0xffff0000u, kGreen = 0xff00ff00u;

// A still screen through the real OpenGL device: which frames reach the card
// and what the window shows after frames that did not.
class FrameRecorderGpuTest : public GpuRendererTest {
 public:
  void SetUp() override {
    fStartRenderer();
    texture = fPaint(8, 8, [](int, int) { return kRed; });
    quad = std::make_unique<MC_QUAD>(texture, &transform);
    transform.fSetPosition(200, 150, 0);
    transform.fSetScale(8, 8, 1);
  }

  // One whole frame of the quad; answers whether it reached the card.
  bool fFrame() {
    const long skipped = renderer->fGetSkippedFrameCount();
    EXPECT_EQ(renderer->fBeginFrame(), 1);
    quad->fDraw();
    renderer->fEndFrame();
    return renderer->fGetSkippedFrameCount() == skipped;
  }
  void* fWindow() const { return context->fHandle(); }
  // The window's pixels after the last frame, drawn or not.
  GlPixels fShown() { return GlPixels::fRead(device); }

  MC_TEXTURE* texture = nullptr;
  MS_TRANSFORM3 transform;
  std::unique_ptr<MC_QUAD> quad;
};

// The first frame sets the device's states the later ones keep, so two
// frames alike after it are drawn before a third alike is left undrawn.
TEST_F(FrameRecorderGpuTest, AStillScreenIsDrawnUntilTwoFramesAgreeThenLeftAsItIs) {
  int drawnFrames = 0;
  while (drawnFrames < 10 && fFrame()) ++drawnFrames;
  EXPECT_GE(drawnFrames, 2);
  EXPECT_LE(drawnFrames, 3);
  const GlPixels drawn = fShown();
  const long draws = device->fGetCounts().draws;
  const long skipped = renderer->fGetSkippedFrameCount();
  for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(fFrame()) << "frame " << frame;
  EXPECT_EQ(device->fGetCounts().draws, draws) << "an undrawn frame sends the card nothing";
  EXPECT_EQ(renderer->fGetSkippedFrameCount(), skipped + 5);
  const GlPixels shown = fShown();
  EXPECT_TRUE(shown.argb == drawn.argb) << "the screen keeps the last drawn picture";
  EXPECT_EQ(shown.fRgb(fX(200), fY(150)), kRed & 0xffffff);
}

// Every way a repeated frame's picture can differ from the one on screen
// makes it draw: its calls, its vertices, a picture's pixels, a lost window.
TEST_F(FrameRecorderGpuTest, AnyChangeDrawsTheNextFrame) {
  struct Case {
    const char* what;
    std::function<void(FrameRecorderGpuTest&)> change;
    uint32_t expected;
  };
  const std::vector<Case> cases = {
      {"a moved quad", [](FrameRecorderGpuTest& t) { t.transform.fSetPosition(400, 300, 0); }, kRed},
      {"a picture's new pixels",
       [](FrameRecorderGpuTest& t) {
         std::vector<uint32_t> green(64, kGreen);
         t.texture->fSetPixels(green.data());
       },
       kGreen},
      {"a window uncovered",
       [](FrameRecorderGpuTest& t) {
         SDL_Event event{};
         event.type = SDL_WINDOWEVENT;
         event.window.event = SDL_WINDOWEVENT_EXPOSED;
         event.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(t.fWindow()));
         SDL_PushEvent(&event);
         SDL_PumpEvents();
         SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
       },
       0},
  };
  for (const Case& c : cases) {
    transform.fSetPosition(200, 150, 0);
    for (int frame = 0; frame < 3; ++frame) fFrame();
    ASSERT_FALSE(fFrame()) << c.what << ": the still screen before the change";
    c.change(*this);
    EXPECT_TRUE(fFrame()) << c.what;
    if (c.expected != 0) {
      const MS_VECTOR2 at = transform.fGetPosition();
      EXPECT_EQ(fShown().fRgb(fX(at.x), fY(at.y)), c.expected & 0xffffff) << c.what;
    }
  }
}

// A render target redrawn between frames after a still spell: the frames
// show the target and end on the white picture the pass draws with (so the
// pass binds no texture of its own), and the window must show the new
// colour.
TEST_F(FrameRecorderGpuTest, ARenderTargetRedrawnBetweenFramesShowsOnTheNextFrame) {
  MS_RENDER_TARGET* target = renderer->fCreateRenderTarget(32, 32);
  ASSERT_NE(target, nullptr);
  MC_TEXTURE* white = fPaint(8, 8, [](int, int) { return 0xffffffffu; });
  MS_TRANSFORM3 whitePlace;
  MC_QUAD brush(white, &whitePlace);
  MC_TEXTURE picture(target->texture, MS_POINT2I(32, 32));
  MS_TRANSFORM3 shownPlace;
  shownPlace.fSetPosition(300, 200, 0);
  MC_QUAD shown(&picture, &shownPlace);
  shown.fSetFilter(0);
  auto pass = [&](uint32_t colour) {
    ASSERT_EQ(renderer->fBeginRenderTarget(target), 1);
    brush.fSetSize(32, 32);
    brush.fSetColor(colour);
    brush.fDraw();
    ASSERT_EQ(renderer->fEndRenderTarget(), 0);
  };
  auto frame = [&] {
    const long skipped = renderer->fGetSkippedFrameCount();
    EXPECT_EQ(renderer->fBeginFrame(), 1);
    shown.fDraw();
    brush.fSetSize(4, 4);
    brush.fSetColor(0xffffffffu);
    brush.fDraw();
    renderer->fEndFrame();
    return renderer->fGetSkippedFrameCount() == skipped;
  };
  pass(kGreen);
  int drawnFrames = 0;
  while (drawnFrames < 10 && frame()) ++drawnFrames;
  ASSERT_LE(drawnFrames, 3) << "a still spell before the pass";
  EXPECT_FALSE(frame());
  EXPECT_EQ(fShown().fRgb(fX(316), fY(216)), kGreen & 0xffffff);
  pass(kRed);
  EXPECT_TRUE(frame()) << "the frame after the pass is drawn";
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(fShown().fRgb(fX(316), fY(216)), kRed & 0xffffff) << "the window shows the target's new picture";
  renderer->fFreeRenderTarget(target);
}

// A frame read back while it is open shows what it drew so far, and the
// layer it keeps gives the same pixels back on the frames after.
TEST_F(FrameRecorderGpuTest, AFrameReadWhileOpenAndALayerKeptInItAreDrawn) {
  MS_RENDER_TARGET* layer = renderer->fCreateLayer();
  ASSERT_NE(layer, nullptr);
  ASSERT_EQ(renderer->fBeginFrame(), 1);
  quad->fDraw();
  EXPECT_EQ(fDrawn().fRgb(fX(200), fY(150)), kRed & 0xffffff) << "drawn before the frame ends";
  EXPECT_EQ(renderer->fKeepLayer(layer), 1);
  renderer->fEndFrame();
  auto fShowFrame = [&] {
    const long skipped = renderer->fGetSkippedFrameCount();
    EXPECT_EQ(renderer->fBeginFrame(), 1);
    EXPECT_EQ(renderer->fShowLayer(layer), 1);
    renderer->fEndFrame();
    return renderer->fGetSkippedFrameCount() == skipped;
  };
  EXPECT_TRUE(fShowFrame());
  EXPECT_TRUE(fShowFrame());
  EXPECT_FALSE(fShowFrame());
  EXPECT_EQ(fShown().fRgb(fX(200), fY(150)), kRed & 0xffffff);
  renderer->fFreeRenderTarget(layer);
}

}  // namespace
