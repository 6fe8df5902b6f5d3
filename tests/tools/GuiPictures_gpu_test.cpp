// The GUI kit's generated pictures drawn through the controls that read them,
// on an offscreen OpenGL window: each cell of a strip must land where its
// control shows it (fill left of a slider's thumb, arrows pointing the way
// they scroll, one look per button state).
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/MC_GUI_ANIMATION_BAR.h"
#include "engine/gui/MC_GUI_BUTTON5.h"
#include "engine/gui/MC_GUI_CHECKBOX5.h"
#include "engine/gui/MC_GUI_LISTBOX.h"
#include "engine/gui/MC_GUI_PANEL9.h"
#include "engine/gui/MC_GUI_PROGRESS_BAR.h"
#include "engine/gui/MC_GUI_SIMPLE_SLIDER.h"
#include "engine/gui/MC_GUI_SLIDER13.h"
#include "engine/render/MC_RENDERER_TEXTURE_MAKER.h"
#include "tests/engine/gui/GuiListBoxFiles.h"
#include "tests/engine/gui/GuiTestResources.h"
#include "tests/engine/gui/GuiTestSupport.h"
#include "tests/support/GpuRendererTest.h"
#include "tools/imagegen/Recipes.h"

using namespace MRV;

namespace {

constexpr uint32_t kClear = 0xffffff;

int fChannel(uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xff); }
// How far a colour is from grey: blue-ish fills score high, the grey track low.
int fBlueness(uint32_t rgb) { return fChannel(rgb, 0) - (fChannel(rgb, 16) + fChannel(rgb, 8)) / 2; }
int fBrightness(uint32_t rgb) { return fChannel(rgb, 16) + fChannel(rgb, 8) + fChannel(rgb, 0); }
bool fInk(uint32_t rgb) { return !fNearRgb(rgb, kClear, 24); }

// The kit's pictures by file name, made by the same recipes the build runs.
imagekit::Canvas fKitPicture(const std::string& file) {
  const std::vector<imagekit::PuzzlePicture> pictures = {{"a", 2, 2, "#..#"}, {"b", 2, 2, ".##."}};
  for (const imagekit::Recipe& recipe : imagekit::fRecipes(pictures))
    if (recipe.file == file) return recipe.make();
  ADD_FAILURE() << "no recipe for " << file;
  return imagekit::Canvas(1, 1);
}

std::string fPngText(const imagekit::Canvas& canvas) {
  const std::vector<std::uint8_t> png = canvas.fPng();
  return std::string(png.begin(), png.end());
}

class GuiPicturesGpuTest : public GpuRendererTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(fStartRenderer());
    renderer->fSetClearColor(MS_COLOR(0xff000000u | kClear));
  }
  void TearDown() override {
    for (MC_TEXTURE* texture : textures) renderer->fFreeTexture(texture);
    fStopRenderer();
  }

  // A kit picture decoded from its PNG by the renderer, as the game loads it.
  MC_TEXTURE* fTexture(const std::string& file) {
    const std::string png = fPngText(fKitPicture(file));
    MC_TEXTURE* texture = renderer->fLoadTextureFromMemory(png.data(), static_cast<int>(png.size()));
    EXPECT_NE(texture, renderer->fGetDefaultTexture()) << file;
    textures.push_back(texture);
    return texture;
  }

  // Columns of ink in one row between x0 and x1: first to last.
  static int fSpread(const GlPixels& pixels, float x0, float x1, float y) {
    int first = -1, last = -1;
    for (int x = fX(x0); x <= fX(x1); ++x) {
      if (!fInk(pixels.fRgb(x, fY(y)))) continue;
      if (first < 0) first = x;
      last = x;
    }
    return first < 0 ? 0 : last - first + 1;
  }

  std::vector<MC_TEXTURE*> textures;
};

// The track at a quarter: blue fill from the track's start to the thumb, the
// plain grey track after it.
TEST_F(GuiPicturesGpuTest, SimpleSliderTrackFillsLeftOfTheThumb) {
  guitest::TextureRepository repository({{"track.png", fPngText(fKitPicture("slider_track.png"))},
                                         {"thumb.png", fPngText(fKitPicture("slider_thumb.png"))}});
  MC_RENDERER_TEXTURE_MAKER maker;
  mcREPOSITORY->fSetTextureMaker(&maker);
  MC_GUI_SIMPLE_SLIDER slider(1, "track.png", "thumb.png");
  slider.fSetPosition(500, 300);  // a 320-wide track from x 340 to 660
  slider.fAcquireResources();
  slider.fSetValue(0.25f);  // thumb centre at 340 + 14 + 0.25 * 292 = 427
  GlPixels drawn = fDrawFrame([&] { slider.fDraw(); });
  slider.fReleaseResources();

  for (float x : {350.0f, 380.0f, 405.0f})
    EXPECT_GT(fBlueness(fAt(drawn, x, 300)), 60) << "filled at x " << x;
  for (float x : {450.0f, 550.0f, 650.0f}) {
    EXPECT_TRUE(fInk(fAt(drawn, x, 300))) << "track at x " << x;
    EXPECT_LT(fBlueness(fAt(drawn, x, 300)), 20) << "empty at x " << x;
  }
}

// Both halves read by the progress bar the same way: empty left, full right.
TEST_F(GuiPicturesGpuTest, ProgressBarFillsFromTheLeftWithTheTrackPicture) {
  MC_GUI_PROGRESS_BAR bar(1, fTexture("slider_track.png"));
  bar.fSetPosition(500, 300, 0);  // 320 wide: x 340..660
  bar.fSetPercent(50.0f);
  GlPixels drawn = fDrawFrame([&] { bar.fDraw(); });
  EXPECT_GT(fBlueness(fAt(drawn, 380, 300)), 60);
  EXPECT_GT(fBlueness(fAt(drawn, 480, 300)), 60);
  EXPECT_LT(fBlueness(fAt(drawn, 540, 300)), 20);
  EXPECT_TRUE(fInk(fAt(drawn, 600, 300)));
}

// A list box's scroller: the decrease arrow above points up and the increase
// arrow below points down in each of their three states, each state looks
// different, and the thumb and the track show between them.
TEST_F(GuiPicturesGpuTest, ListBoxScrollerShowsItsArrowsThumbAndTrack) {
  const std::string fontXml = fHandFontXml();
  guitest::TextureRepository repository({{"bg.png", fPngText(fKitPicture("list_bg.png"))},
                                         {"sel.png", fPngText(fKitPicture("list_sel.png"))},
                                         {"scroller.png", fPngText(fKitPicture("scroller13.png"))},
                                         {"font.png", fPngText(imagekit::Canvas(64, 64))},
                                         {"hand.xml", fontXml}});
  MC_RENDERER_TEXTURE_MAKER maker;
  mcREPOSITORY->fSetTextureMaker(&maker);
  guitest::InputDriver in;
  MC_GUI_LISTBOX list(1, "sel.png", "bg.png", "scroller.png", "font.png", "hand.xml", 1.5f);
  list.fSetPosition(400, 380);
  list.fAcquireResources();
  for (int i = 0; i < 12; ++i) list.fAddItemUtf8("row");
  list.fUpdateScrollRange();
  MC_GUI_SLIDER13* scroller = list.fGetScroller();
  ASSERT_NE(scroller, nullptr);
  const MS_VECTOR3 up = scroller->fGetStartTransform()->fGetWorld().position;
  const MS_VECTOR3 down = scroller->fGetEndTransform()->fGetWorld().position;
  const MS_VECTOR3 thumb = scroller->fGetThumbTransform()->fGetWorld().position;
  ASSERT_LT(up.y + 60, down.y) << "a vertical scroller, decrease on top";

  // An arrow pointing up is narrow above its centre and wide below it.
  auto pointsUp = [&](const GlPixels& p, const MS_VECTOR3& at) {
    return fSpread(p, at.x - 15, at.x + 15, at.y - 4) < fSpread(p, at.x - 15, at.x + 15, at.y + 3);
  };
  auto pointsDown = [&](const GlPixels& p, const MS_VECTOR3& at) {
    return fSpread(p, at.x - 15, at.x + 15, at.y + 4) < fSpread(p, at.x - 15, at.x + 15, at.y - 3);
  };
  // The colour sums of the arrow's tip half, away from the thumb.
  auto arrowLook = [&](const GlPixels& p, const MS_VECTOR3& at, int side) {
    std::vector<int> sums(3, 0);
    for (int dy = 0; dy <= 8; ++dy)
      for (int dx = -8; dx <= 8; ++dx) {
        const uint32_t c = fAt(p, at.x + dx, at.y + side * dy);
        for (int k = 0; k < 3; ++k) sums[static_cast<size_t>(k)] += fChannel(c, 8 * k);
      }
    return sums;
  };

  for (const bool decrease : {true, false}) {
    const MS_VECTOR3& arrow = decrease ? up : down;
    SCOPED_TRACE(decrease ? "decrease" : "increase");
    std::vector<std::vector<int>> looks;
    for (int state = 0; state < 3; ++state) {
      if (state == 1) {
        in.fMoveTo(static_cast<int>(arrow.x), static_cast<int>(arrow.y));
        list.fPointerMove();
      } else if (state == 2) {
        in.fPress();
        list.fButtonDown();
      }
      ASSERT_EQ(decrease ? scroller->fGetDecreaseState() : scroller->fGetIncreaseState(), state);
      GlPixels drawn = fDrawFrame([&] { list.fDraw(); });
      EXPECT_TRUE(decrease ? pointsUp(drawn, arrow) : pointsDown(drawn, arrow)) << "state " << state;
      looks.push_back(arrowLook(drawn, arrow, decrease ? -1 : 1));
      if (state == 0) {
        EXPECT_GT(fBrightness(fAt(drawn, thumb.x, thumb.y + 20)),
                  fBrightness(fAt(drawn, thumb.x, thumb.y)) + 60)
            << "the solid thumb over the pale track";
        const float trackY = (thumb.y + down.y) / 2;
        EXPECT_LT(fBrightness(fAt(drawn, up.x, trackY)), fBrightness(fAt(drawn, up.x + 12, trackY)))
            << "the track's band down the scroller's line";
      }
    }
    EXPECT_NE(looks[0], looks[1]);
    EXPECT_NE(looks[1], looks[2]);
    EXPECT_NE(looks[0], looks[2]);
    in.fRelease();
    list.fButtonUp();
    in.fMoveTo(static_cast<int>(up.x), static_cast<int>((up.y + down.y) / 2));
    list.fPointerMove();
  }
  list.fReleaseResources();
}

// Five-state buttons: hover lighter than normal, pressed darker, selected with
// its orange ring, disabled greyer.
TEST_F(GuiPicturesGpuTest, ButtonCellsFollowTheButtonStates) {
  guitest::InputDriver in;
  MC_GUI_BUTTON5 button(1, fTexture("btn_wide.png"));
  button.fSetPosition(500, 300, 0);  // 220 x 64 round the centre
  auto face = [&] { return fAt(fDrawFrame([&] { button.fDraw(); }), 500, 300); };
  auto rim = [&] { return fAt(fDrawFrame([&] { button.fDraw(); }), 500, 270); };
  const uint32_t normal = face();
  const uint32_t normalRim = rim();
  in.fMoveTo(500, 300);
  button.fPointerMove();
  ASSERT_EQ(button.fGetState(), BS_HOVER);
  const uint32_t hover = face();
  in.fPress();
  button.fButtonDown();
  ASSERT_EQ(button.fGetState(), BS_PRESSED);
  const uint32_t pressed = face();
  button.fSelect();
  const uint32_t selectedRim = rim();
  button.fDisable();
  const uint32_t disabled = face();

  EXPECT_GT(fBrightness(hover), fBrightness(normal) + 20);
  EXPECT_LT(fBrightness(pressed), fBrightness(normal) - 20);
  EXPECT_GT(fChannel(selectedRim, 16) - fChannel(selectedRim, 0),
            fChannel(normalRim, 16) - fChannel(normalRim, 0) + 60)
      << "orange ring";
  EXPECT_LT(std::abs(fBlueness(disabled)), std::abs(fBlueness(normal)) - 20);
}

// Check box: the empty box in its three looks, the tick drawn over the box
// only while checked.
TEST_F(GuiPicturesGpuTest, CheckBoxCellsShowTheBoxAndTheTick) {
  MC_GUI_CHECKBOX5 box(1, fTexture("checkbox.png"));
  box.fSetPosition(500, 300, 0);
  auto greenness = [](uint32_t c) { return fChannel(c, 8) - (fChannel(c, 16) + fChannel(c, 0)) / 2; };
  GlPixels off = fDrawFrame([&] { box.fDraw(); });
  box.fSetChecked(true, false);
  GlPixels on = fDrawFrame([&] { box.fDraw(); });
  int tickOff = 0, tickOn = 0;
  for (int dy = -10; dy <= 10; dy += 2)
    for (int dx = -10; dx <= 10; dx += 2) {
      tickOff += greenness(fAt(off, 500 + dx, 300 + dy)) > 40;
      tickOn += greenness(fAt(on, 500 + dx, 300 + dy)) > 40;
    }
  EXPECT_EQ(tickOff, 0);
  EXPECT_GT(tickOn, 10);
  EXPECT_TRUE(fInk(fAt(on, 500 - 17, 300 - 17))) << "the box's corner under the tick";
}

// The animation bar walks the frames of a sheet: the cell's ink grows from
// the first frame to the last.
TEST_F(GuiPicturesGpuTest, AnimationBarShowsTheSheetFramesInOrder) {
  MC_GUI_ANIMATION_BAR bar(1, fTexture("cell_yes.png"), 6, 1, 6);
  bar.fSetPosition(500, 300, 0);
  std::vector<int> inked;
  for (float percent : {0.0f, 40.0f, 100.0f}) {
    bar.fSetPercent(percent);
    GlPixels drawn = fDrawFrame([&] { bar.fDraw(); });
    int count = 0;
    for (int dy = -11; dy <= 11; ++dy)
      for (int dx = -11; dx <= 11; ++dx) count += fInk(fAt(drawn, 500 + dx, 300 + dy));
    inked.push_back(count);
  }
  EXPECT_LT(inked[0], inked[1]);
  EXPECT_LT(inked[1], inked[2]);
}

// The board frame's nine pieces: every edge and corner keeps its band on the
// outside, the inside stays open.
TEST_F(GuiPicturesGpuTest, NinePieceFrameKeepsEachPieceOnItsSide) {
  MC_GUI_PANEL9::MT_TEXTURES pieces{};
  const char* names[] = {"brd_ul", "brd_up", "brd_ur", "brd_lt", nullptr,
                         "brd_rt", "brd_dl", "brd_dn", "brd_dr"};
  for (int i = 0; i < 9; ++i)
    pieces[static_cast<size_t>(i)] =
        names[i] ? fTexture(std::string(names[i]) + ".png") : fPaint(16, 16, [](int, int) { return 0u; });
  textures.push_back(pieces[4]);
  MC_GUI_PANEL9 frame(1, pieces);
  frame.fSetPosition(500, 300, 0);
  frame.fSetSize(200, 120);  // x 400..600, y 240..360
  GlPixels drawn = fDrawFrame([&] { frame.fDraw(); });
  struct Probe {
    float x, y;
    bool ink;
  };
  // The frame's band lies in the outer half of every piece (x 400..408 and
  // 592..600, y 240..248 and 352..360): the inner half, which the board's
  // edge cells lie under, stays clear.
  for (const Probe& p :
       {Probe{500, 244, true}, Probe{500, 356, true}, Probe{404, 300, true}, Probe{596, 300, true},
        Probe{404, 244, true}, Probe{596, 244, true}, Probe{404, 356, true}, Probe{596, 356, true},
        Probe{500, 250, false}, Probe{500, 350, false}, Probe{410, 300, false}, Probe{590, 300, false},
        Probe{410, 250, false}, Probe{590, 350, false}}) {
    EXPECT_EQ(fInk(fAt(drawn, p.x, p.y)), p.ink) << p.x << "," << p.y;
  }
}

}  // namespace
