// Text drawn with one of the game's generated fonts on a real OpenGL context:
// the glyphs' pixels land inside the box the anchor gives the text, in the
// text colour, and nowhere else.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "engine/gui/MC_FONT.h"
#include "engine/platform/MC_GL_DEVICE.h"
#include "engine/render/MC_RENDERER.h"
#include "tests/support/GlTestContext.h"

using namespace MRV;

namespace {

constexpr uint32_t kClear = 0x444444;
const std::string kFontDir = NONOGRAM_BINARY_DIR "/Resources/data/share/font/";

// The device pixel of a logical point in a 1024 x 768 window.
int fX(float x) { return static_cast<int>(std::lround(x * 1024.0f / 1025.0f)); }
int fY(float y) { return static_cast<int>(std::lround(y * 768.0f / 769.0f)); }

struct Box {
  float left, top, right, bottom;
};

struct InkCount {
  int inside = 0;
  int outside = 0;
  int offColour = 0;  // ink inside the box that is not the text colour's hue
};

// Counts pixels that differ from the clear colour, inside and outside the
// box (widened by a pixel for rounding and filtering).
InkCount fCountInk(const GlPixels& pixels, const Box& box) {
  InkCount count;
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      const uint32_t rgb = pixels.fRgb(x, y);
      if (rgb == kClear) continue;
      const bool in = x >= fX(box.left) - 1 && x <= fX(box.right) + 1 && y >= fY(box.top) - 1 && y <= fY(box.bottom) + 1;
      if (!in) {
        ++count.outside;
        continue;
      }
      ++count.inside;
      // Yellow text over grey: red and green rise together, blue never does.
      const int r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
      if (b > 0x44 || std::abs(r - g) > 2) ++count.offColour;
    }
  }
  return count;
}

class FontGpuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    context = std::make_unique<GlTestContext>(1024, 768);
    ASSERT_TRUE(context->fOk());
    renderer = new MC_RENDERER();
    mcRENDERER = renderer;
    ASSERT_EQ(renderer->fCreateDevice(context->fHandle(), 0.1f, 0.0f), 1);
    device = static_cast<MC_GL_DEVICE*>(renderer->fGetDevice());
    device->fSetPresentPacing(false);
    renderer->fSetClearColor(MS_COLOR(0xff000000u | kClear));
    page = renderer->fLoadTextureFromFile((kFontDir + "sans_20.png").c_str());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(document.load_file((kFontDir + "sans_20.xml").c_str()));
    font = std::make_unique<MC_FONT>(document.child("font"), page, 600);
    ASSERT_GT(font->fGetGlyphCount(), 100);
  }
  void TearDown() override {
    font.reset();
    if (renderer) {
      if (page) renderer->fFreeTexture(page);
      renderer->fRelease();
      delete renderer;
      mcRENDERER = nullptr;
    }
    context.reset();
  }
  GlPixels fDraw(const MS_TRANSFORM3& place, int anchor, const wchar_t* text) {
    EXPECT_EQ(renderer->fBeginFrame(), 1);
    font->fSetColor(0xffffff00u);
    font->fPrintWAnchored(&place, anchor, text);
    renderer->fFlush();
    GlPixels pixels = GlPixels::fRead(device);
    renderer->fEndFrame();
    return pixels;
  }

  std::unique_ptr<GlTestContext> context;
  MC_RENDERER* renderer = nullptr;
  MC_GL_DEVICE* device = nullptr;
  MC_TEXTURE* page = nullptr;
  pugi::xml_document document;
  std::unique_ptr<MC_FONT> font;
};

}  // namespace

TEST_F(FontGpuTest, AnchoredTextInksOnlyItsBox) {
  const wchar_t* text = L"Nonogram 42% |";
  const float w = static_cast<float>(font->fGetLineWidthW(text));
  const float lh = static_cast<float>(font->fGetLineHeight());
  const struct {
    int anchor;
    Box box;  // around the point (500, 300)
  } cases[] = {
      {HS_MID, {500 - w / 2, 300 - lh / 2, 500 + w / 2, 300 + lh / 2}},
      {HS_UR, {500 - w, 300, 500, 300 + lh}},
      {HS_UL, {500, 300, 500 + w, 300 + lh}},
  };
  MS_TRANSFORM3 parent;
  parent.fSetPosition(400, 200, 0);
  MS_TRANSFORM3 place;
  place.fSetPosition(100, 100, 0);
  place.parent = &parent;
  for (const auto& c : cases) {
    const InkCount ink = fCountInk(fDraw(place, c.anchor, text), c.box);
    EXPECT_GT(ink.inside, 200) << "anchor " << c.anchor;
    EXPECT_EQ(ink.outside, 0) << "anchor " << c.anchor;
    EXPECT_EQ(ink.offColour, 0) << "anchor " << c.anchor;
  }
}
