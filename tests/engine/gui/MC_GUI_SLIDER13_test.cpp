/*
 * Checks the thirteen-cell slider. A file-name constructor builds it on the first
 * fAcquireResources from a 260 x 20 strip; a texture-pointer constructor builds it at once. Before
 * the build it has no size and no quads, and it ignores fRelayout. The tests trace the laid-out
 * points, the fill that hangs from an anchor and grows with the value, the cell each quad shows,
 * the button states and up-delegate calls in each pass, and the texture reference that a release
 * gives back while the same quads are kept.
 */
#include "engine/gui/MC_GUI_SLIDER13.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/MS_DELEGATE.h"
#include "engine/render/MC_QUAD.h"
#include "engine/render/MS_RENDER_STATE.h"
#include "tests/engine/gui/GuiTestResources.h"
#include "tests/engine/gui/GuiTestSupport.h"

using namespace MRV;

namespace {

// Which cell of a 13-cell strip a quad's first vertex starts at.
int fCell(const MC_QUAD* quad) { return static_cast<int>(std::lround(quad->fGetVertex(0)->u * 13.0f)); }

// Gives the x and y of a transform's position, for comparing against 2-D points.
MS_VECTOR2 fAt(const MS_TRANSFORM3* t) { return MS_VECTOR2(t->position.x, t->position.y); }

class Slider13Test : public ::testing::Test {
 protected:
  guitest::InputDriver in;
  // One 260 x 20 strip, which gives thirteen 20-pixel cells.
  guitest::TextureRepository repository{{{"strip.tex", "TEX 260 20"}}};
};

TEST_F(Slider13Test, BuildsOnFirstAcquisitionFromA260By20Strip) {
  MC_GUI_SLIDER13 s(4, "strip.tex", MS_VECTOR2(0, -100), MS_VECTOR2(0, 100), 20, 1.5f, 0, 100, 5, 50);
  EXPECT_EQ(s.fGetKind(), GK_SLIDER);
  // Nothing exists yet: no size, relayout ignored.
  EXPECT_EQ(s.fGetWidth(), 0.0f);
  EXPECT_EQ(s.fGetHeight(), 0.0f);
  s.fRelayout(MS_VECTOR2(5, 5), MS_VECTOR2(50, 5));
  EXPECT_EQ(s.fGetStartPoint(), MS_VECTOR2(0, -100));
  EXPECT_EQ(s.fGetDecreaseQuad(), nullptr);

  s.fAcquireResources();
  ASSERT_TRUE(s.fIsBuilt());
  EXPECT_EQ(repository.fReferences("strip.tex"), 1);
  EXPECT_EQ(s.fGetCellWidth(), 20.0f);
  EXPECT_EQ(s.fGetCellHeight(), 20.0f);
  // The build moves each end half a cell inward, from -100 to -90 and from 100 to 90. The fill
  // anchor at -60 is the start point plus the offset vector (0, 30).
  EXPECT_EQ(s.fGetStartPoint(), MS_VECTOR2(0, -90));
  EXPECT_EQ(s.fGetEndPoint(), MS_VECTOR2(0, 90));
  EXPECT_EQ(s.fGetOffsetVector(), MS_VECTOR2(0, 30));
  EXPECT_EQ(s.fGetFillAnchor(), MS_VECTOR2(0, -60));
  // 120 is the 180 between the ends less three 20-pixel cells.
  EXPECT_FLOAT_EQ(s.fGetTrackLength(), 120.0f);
  // Value 50 sits at the middle: the fill hangs 60 pixels from its anchor.
  EXPECT_NEAR(s.fGetFillLength(), 60.0f, 1e-3);
  EXPECT_EQ(s.fGetFillQuad()->fGetHeight(), 60.0f);
  EXPECT_EQ(s.fGetFillQuad()->fGetWidth(), 20.0f);
  EXPECT_EQ(s.fGetFillQuad()->fGetTransform()->pivot.x, 10.0f);  // hung from the top edge's middle
  EXPECT_EQ(s.fGetFillQuad()->fGetTransform()->pivot.y, 0.0f);
  // The fill shows texture columns 240..259, the track columns 200..219.
  EXPECT_NEAR(s.fGetFillQuad()->fGetVertex(0)->u * 260.0f, 240.0f, 1e-3);
  EXPECT_NEAR(s.fGetFillQuad()->fGetVertex(1)->u * 260.0f, 260.0f, 1e-3);
  EXPECT_NEAR(s.fGetTrackQuad()->fGetVertex(0)->u * 260.0f, 200.0f, 1e-3);
  // Track and thumb quads use addressing mode 3, and the buttons use 0.
  EXPECT_EQ(s.fGetTrackQuad()->fGetKey().fGetAddressing(), 3);
  EXPECT_EQ(s.fGetThumbQuad()->fGetKey().fGetAddressing(), 3);
  EXPECT_EQ(s.fGetDecreaseQuad()->fGetKey().fGetAddressing(), 0);
  EXPECT_EQ(fCell(s.fGetDecreaseQuad()), 0);
  EXPECT_EQ(fCell(s.fGetIncreaseQuad()), 3);
  EXPECT_EQ(fCell(s.fGetThumbQuad()), 6);
  EXPECT_EQ(fCell(s.fGetStartCapQuad()), 9);
  EXPECT_EQ(fCell(s.fGetEndCapQuad()), 11);
  // Downwards: pieces turned a quarter, track and fill back along the line.
  EXPECT_FLOAT_EQ(s.fGetThumbTransform()->rotation.z, std::acos(0.0f));
  EXPECT_NEAR(s.fGetTrackQuad()->fGetTransform()->rotation.z, 0.0f, 1e-6);
  // A line going downwards reports a negative width.
  EXPECT_NEAR(s.fGetWidth(), -20.0f, 1e-4);
  EXPECT_NEAR(s.fGetHeight(), 200.0f, 1e-4);

  // Later acquisitions only bind again; a release gives the texture back.
  MC_QUAD* thumb = s.fGetThumbQuad();
  // The release clears each quad's texture but keeps the quads, so the next acquisition only binds
  // the texture again.
  s.fReleaseResources();
  EXPECT_EQ(repository.fReferences("strip.tex"), 0);
  EXPECT_EQ(s.fGetThumbQuad()->fGetTexture(), nullptr);
  s.fAcquireResources();
  EXPECT_EQ(s.fGetThumbQuad(), thumb);
  EXPECT_EQ(s.fGetFillQuad()->fGetTexture(), repository.fTexture("strip.tex"));
  s.fReleaseResources();
}

TEST_F(Slider13Test, HorizontalLineExtentAndFillFollowingTheValue) {
  MC_TEXTURE strip(nullptr, MS_POINT2I(260, 20));
  MC_GUI_SLIDER13 s(4, &strip, MS_VECTOR2(100, 200), MS_VECTOR2(300, 200), 20, 1.5f, 0, 100, 5, 0);
  EXPECT_FLOAT_EQ(s.fGetWidth(), 200.0f);
  EXPECT_NEAR(s.fGetHeight(), 20.0f, 1e-4);
  EXPECT_FLOAT_EQ(s.fGetThumbTransform()->rotation.z, 2.0f * 3.1415927f);
  EXPECT_EQ(s.fGetFillQuad()->fGetHeight(), 0.0f);
  s.fSetValue(100);
  // At value 100 the fill reaches the full track length of 120.
  EXPECT_EQ(s.fGetFillQuad()->fGetHeight(), 120.0f);
  s.fStep(-5);
  EXPECT_EQ(s.fGetFillQuad()->fGetHeight(), 90.0f);
  // The fill stays hung from its anchor: start 110 plus 30 is 140, which is -60 from the centre at
  // 200.
  EXPECT_EQ(fAt(s.fGetFillQuad()->fGetTransform()), MS_VECTOR2(-60, 0));
}

int gUpCalls = 0;
int fCountUp(void*, void*) { return ++gUpCalls; }

TEST_F(Slider13Test, PassesShowThePieceStatesAndAClickFiresTheUpDelegateTwice) {
  MC_TEXTURE strip(nullptr, MS_POINT2I(260, 20));
  MC_GUI_SLIDER13 s(4, &strip, MS_VECTOR2(100, 200), MS_VECTOR2(300, 200), 20, 1.5f, 0, 100, 5, 0);
  // Counts every call of the up delegate; gUpCalls is reset after the delegate is set.
  s.fSetUpDelegate(fNewDelegate(fCountUp));
  gUpCalls = 0;
  EXPECT_EQ(s.fUpdate(), nullptr);
  in.fMoveTo(290, 200);
  ASSERT_NE(s.fPointerMove(), nullptr);
  // Here the pointer pass itself switches the increase button to its hover cell 4, with no
  // per-frame pass needed.
  EXPECT_EQ(fCell(s.fGetIncreaseQuad()), 4);
  in.fPress();
  ASSERT_NE(s.fButtonDown(), nullptr);
  EXPECT_EQ(fCell(s.fGetIncreaseQuad()), 5);
  in.fRelease();
  MS_GUI_EVENT* record = s.fButtonUp();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->type, GE_VALUE_CHANGED);
  EXPECT_EQ(s.fGetValue(), 5.0f);
  EXPECT_EQ(fCell(s.fGetIncreaseQuad()), 4);
  // The step from 0 to 5 makes the fill 5 percent of 120, which is 6, and the one click called the
  // up delegate twice.
  EXPECT_EQ(s.fGetFillQuad()->fGetHeight(), 6.0f);
  EXPECT_EQ(gUpCalls, 2);
  // A release that does nothing fires it once.
  in.fRelease();
  EXPECT_EQ(s.fButtonUp(), nullptr);
  EXPECT_EQ(gUpCalls, 3);
}

TEST_F(Slider13Test, RelayoutPutsTheButtonsOnTheGivenPoints) {
  MC_TEXTURE strip(nullptr, MS_POINT2I(260, 20));
  MC_GUI_SLIDER13 s(4, &strip, MS_VECTOR2(0, -100), MS_VECTOR2(0, 100), 20, 0.5f, 0, 4, 1, 2);
  s.fRelayout(MS_VECTOR2(0, -50), MS_VECTOR2(0, 50));
  EXPECT_EQ(s.fGetStartPoint(), MS_VECTOR2(0, -50));
  EXPECT_EQ(fAt(s.fGetStartTransform()), MS_VECTOR2(0, -50));
  EXPECT_EQ(fAt(s.fGetEndTransform()), MS_VECTOR2(0, 50));
  // The track is 100 between the new points less three 20-pixel cells.
  EXPECT_EQ(s.fGetTrackQuad()->fGetHeight(), 40.0f);  // 100 - 3 cells
  EXPECT_EQ(fAt(s.fGetStartCapQuad()->fGetTransform()), MS_VECTOR2(0, -28));
  EXPECT_EQ(fAt(s.fGetEndCapQuad()->fGetTransform()), MS_VECTOR2(0, 28));
  // The thumb: travel from -40 to 40 over 0..4, value 2 in the middle.
  EXPECT_NEAR(s.fGetThumbTransform()->position.y, 0.0f, 1e-4);
  // For this downward line the track is turned half a turn.
  EXPECT_NEAR(s.fGetTrackQuad()->fGetTransform()->rotation.z, 3.1415927f, 1e-5);
}

}  // namespace
