// A line box drawn on a real OpenGL context with one of the game's generated
// fonts: the background fills its rectangle, the text and the caret ink only
// the input area's left part, in the box's current text colour.
#include <gtest/gtest.h>

#include <memory>

#include "engine/gui/MC_GUI_LINEBOX.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "tests/engine/gui/FontGpuFixture.h"

using namespace MRV;

namespace {

using guitest::kClear;
using Rect = guitest::ScreenRect;
constexpr uint32_t kBackground = 0x202080;

struct Ink {
  int background = 0;   // pixels of the background colour
  int strayPixels = 0;  // anything but the clear colour outside the background
  int textInside = 0;   // text-coloured pixels inside the text's rectangle
  int textOutside = 0;  // text-coloured pixels anywhere else
};

class LineBoxGpuTest : public guitest::FontGpuFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(fOpenFont());
    font.reset(fNewFont());
    background = fPaint(200, 40, [](int, int) { return 0xff000000u | kBackground; });
    box = new MC_GUI_LINEBOX(1, background, font.get());
    root.fAddChild(box);
    box->fSetPosition(500, 300);
    box->fSetMarginsAll(4.0f);
    box->fSetAlignment(HS_ML);
  }
  void TearDown() override {
    root.fDeleteChildren();
    font.reset();
    if (renderer && background) renderer->fFreeTexture(background);
    FontGpuFixture::TearDown();
  }
  // Draws one frame and sorts its pixels; text-coloured means close to the
  // given colour's red and green.
  Ink fDraw(uint32_t textRgb, const Rect& text) {
    const GlPixels pixels = fDrawFrame([this] { root.fDraw(); });
    const Rect picture{400, 280, 600, 320};
    Ink ink;
    for (int y = 0; y < pixels.height; ++y) {
      for (int x = 0; x < pixels.width; ++x) {
        const uint32_t rgb = pixels.fRgb(x, y);
        if (!picture.fHas(x, y)) {
          if (rgb != kClear) ++ink.strayPixels;
          continue;
        }
        if (rgb == kBackground) ++ink.background;
        if (fNearRgb(rgb & 0xffff00u, textRgb & 0xffff00u, 0x30))
          ++(text.fHas(x, y) ? ink.textInside : ink.textOutside);
      }
    }
    return ink;
  }

  MC_TEXTURE* background = nullptr;
  std::unique_ptr<MC_FONT> font;  // shared with the box, which must not delete it
  MC_GUI_LINEBOX* box = nullptr;
  MC_GUI_ROOT root;
};

}  // namespace

TEST_F(LineBoxGpuTest, TextAndCaretInkTheInputAreaInTheCurrentColour) {
  box->fSetText(L"Nono");
  const float width = static_cast<float>(font->fGetLineWidthW(L"Nono"));
  ASSERT_GT(width, 20.0f);
  // Half a nominal character (10) inside the input area's left edge (404);
  // the caret stands 2 pixels before the first character.
  const Rect text{412, 296, 414 + width, 320};

  box->textColor = MS_COLOR(0xffffff00u);
  Ink ink = fDraw(0xffff00, text);
  EXPECT_EQ(ink.strayPixels, 0);
  EXPECT_GT(ink.background, 200 * 40 / 2);
  EXPECT_GT(ink.textInside, 40);
  EXPECT_EQ(ink.textOutside, 0);

  // A new colour written into the box shows at the next draw.
  box->textColor = MS_COLOR(0xffff0000u);
  EXPECT_EQ(fDraw(0xffff00, text).textInside, 0);
  EXPECT_GT(fDraw(0xff0000, text).textInside, 40);

  // An empty box shows only its caret, and nothing once the caret is hidden.
  box->fClearText();
  const Rect caret{410, 296, 418, 320};
  EXPECT_GT(fDraw(0xff0000, caret).textInside, 5);
  box->fSetCaretVisible(false);
  ink = fDraw(0xff0000, caret);
  EXPECT_EQ(ink.textInside + ink.textOutside, 0);
}
