// A wide label drawn with one of the game's generated fonts on a real OpenGL
// context: the glyphs' pixels land inside the box the hot spot gives the
// text, in the label's colour, and nowhere else.
#include <gtest/gtest.h>

#include <cmath>
#include <pugixml.hpp>
#include <string>

#include "engine/gui/MC_FONT.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/gui/MC_GUI_WLABEL.h"
#include "tests/support/GpuRendererTest.h"

using namespace MRV;

namespace {

constexpr uint32_t kClear = 0x444444;
const std::string kFontDir = NONOGRAM_BINARY_DIR "/Resources/data/share/font/";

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
      const bool in = x >= GpuRendererTest::fX(box.left) - 1 && x <= GpuRendererTest::fX(box.right) + 1 &&
                      y >= GpuRendererTest::fY(box.top) - 1 && y <= GpuRendererTest::fY(box.bottom) + 1;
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

class WideLabelGpuTest : public GpuRendererTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(fStartRenderer());
    renderer->fSetClearColor(MS_COLOR(0xff000000u | kClear));
    page = renderer->fLoadTextureFromFile((kFontDir + "sans_20.png").c_str());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(document.load_file((kFontDir + "sans_20.xml").c_str()));
    font = new MC_FONT(document.child("font"), page, 600);
    ASSERT_GT(font->fGetGlyphCount(), 100);
    label = new MC_GUI_WLABEL(1, font, L"");
    root.fAddChild(label);
    root.fSetPosition(400, 200, 0);
    label->fSetPosition(100, 100);
    label->fSetColor(0xffffff00u);
  }
  void TearDown() override {
    root.fDeleteChildren();
    if (renderer && page) renderer->fFreeTexture(page);
    fStopRenderer();
  }
  GlPixels fDraw(int hotSpot, const wchar_t* text) {
    label->fSetHotSpot(hotSpot);
    label->fSetText(text);
    return fDrawFrame([&] { root.fDraw(); });
  }

  MC_TEXTURE* page = nullptr;
  pugi::xml_document document;
  MC_FONT* font = nullptr;  // the label's
  MC_GUI_WLABEL* label = nullptr;
  MC_GUI_ROOT root;
};

}  // namespace

TEST_F(WideLabelGpuTest, AnchoredWideLabelInksOnlyItsBox) {
  const wchar_t* text = L"Nonogram 42% |";
  label->fSetText(text);
  const float w = label->fGetWidth();
  const float lh = label->fGetHeight();
  ASSERT_GT(w, 100.0f);
  const struct {
    int anchor;
    Box box;  // around the point (500, 300)
  } cases[] = {
      {HS_MID, {500 - w / 2, 300 - lh / 2, 500 + w / 2, 300 + lh / 2}},
      {HS_UR, {500 - w, 300, 500, 300 + lh}},
      {HS_UL, {500, 300, 500 + w, 300 + lh}},
  };
  for (const auto& c : cases) {
    const InkCount ink = fCountInk(fDraw(c.anchor, text), c.box);
    EXPECT_GT(ink.inside, 200) << "anchor " << c.anchor;
    EXPECT_EQ(ink.outside, 0) << "anchor " << c.anchor;
    EXPECT_EQ(ink.offColour, 0) << "anchor " << c.anchor;
  }
}
