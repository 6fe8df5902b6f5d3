#include <gtest/gtest.h>

#include "engine/gui/MC_GUI_BUTTON5.h"
#include "engine/gui/MC_GUI_PANEL9.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "tests/engine/gui/GuiTestSupport.h"
#include "tests/support/GpuRendererTest.h"

using namespace MRV;

namespace {

constexpr uint32_t kClear = 0x444444;
constexpr uint32_t kRed = 0xffff0000u, kGreen = 0xff00ff00u, kBlue = 0xff0000ffu, kWhite = 0xffffffffu,
                   kYellow = 0xffffff00u, kMagenta = 0xffff00ffu, kCyan = 0xff00ffffu;

// Controls drawn through the real renderer on an offscreen OpenGL window, with
// pictures the test paints itself, read back pixel by pixel.
class GuiDrawingGpuTest : public GpuRendererTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(fStartRenderer()); }

  // The five-cell strip of a button: cells of 40 by 20, one colour each.
  MC_TEXTURE* fStrip() {
    static const uint32_t cells[5] = {kRed, kGreen, kBlue, kYellow, kMagenta};
    return fPaint(200, 20, [](int x, int) { return cells[x / 40]; });
  }
  GlPixels fDraw(MC_GUI_ROOT& gui) {
    return fDrawFrame([&] { gui.fDraw(); });
  }

  guitest::InputDriver driver;
};

struct Probe {
  float x, y;
  uint32_t rgb;
};

TEST_F(GuiDrawingGpuTest, AButtonShowsTheCellOfItsState) {
  MC_GUI_ROOT gui;
  auto* button = new MC_GUI_BUTTON5(1, fStrip());
  gui.fAddChild(button);
  button->fSetPosition(200, 100);  // x 180..220, y 90..110
  driver.fMoveTo(0, 0);
  struct Look {
    const char* what;
    int pointerX;
    uint32_t colour;
  };
  const Look looks[] = {{"normal", 0, kRed}, {"hover", 200, kGreen}, {"normal again", 500, kRed}};
  for (const Look& look : looks) {
    SCOPED_TRACE(look.what);
    driver.fMoveTo(look.pointerX, 100);
    gui.fPointerMove();
    GlPixels pixels = fDraw(gui);
    const Probe probes[] = {{184, 94, look.colour}, {216, 106, look.colour}, {200, 100, look.colour},
                            {175, 100, kClear},     {225, 100, kClear},      {200, 86, kClear},
                            {200, 114, kClear}};
    for (const Probe& p : probes) EXPECT_EQ(fAt(pixels, p.x, p.y), p.rgb & 0xffffff) << p.x << "," << p.y;
  }
  button->fDisable();
  EXPECT_EQ(fAt(fDraw(gui), 200, 100), kMagenta & 0xffffff);
}

TEST_F(GuiDrawingGpuTest, ANinePartPanelTilesItsEdgesAndCentreAndCarriesItsChildren) {
  // Corners red; top and bottom edges in vertical stripes 8 pixels wide; side
  // edges in horizontal stripes; the centre a checker of 8 pixel squares.
  MC_TEXTURE* corner = fPaint(16, 16, [](int, int) { return kRed; });
  MC_TEXTURE* across = fPaint(16, 16, [](int x, int) { return x < 8 ? kBlue : kWhite; });
  MC_TEXTURE* down = fPaint(16, 16, [](int, int y) { return y < 8 ? kBlue : kWhite; });
  MC_TEXTURE* centre = fPaint(16, 16, [](int x, int y) { return (x < 8) == (y < 8) ? kGreen : kCyan; });
  MC_GUI_ROOT gui;
  auto* panel = new MC_GUI_PANEL9(
      1, MC_GUI_PANEL9::MT_TEXTURES{corner, across, corner, down, centre, down, corner, across, corner});
  gui.fAddChild(panel);
  panel->fSetSize(96, 96);  // centre 64 by 64 on (600, 400): x 568..632, y 368..432
  gui.fSetPosition(100, 50);
  panel->fSetPosition(500, 350);
  auto* button = new MC_GUI_BUTTON5(2, fStrip());
  panel->fAddChild(button);
  button->fSetPosition(0, 0);

  GlPixels pixels = fDraw(gui);
  std::vector<Probe> probes = {
      {556, 356, kRed},   {644, 356, kRed},   {556, 444, kRed},   {644, 444, kRed},    // corners
      {550, 400, kClear}, {650, 400, kClear}, {600, 350, kClear}, {600, 450, kClear},  // outside
      {600, 400, kRed},  // the child button on top
  };
  // Four repeats of each stripe pattern along the edges, never stretched.
  for (int band = 0; band < 8; ++band) {
    const float along = 568.0f + 8.0f * band + 4.0f;
    const uint32_t stripe = band % 2 == 0 ? kBlue : kWhite;
    probes.push_back({along, 360, stripe});                          // top edge
    probes.push_back({along, 440, stripe});                          // bottom edge
    probes.push_back({560, along - 200.0f, stripe});                 // left edge (y 368..432)
    probes.push_back({640, along - 200.0f, stripe});                 // right edge
    probes.push_back({along, 372, band % 2 == 0 ? kGreen : kCyan});  // centre, first checker row
    probes.push_back({along, 428, band % 2 == 0 ? kCyan : kGreen});  // centre, last checker row
  }
  for (const Probe& p : probes) EXPECT_EQ(fAt(pixels, p.x, p.y), p.rgb & 0xffffff) << p.x << "," << p.y;
}

}  // namespace
