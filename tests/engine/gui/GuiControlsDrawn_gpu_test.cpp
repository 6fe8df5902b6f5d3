#include <gtest/gtest.h>

#include "engine/gui/MC_GUI_CHECKBOX5.h"
#include "engine/gui/MC_GUI_PROGRESS_BAR.h"
#include "engine/gui/MC_GUI_SCROLL_BAR12.h"
#include "tests/engine/gui/GuiGpuFixture.h"

using namespace MRV;

namespace {

constexpr uint32_t kRed = 0xffff0000u, kGreen = 0xff00ff00u, kBlue = 0xff0000ffu, kWhite = 0xffffffffu,
                   kYellow = 0xffffff00u;
constexpr uint32_t kClear = 0x444444;

// Progress bar, check box and scroll bar drawn on a real device.
class Gui2GpuTest : public guitest::GuiGpuFixture {
 protected:
  // A strip of equal cells side by side, each of one colour.
  MC_TEXTURE* fStrip(const std::vector<uint32_t>& cells, int cellWidth, int height) {
    return fPaint(cellWidth * static_cast<int>(cells.size()), height,
                  [&](int x, int) { return cells[static_cast<std::size_t>(x / cellWidth)]; });
  }
};

}  // namespace

// Empty half red, full half green: at half progress the left half of the
// bar is green and the right half red.
TEST_F(Gui2GpuTest, ProgressBarFillsFromItsLeftEdge) {
  MC_GUI_PROGRESS_BAR bar(1, fStrip({kRed, kGreen}, 200, 40));
  bar.fSetPosition(400.0f, 300.0f, 0.0f);
  bar.fSetPercent(50.0f);
  bar.fDraw();
  GlPixels pixels = fDrawn();
  EXPECT_EQ(fAt(pixels, 310, 300), kGreen & 0xffffff);
  EXPECT_EQ(fAt(pixels, 390, 300), kGreen & 0xffffff);
  EXPECT_EQ(fAt(pixels, 410, 300), kRed & 0xffffff);
  EXPECT_EQ(fAt(pixels, 490, 300), kRed & 0xffffff);
  EXPECT_EQ(fAt(pixels, 290, 300), kClear);
  EXPECT_EQ(fAt(pixels, 510, 300), kClear);
  EXPECT_EQ(fAt(pixels, 400, 270), kClear);
}

// The on-look (cell 3) is a frame with a see-through middle, so the
// background cell shows inside it.
TEST_F(Gui2GpuTest, CheckBoxShowsItsBackgroundThroughTheOnLook) {
  const int cell = 40;
  const uint32_t backgrounds[3] = {kRed, kGreen, kBlue};
  MC_TEXTURE* texture = fPaint(cell * 5, cell, [&](int x, int y) {
    const int index = x / cell, lx = x % cell;
    const bool rim = lx < 8 || lx >= cell - 8 || y < 8 || y >= cell - 8;
    if (index == 3) return rim ? kYellow : 0x00000000u;
    return index < 3 ? backgrounds[index] : kWhite;
  });
  MC_GUI_CHECKBOX5 box(1, texture);
  box.fSetPosition(300.0f, 300.0f, 0.0f);
  box.fSetChecked(true, false);
  box.fDraw();
  GlPixels drawn = fDrawn();
  EXPECT_EQ(fAt(drawn, 300, 300), kRed & 0xffffff) << "not hovered: cell 0 under the on-look";
  EXPECT_EQ(fAt(drawn, 283, 300), kYellow & 0xffffff) << "the on-look's rim on top";
}

// The outline points sit on each hit circle's own position: red at the
// centre, green to the right, blue to the left.
TEST_F(Gui2GpuTest, ScrollBarOutlinesItsHitCircles) {
  MC_GUI_SCROLL_BAR12 bar(1, fStrip(std::vector<uint32_t>(12, kWhite), 30, 30));
  const float places[3][2] = {{200, 200}, {400, 300}, {600, 200}};
  bar.fGetStartTransform()->fSetPosition(places[0][0], places[0][1], 0);
  bar.fGetThumbTransform()->fSetPosition(places[1][0], places[1][1], 0);
  bar.fGetEndTransform()->fSetPosition(places[2][0], places[2][1], 0);
  bar.fDraw();
  GlPixels pixels = fDrawn();
  for (const auto& p : places) {
    SCOPED_TRACE(p[0]);
    EXPECT_EQ(fAt(pixels, p[0] + 2, p[1] + 2), kRed & 0xffffff);
    EXPECT_EQ(fAt(pixels, p[0] + 9, p[1] + 2), kGreen & 0xffffff);
    EXPECT_EQ(fAt(pixels, p[0] - 5, p[1] + 2), kBlue & 0xffffff);
  }
}
