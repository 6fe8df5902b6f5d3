// A font whose page the repository maps onto a frame of an atlas is drawn
// from the atlas: its text shows the pixels of its own page, and text
// drawn in turn with pictures of the same atlas (stroke marks, each with its
// number) goes to the card with them in one draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/objects/G_ANIMATION.h"
#include "engine/objects/SpriteGpuFixture.h"
#include "framework/G_FONT_LIBRARY.h"
#include "tests/support/BmFontFile.h"

namespace {

const std::filesystem::path kFonts = NONOGRAM_BINARY_DIR "/Resources/data/share/font";

class FontAtlasGpuTest : public sprite_test::SpriteGpuFixture {
 protected:
  static constexpr int kAtlasWidth = 256;
  static constexpr int kAtlasHeight = 512;
  static constexpr int kMark = 24;

  // A translucent mark with an opaque rim, as a stroke mark is.
  static uint32_t fMarkAt(int x, int y) {
    const bool rim = x < 2 || y < 2 || x >= kMark - 2 || y >= kMark - 2;
    return rim ? 0xff2060c0u : 0x7380a0e0u;
  }

  // The game's small font as group "fonts" (page and glyph table), a mark
  // in "pics", and an atlas in "pics" holding both, each ringed by its edge
  // pixels as the image generator packs them: the page at (1, 1), the mark
  // beside it.
  void SetUp() override {
    BmPage page;
    ASSERT_TRUE(page.fRead(kFonts / "sans_14.png"));
    std::vector<unsigned char> mark(kMark * kMark * 4), atlas(kAtlasWidth * kAtlasHeight * 4, 0);
    for (int y = 0; y < kMark; ++y)
      for (int x = 0; x < kMark; ++x) sprite_test::fPutPixel(mark, kMark, x, y, fMarkAt(x, y));
    for (int y = -1; y <= page.height; ++y)
      for (int x = -1; x <= page.width; ++x)
        sprite_test::fPutPixel(atlas, kAtlasWidth, 1 + x, 1 + y,
                               page.fAt(std::clamp(x, 0, page.width - 1), std::clamp(y, 0, page.height - 1)));
    const int markX = page.width + 3;
    for (int y = -1; y <= kMark; ++y)
      for (int x = -1; x <= kMark; ++x)
        sprite_test::fPutPixel(atlas, kAtlasWidth, markX + x, 1 + y,
                               fMarkAt(std::clamp(x, 0, kMark - 1), std::clamp(y, 0, kMark - 1)));
    tree.fWrite("Resources/fonts/small.png", fReadBytesText(kFonts / "sans_14.png"));
    tree.fWrite("Resources/fonts/small.xml", fReadBytesText(kFonts / "sans_14.xml"));
    tree.fWrite("Resources/pics/mark.png", fEncodePng(kMark, kMark, mark.data()));
    tree.fWrite("Resources/pics/atlas.png", fEncodePng(kAtlasWidth, kAtlasHeight, atlas.data()));
    tree.fWrite("Resources/pics/atlas.xml",
                "<atlas texture=\"atlas.png\" width=\"256\" height=\"512\">"
                "<frame file=\"fonts small.png\" x=\"1\" y=\"1\" width=\"" +
                    std::to_string(page.width) + "\" height=\"" + std::to_string(page.height) +
                    "\"/>"
                    "<frame file=\"mark.png\" x=\"" +
                    std::to_string(markX) + "\" y=\"1\" width=\"24\" height=\"24\"/></atlas>");
    tree.fWrite("Resources/pics/fonts.xml",
                R"(<fonts><font name="small" texture="fonts small.png" xml="fonts small.xml"/></fonts>)");
    ASSERT_NO_FATAL_FAILURE(fOpen());
    ASSERT_EQ(repository->fLoad("fonts"), 1);
  }
  static std::string fReadBytesText(const std::filesystem::path& path) {
    const std::vector<uint8_t> bytes = fReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
  }

  // A stroke of twelve cells, each its mark then its number to the right of
  // its centre (the two-digit ones reaching into the next cell's mark), as
  // the game draws a dragged stroke; the GL draw calls it took.
  GlPixels fDrawStroke(long& draws) {
    MRV_GF::G_FONT_LIBRARY fonts;
    EXPECT_TRUE(fonts.fLoad("pics fonts.xml"));
    MRV::MC_FONT* font = fonts.fFind("small");
    EXPECT_NE(font, nullptr);
    MRV_GF::G_ANIMATION mark("pics mark.png");
    mark.fLoad();
    GlPixels pixels = fDrawFrame([&] {
      const long before = device->fGetCounts().draws;
      font->fSetColor(0xff263545u);
      for (int cell = 1; cell <= 12; ++cell) {
        const float x = static_cast<float>(100 + cell * kMark);
        mark.fDrawAt(x, 300.0f, 0.0f, 1.0f, 1.0f);
        font->fPrintW(static_cast<int>(x), 300, L"%i", cell);
      }
      renderer->fDrawHeld();
      draws = device->fGetCounts().draws - before;
    });
    mark.fUnload();
    fonts.fReleaseTextures();
    return pixels;
  }
};

TEST_F(FontAtlasGpuTest, TextFromAnAtlasPageIsOneDrawWithItsMarksAndShowsTheSamePixels) {
  long separateDraws = 0, atlasDraws = 0;
  const GlPixels separate = fDrawStroke(separateDraws);
  ASSERT_EQ(repository->fLoadAtlas("pics atlas.xml"), 2);
  const GlPixels fromAtlas = fDrawStroke(atlasDraws);
  EXPECT_EQ(separateDraws, 24) << "marks and numbers alternate";
  EXPECT_EQ(atlasDraws, 1);
  // The screen's 1025 units over 1024 pixels sample between texels: the two
  // textures' coordinates round apart by a step at most.
  ASSERT_EQ(separate.argb.size(), fromAtlas.argb.size());
  int apart = 0;
  for (int y = 0; y < separate.height; ++y)
    for (int x = 0; x < separate.width; ++x)
      if (!fNearRgb(separate.fRgb(x, y), fromAtlas.fRgb(x, y), 1)) ++apart;
  EXPECT_EQ(apart, 0) << "pixels of the atlas's text or marks unlike their own pictures'";
  // The text is there: ink in the number right of the first cell's centre.
  int ink = 0;
  for (int y = 300; y < 316; ++y)
    for (int x = 124; x < 136; ++x) ink += fNearRgb(fAt(fromAtlas, x, y), 0x263545, 40) ? 1 : 0;
  EXPECT_GT(ink, 4);
}

}  // namespace
