#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/objects/SpriteWorld.h"
#include "tests/support/GpuRendererTest.h"
#include "engine/render/MC_RENDERER_TEXTURE_MAKER.h"
#include "engine/sound/MC_SOUND_MAKER.h"

namespace sprite_test {

// Sets a pixel (0xAARRGGBB) of RGBA rows `width` pixels wide, as a test
// lays out a picture or an atlas by hand.
inline void fPutPixel(std::vector<unsigned char>& rgba, int width, int x, int y, uint32_t argb) {
  unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  p[0] = static_cast<unsigned char>(argb >> 16);
  p[1] = static_cast<unsigned char>(argb >> 8);
  p[2] = static_cast<unsigned char>(argb);
  p[3] = static_cast<unsigned char>(argb >> 24);
}

// Sprites drawn through the real renderer on an offscreen OpenGL window. The
// test writes its pictures under Resources/pics/ in `tree`, then fOpen makes
// the file system, the renderer and a repository whose group "pics" holds them.
class SpriteGpuFixture : public GpuRendererTest {
 protected:
  void fOpen() {
    files = std::make_unique<MRV::G_FILE_SYSTEM>();
    MRV::mcFILESYSTEM = files.get();
    ASSERT_NO_FATAL_FAILURE(fStartRenderer());
    repository =
        std::make_unique<MRV::MC_REPOSITORY>(MRV::fGetRendererTextureMaker(), MRV::fGetSoundSystemMaker());
    MRV::mcREPOSITORY = repository.get();
    ASSERT_EQ(repository->fLoad("pics"), 1);
  }
  void TearDown() override {
    repository.reset();
    MRV::mcREPOSITORY = nullptr;
    fStopRenderer();
    files.reset();
    MRV::mcFILESYSTEM = nullptr;
  }
  void fExpectAt(const GlPixels& pixels, float x, float y, uint32_t rgb) {
    const uint32_t seen = fAt(pixels, x, y);
    EXPECT_TRUE(fNearRgb(seen, rgb, 2))
        << "at " << x << "," << y << ": " << std::hex << seen << " expected " << rgb;
  }

  resources_test::ResourceTestTree tree;
  std::unique_ptr<MRV::G_FILE_SYSTEM> files;
  std::unique_ptr<MRV::MC_REPOSITORY> repository;
};

}  // namespace sprite_test
