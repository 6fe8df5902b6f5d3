// The repository's textures made by the real renderer (over a recording device).
#include "engine/render/MC_RENDERER.h"
#include "engine/render/MC_RENDERER_TEXTURE_MAKER.h"
#include "engine/render/MC_TEXTURE.h"
#include "engine/resources/G_FILE_SYSTEM.h"
#include "engine/resources/MC_REPOSITORY.h"
#include "engine/resources/MC_RESOURCE.h"
#include "engine/resources/ResourceTestTree.h"
#include "tests/support/PngBytes.h"
#include "tests/support/RecordingRendererScope.h"

#include <gtest/gtest.h>

using namespace MRV;
using resources_test::ResourceTestTree;

namespace {
std::string fPng(int width, int height) {
  // Four bytes per pixel, all set to 0x80, so the PNG is a plain grey of the given size.
  std::vector<unsigned char> pixels(static_cast<size_t>(width * height * 4), 0x80);
  return fEncodePng(width, height, pixels.data());
}
}  // namespace

TEST(RendererTextureMaker, RepositoryTexturesComeFromTheRenderer) {
  ResourceTestTree tree;
  tree.fWrite("Resources/data/pic.png", fPng(3, 2));
  // Text that is not a PNG makes the decode fail.
  tree.fWrite("Resources/data/broken.png", "not a picture");
  G_FILE_SYSTEM files;
  // The repository reads files through this global pointer.
  mcFILESYSTEM = &files;
  {
    RecordingRendererScope scope;
    MC_RENDERER* renderer = scope.renderer;
    ASSERT_EQ(renderer->fCreateDevice(nullptr, 0.1f, 0.0f), 1);
    MC_REPOSITORY repository(fGetRendererTextureMaker());
    ASSERT_EQ(repository.fLoad("data"), 1);
    MC_TEXTURE* fallback = renderer->fGetDefaultTexture();
    MC_TEXTURE* picture = repository.fGetTexture("pic.png");
    ASSERT_NE(picture, fallback);
    EXPECT_EQ(picture->fGetSize(), MS_POINT2I(3, 2));
    // Only pic.png is counted; the broken and missing names fall back to the default, which is not
    // counted.
    EXPECT_EQ(renderer->fGetTextureCount(), 1u);
    EXPECT_EQ(repository.fGetTexture("broken.png"), fallback);
    EXPECT_EQ(repository.fGetTexture("missing.png"), fallback);
    // The fallback cannot be released, so it stays for every lookup that fails.
    EXPECT_FALSE(repository.fReleaseTexture(fallback));

    EXPECT_TRUE(repository.fReleaseTexture(picture));
    repository.fCollectGarbage();
    // Releasing marks the texture, and only fCollectGarbage frees it in the renderer.
    EXPECT_EQ(renderer->fGetTextureCount(), 0u);
    repository.fReleaseTextureByName("broken.png");
    repository.fCollectGarbage();
    // Releasing a name that resolved to the fallback leaves the default texture in place.
    EXPECT_EQ(renderer->fGetDefaultTexture(), fallback);  // never freed
  }

  // Without a renderer nothing is made and nothing is counted.
  MC_RENDERER_TEXTURE_MAKER maker;
  EXPECT_EQ(maker.fGetDefaultTexture(), nullptr);
  EXPECT_EQ(maker.fLoadTextureFromMemory("x", 1), nullptr);
  MC_REPOSITORY repository(&maker);
  ASSERT_EQ(repository.fLoad("data"), 1);
  EXPECT_EQ(repository.fGetTexture("pic.png"), nullptr);
  // The entry is listed by fLoad, but it stays unloaded because nothing was made.
  EXPECT_FALSE(repository.fFind("pic.png")->loaded);
  // files is a local, so the global must not keep pointing at it after the test.
  mcFILESYSTEM = nullptr;
}
