// A line box drawn on a real OpenGL context with one of the game's generated
// fonts: the background fills its rectangle, the text and the caret ink only
// the input area's left part, in the box's current text colour.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/gui/MC_FONT.h"
#include "engine/gui/MC_GUI_LINEBOX.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/platform/MC_GL_DEVICE.h"
#include "engine/render/MC_RENDERER.h"
#include "engine/render/MC_TEXTURE.h"
#include "tests/support/GlTestContext.h"

using namespace MRV;

namespace {

constexpr uint32_t kClear = 0x444444;
constexpr uint32_t kBackground = 0x202080;
const std::string kFontDir = NONOGRAM_BINARY_DIR "/Resources/data/share/font/";

// The device pixel of a logical point in a 1024 x 768 window.
int fX(float x) { return static_cast<int>(std::lround(x * 1024.0f / 1025.0f)); }
int fY(float y) { return static_cast<int>(std::lround(y * 768.0f / 769.0f)); }

struct Rect {
  float left, top, right, bottom;
  bool fHas(int x, int y) const {
    return x >= fX(left) - 1 && x <= fX(right) + 1 && y >= fY(top) - 1 && y <= fY(bottom) + 1;
  }
};

struct Ink {
  int background = 0;    // pixels of the background colour
  int strayPixels = 0;   // anything but the clear colour outside the background
  int textInside = 0;    // text-coloured pixels inside the text's rectangle
  int textOutside = 0;   // text-coloured pixels anywhere else
};

class LineBoxGpuTest : public ::testing::Test {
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
    background = renderer->fCreateTexture(200, 40);
    ASSERT_NE(background, nullptr);
    std::vector<uint32_t> fill(200 * 40, 0xff000000u | kBackground);
    ASSERT_TRUE(background->fSetPixels(fill.data()));
    box = new MC_GUI_LINEBOX(1, background, font.get());
    root.fAddChild(box);
    box->fSetPosition(500, 300);
    box->fSetMarginsAll(4.0f);
    box->fSetAlignment(HS_ML);
  }
  void TearDown() override {
    root.fDeleteChildren();
    font.reset();
    if (renderer) {
      if (page) renderer->fFreeTexture(page);
      if (background) renderer->fFreeTexture(background);
      renderer->fRelease();
      delete renderer;
      mcRENDERER = nullptr;
    }
    context.reset();
  }
  // Draws one frame and sorts its pixels; text-coloured means close to the
  // given colour's red and green.
  Ink fDraw(uint32_t textRgb, const Rect& text) {
    EXPECT_EQ(renderer->fBeginFrame(), 1);
    root.fDraw();
    renderer->fFlush();
    const GlPixels pixels = GlPixels::fRead(device);
    renderer->fEndFrame();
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
        if (fNearRgb(rgb & 0xffff00u, textRgb & 0xffff00u, 0x30)) ++(text.fHas(x, y) ? ink.textInside : ink.textOutside);
      }
    }
    return ink;
  }

  std::unique_ptr<GlTestContext> context;
  MC_RENDERER* renderer = nullptr;
  MC_GL_DEVICE* device = nullptr;
  MC_TEXTURE* page = nullptr;
  MC_TEXTURE* background = nullptr;
  pugi::xml_document document;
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
