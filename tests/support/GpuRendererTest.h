#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/MC_RENDERER.h"
#include "tests/support/GlTestContext.h"

// A fixture for drawing tests: the real renderer, installed as mcRENDERER, on
// an offscreen OpenGL window, with helpers to paint pictures and read back
// what was drawn. fStartRenderer opens both; TearDown releases them, and
// fixtures that tear down more of their own call fStopRenderer themselves.
class GpuRendererTest : public ::testing::Test {
 public:
  // The device pixel of a logical point: the logical 1024 by 768 screen maps
  // onto 1025 by 769 units.
  static int fX(float x);
  static int fY(float y);
  // The colour (0xRRGGBB) at a logical point.
  static uint32_t fAt(const GlPixels& pixels, float x, float y) { return pixels.fRgb(fX(x), fY(y)); }

 protected:
  void TearDown() override { fStopRenderer(); }

  // Fails the test (fatally) when the window or the device cannot be made.
  void fStartRenderer(int width = 1024, int height = 768);
  void fStopRenderer();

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
  GlPixels fDrawn();
  // One whole frame: begins it, runs draw, reads it back and ends it.
  template <typename Draw>
  GlPixels fDrawFrame(Draw draw) {
    EXPECT_EQ(renderer->fBeginFrame(), 1);
    draw();
    GlPixels pixels = fDrawn();
    renderer->fEndFrame();
    return pixels;
  }

  std::unique_ptr<GlTestContext> context;
  MRV::MC_RENDERER* renderer = nullptr;
  // The device the renderer draws through.
  MRV::MC_DEVICE* device = nullptr;
};
