// A wide label drawn with one of the game's generated fonts on a real OpenGL
// context: the glyphs' pixels land inside the box the hot spot gives the
// text, in the label's colour, and nowhere else.
#include <gtest/gtest.h>

#include <cmath>
#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/gui/MC_GUI_WLABEL.h"
#include "tests/engine/gui/FontGpuFixture.h"

using namespace MRV;

namespace {

using guitest::kClear;
using Box = guitest::ScreenRect;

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
      if (!box.fHas(x, y)) {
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

class WideLabelGpuTest : public guitest::FontGpuFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(fOpenFont());
    font = fNewFont();
    ASSERT_GT(font->fGetGlyphCount(), 100);
    label = new MC_GUI_WLABEL(1, font, L"");
    root.fAddChild(label);
    root.fSetPosition(400, 200, 0);
    label->fSetPosition(100, 100);
    label->fSetColor(0xffffff00u);
  }
  void TearDown() override {
    root.fDeleteChildren();
    FontGpuFixture::TearDown();
  }
  GlPixels fDraw(int hotSpot, const wchar_t* text) {
    label->fSetHotSpot(hotSpot);
    label->fSetText(text);
    return fDrawFrame([&] { root.fDraw(); });
  }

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
