// Controls whose pictures (and whose font's page) the repository maps onto
// frames of one atlas are drawn from the atlas: a window's pictures and
// labels in turn go to the card in one draw and show the pixels of their own
// files, a button still shows its state's cell, and a control given back and
// taken again (perhaps from another place: its own file before the atlas
// was read) shows the same part of its picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/gui/MC_GUI_BUTTON5.h"
#include "engine/gui/MC_GUI_IMAGE.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/gui/MC_GUI_SIMPLE_SLIDER.h"
#include "engine/gui/MC_GUI_WLABEL.h"
#include "engine/objects/SpriteGpuFixture.h"
#include "tests/support/BmFontFile.h"

using namespace MRV;

namespace {

const std::filesystem::path kFonts = NONOGRAM_BINARY_DIR "/Resources/data/share/font";

// A picture painted by the test: its size and its pixels (0xAARRGGBB).
struct Picture {
  std::string file;
  int width = 0, height = 0;
  std::function<uint32_t(int, int)> at;
};

class GuiAtlasGpuTest : public sprite_test::SpriteGpuFixture {
 protected:
  static constexpr int kAtlasWidth = 512;
  static constexpr int kAtlasHeight = 512;

  // A strip of five button cells, each its own colour with a darker rim; a
  // picture with a soft translucent edge; a slider's track (empty and filled
  // halves) and its thumb; and the game's small font's page. Each has its
  // file; the atlas holds them all, ringed by their edge pixels, one row
  // after the other.
  void SetUp() override {
    BmPage page;
    ASSERT_TRUE(page.fRead(kFonts / "sans_14.png"));
    pictures = {
        {"pics strip.png", 100, 30,
         [](int x, int y) {
           static const uint32_t kCells[5] = {0xffc03030u, 0xff30c030u, 0xff3030c0u, 0xffc0c030u,
                                              0xff808080u};
           const int inCell = x % 20;
           const bool rim = inCell < 2 || inCell >= 18 || y < 2 || y >= 28;
           return rim ? 0xff202020u : kCells[x / 20];
         }},
        {"pics badge.png", 40, 24,
         [](int x, int y) {
           const int edge = std::min(std::min(x, 39 - x), std::min(y, 23 - y));
           return edge < 3 ? 0x40e08020u + (static_cast<uint32_t>(edge) << 30) : 0xfff0a040u + 0x10101u * x;
         }},
        {"pics track.png", 80, 8, [](int x, int) { return x < 40 ? 0xff404860u : 0xff40a0e0u; }},
        {"pics thumb.png", 10, 14, [](int, int y) { return 0xffe0e0e0u - 0x80808u * y; }},
        {"fonts small.png", page.width, page.height, [page](int x, int y) { return page.fAt(x, y); }},
    };
    std::vector<unsigned char> atlas(kAtlasWidth * kAtlasHeight * 4, 0);
    std::string frames;
    int y0 = 1;
    for (const Picture& picture : pictures) {
      ASSERT_LE(y0 + picture.height + 1, kAtlasHeight);
      std::vector<unsigned char> own(static_cast<size_t>(picture.width) * picture.height * 4);
      for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
          sprite_test::fPutPixel(own, picture.width, x, y, picture.at(x, y));
      for (int y = -1; y <= picture.height; ++y)
        for (int x = -1; x <= picture.width; ++x)
          sprite_test::fPutPixel(
              atlas, kAtlasWidth, 1 + x, y0 + y,
              picture.at(std::clamp(x, 0, picture.width - 1), std::clamp(y, 0, picture.height - 1)));
      const size_t space = picture.file.find(' ');
      const std::string path =
          "Resources/" + picture.file.substr(0, space) + "/" + picture.file.substr(space + 1);
      if (picture.file.starts_with("fonts"))
        tree.fWrite(path, fReadText(kFonts / "sans_14.png"));
      else
        tree.fWrite(path, fEncodePng(picture.width, picture.height, own.data()));
      frames += "<frame file=\"" + picture.file + "\" x=\"1\" y=\"" + std::to_string(y0) + "\" width=\"" +
                std::to_string(picture.width) + "\" height=\"" + std::to_string(picture.height) + "\"/>";
      y0 += picture.height + 2;
    }
    tree.fWrite("Resources/fonts/small.xml", fReadText(kFonts / "sans_14.xml"));
    tree.fWrite("Resources/pics/atlas.png", fEncodePng(kAtlasWidth, kAtlasHeight, atlas.data()));
    tree.fWrite("Resources/pics/atlas.xml",
                "<atlas texture=\"atlas.png\" width=\"512\" height=\"512\">" + frames + "</atlas>");
    ASSERT_NO_FATAL_FAILURE(fOpen());
    ASSERT_EQ(repository->fLoad("fonts"), 1);
    fBuildWindow();
  }
  void TearDown() override {
    root.fReleaseResources();
    root.fDeleteChildren();
    SpriteGpuFixture::TearDown();
  }
  static std::string fReadText(const std::filesystem::path& path) {
    const std::vector<uint8_t> bytes = fReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
  }

  // Pictures and labels in turn, as a shop's tile is: badge, text over it,
  // a button in its selected cell with its label, a slider, another badge.
  void fBuildWindow() {
    auto* first = new MC_GUI_IMAGE(1, "pics badge.png");
    first->fSetPosition(100, 100);
    root.fAddChild(first);
    auto* title = new MC_GUI_WLABEL(2, "fonts small.xml", "fonts small.png", L"Hints 42");
    title->fSetPosition(100, 100);
    title->fSetColor(0xff263545u);
    root.fAddChild(title);
    button = new MC_GUI_BUTTON5(3, "pics strip.png");
    button->fSetPosition(200, 100);
    root.fAddChild(button);
    auto* caption = new MC_GUI_WLABEL(4, "fonts small.xml", "fonts small.png", L"Buy");
    caption->fSetPosition(200, 130);
    caption->fSetColor(0xffffffffu);
    root.fAddChild(caption);
    auto* slider = new MC_GUI_SIMPLE_SLIDER(5, "pics track.png", "pics thumb.png");
    slider->fSetPosition(320, 100);
    root.fAddChild(slider);
    auto* last = new MC_GUI_IMAGE(6, "pics badge.png");
    last->fSetPosition(420, 100);
    root.fAddChild(last);
    root.fSetPosition(0, 0);
  }

  // The window drawn in one frame with its button in its selected cell; the GL
  // draws it took.
  GlPixels fDrawWindow(long& draws) {
    button->fSelect();
    static_cast<MC_GUI_SIMPLE_SLIDER*>(root.fFindById(5))->fSetValue(0.5f);
    return fDrawFrame([&] {
      const long before = device->fGetCounts().draws;
      root.fDraw();
      renderer->fDrawHeld();
      draws = device->fGetCounts().draws - before;
    });
  }

  static int fApart(const GlPixels& a, const GlPixels& b) {
    int apart = 0;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x)
        if (!fNearRgb(a.fRgb(x, y), b.fRgb(x, y), 1)) ++apart;
    return apart;
  }

  std::vector<Picture> pictures;
  MC_GUI_ROOT root;
  MC_GUI_BUTTON5* button = nullptr;
};

TEST_F(GuiAtlasGpuTest, ControlsFromOneAtlasAreOneDrawAndShowTheirOwnPixels) {
  root.fAcquireResources();
  long separateDraws = 0, atlasDraws = 0;
  const GlPixels separate = fDrawWindow(separateDraws);
  root.fReleaseResources();
  root.fDeleteChildren();
  ASSERT_EQ(repository->fLoadAtlas("pics atlas.xml"), 5);
  fBuildWindow();
  root.fAcquireResources();
  const GlPixels fromAtlas = fDrawWindow(atlasDraws);
  EXPECT_GE(separateDraws, 6) << "pictures and labels in turn";
  EXPECT_EQ(atlasDraws, 1);
  ASSERT_EQ(separate.argb.size(), fromAtlas.argb.size());
  EXPECT_EQ(fApart(separate, fromAtlas), 0) << "pixels of the atlas's controls unlike their own pictures'";
  // The selected cell is the one shown: yellow inside the button's rim.
  fExpectAt(fromAtlas, 200, 92, 0xc0c030);
  // The text is there: ink of the title over the badge.
  int ink = 0;
  for (int y = 90; y < 110; ++y)
    for (int x = 70; x < 130; ++x) ink += fNearRgb(fAt(fromAtlas, x, y), 0x263545, 40) ? 1 : 0;
  EXPECT_GT(ink, 10);
}

// Built from their own files, given back, and taken again once the atlas is
// read: the controls move into the atlas with the same cells and glyphs.
TEST_F(GuiAtlasGpuTest, ControlsTakenAgainFromAnAtlasShowTheSamePartOfTheirPictures) {
  root.fAcquireResources();
  long draws = 0;
  const GlPixels own = fDrawWindow(draws);
  root.fReleaseResources();
  ASSERT_EQ(repository->fLoadAtlas("pics atlas.xml"), 5);
  root.fAcquireResources();
  const GlPixels again = fDrawWindow(draws);
  EXPECT_EQ(draws, 1) << "every control moved into the atlas";
  EXPECT_EQ(fApart(own, again), 0);
  // Once more from the atlas itself.
  root.fReleaseResources();
  root.fAcquireResources();
  EXPECT_EQ(fApart(own, fDrawWindow(draws)), 0);
}

}  // namespace
