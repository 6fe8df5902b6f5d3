#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/MC_GL_DEVICE.h"
#include "engine/render/MC_RENDERER.h"
#include "tests/support/GlTestContext.h"

namespace guitest {

// Controls drawn through the real renderer on an offscreen OpenGL window of
// 1024 by 768, with pictures the test paints itself, read back pixel by pixel.
// A frame is open from SetUp on.
class GuiGpuFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    context = std::make_unique<GlTestContext>(1024, 768);
    ASSERT_TRUE(context->fOk());
    renderer = new MRV::MC_RENDERER();
    MRV::mcRENDERER = renderer;
    ASSERT_EQ(renderer->fCreateDevice(context->fHandle(), 0.1f, 0.0f), 1);
    device = static_cast<MRV::MC_GL_DEVICE*>(renderer->fGetDevice());
    device->fSetPresentPacing(false);
    ASSERT_EQ(renderer->fBeginFrame(), 1);
  }
  void TearDown() override {
    if (renderer) {
      renderer->fRelease();
      delete renderer;
      MRV::mcRENDERER = nullptr;
    }
    context.reset();
  }

  // A texture painted by colourAt(x, y), packed 0xAARRGGBB.
  template <typename Paint>
  MRV::MC_TEXTURE* fPaint(int width, int height, Paint colourAt) {
    MRV::MC_TEXTURE* texture = renderer->fCreateTexture(width, height);
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) pixels[static_cast<size_t>(y) * width + x] = colourAt(x, y);
    EXPECT_TRUE(texture->fSetPixels(pixels.data()));
    return texture;
  }
  // What has been drawn so far in the open frame.
  GlPixels fDrawn() {
    renderer->fFlush();
    return GlPixels::fRead(device);
  }
  // The colour (0xRRGGBB) at a logical point; the logical screen maps onto
  // 1025 by 769 units.
  static uint32_t fAt(const GlPixels& pixels, float x, float y) {
    return pixels.fRgb(static_cast<int>(std::lround(x * 1024.0f / 1025.0f)),
                       static_cast<int>(std::lround(y * 768.0f / 769.0f)));
  }

  std::unique_ptr<GlTestContext> context;
  MRV::MC_RENDERER* renderer = nullptr;
  MRV::MC_GL_DEVICE* device = nullptr;
};

}  // namespace guitest
