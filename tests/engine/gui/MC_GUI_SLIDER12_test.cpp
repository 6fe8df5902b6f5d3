/*
 * Checks the twelve-cell slider, which is built from its strip as soon as it is constructed and
 * laid out along the line between two points. A 240 x 20 strip gives 20-pixel cells. The tests
 * follow which cell each quad shows, the layout after fRelayout, the state frames that the
 * per-frame update picks, and the single release of the texture through DLG_RELEASE_RESOURCE on
 * destruction.
 */
#include "engine/gui/MC_GUI_SLIDER12.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/MR_GLOBALS.h"
#include "engine/core/MS_DELEGATE.h"
#include "engine/render/MC_QUAD.h"
#include "tests/engine/gui/GuiTestSupport.h"

using namespace MRV;

namespace {

// Maps the first vertex's u to a cell of the 12-cell strip: u 0.25 gives cell 3.
int fCell(const MC_QUAD* quad) { return static_cast<int>(std::lround(quad->fGetVertex(0)->u * 12.0f)); }

std::vector<void*> gReleased;
int fRecordRelease(void*, void* argument) {
  gReleased.push_back(argument);
  return 1;
}

TEST(Slider12Test, BuiltAtConstructionAndRunByTheFrameMachine) {
  guitest::InputDriver in;
  MC_TEXTURE strip(nullptr, MS_POINT2I(240, 20));
  MC_GUI_SLIDER12 s(9, &strip, MS_VECTOR2(100, 200), MS_VECTOR2(300, 200), 10, 1.5f, 0, 100, 5, 0);
  EXPECT_EQ(s.fGetKind(), GK_OBJECT);
  EXPECT_EQ(s.fGetCellWidth(), 20.0f);
  // The slider's position is the midpoint of (100, 200) and (300, 200).
  EXPECT_EQ(s.fGetTransform()->position.x, 200.0f);
  EXPECT_FLOAT_EQ(s.fGetTrackLength(), 122.0f);
  EXPECT_EQ(s.fGetTrackQuad()->fGetHeight(), 122.0f);
  // The track shows texture column 200, where cell 10 starts.
  EXPECT_NEAR(s.fGetTrackQuad()->fGetVertex(0)->u * 240.0f, 200.0f, 1e-3);
  EXPECT_EQ(s.fGetStartCapTransform()->position.x, -70.0f);  // S + O - half a cell
  EXPECT_EQ(fCell(s.fGetThumbQuad()), 6);
  EXPECT_FLOAT_EQ(s.fGetWidth(), 200.0f);
  EXPECT_NEAR(s.fGetHeight(), 20.0f, 1e-4);

  // The pointer passes change no frames; the per-frame pass shows the states.
  in.fMoveTo(290, 200);
  EXPECT_NE(s.fPointerMove(), nullptr);
  EXPECT_EQ(fCell(s.fGetIncreaseQuad()), 3);
  // The pointer pass alone leaves the increase button on cell 3. After fResetStates, each fUpdate
  // picks the frame: 4 on hover, 5 while pressed, and 4 again after the release that steps the
  // value from 0 to 5.
  s.fResetStates();
  EXPECT_EQ(s.fUpdate()->type, GE_ENTER);
  EXPECT_EQ(fCell(s.fGetIncreaseQuad()), 4);
  in.fPress();
  EXPECT_EQ(s.fUpdate()->type, GE_DOWN);
  EXPECT_EQ(fCell(s.fGetIncreaseQuad()), 5);
  in.fRelease();
  EXPECT_EQ(s.fUpdate()->type, GE_VALUE_CHANGED);
  EXPECT_EQ(s.fGetValue(), 5.0f);
  EXPECT_EQ(fCell(s.fGetIncreaseQuad()), 4);
}

TEST(Slider12Test, DownwardLineHasAPositiveWidthAndRelayoutKeepsThePosition) {
  guitest::InputDriver in;
  MC_TEXTURE strip(nullptr, MS_POINT2I(240, 20));
  MC_GUI_SLIDER12 s(9, &strip, MS_VECTOR2(50, 0), MS_VECTOR2(50, 200), 10, 0, 10, 1, 0);
  EXPECT_NEAR(s.fGetWidth(), 20.0f, 1e-4);
  EXPECT_NEAR(s.fGetHeight(), 200.0f, 1e-4);
  // The new points are taken relative to the slider, so its position stays at the midpoint (50,
  // 100) and the track becomes 120 - 3 cells = 60.
  s.fRelayout(MS_VECTOR2(0, -60), MS_VECTOR2(0, 60));
  EXPECT_EQ(s.fGetTransform()->position.x, 50.0f);
  EXPECT_EQ(s.fGetTransform()->position.y, 100.0f);
  EXPECT_EQ(s.fGetStartTransform()->position.y, -60.0f);
  EXPECT_EQ(s.fGetTrackQuad()->fGetHeight(), 60.0f);
  EXPECT_EQ(s.fGetStartCapTransform()->position.y, -38.0f);
}

TEST(Slider12Test, DestructionGivesTheTextureBackThroughTheReleaseDelegate) {
  guitest::InputDriver in;
  MC_TEXTURE strip(nullptr, MS_POINT2I(240, 20));
  MS_DELEGATE* saved = DLG_RELEASE_RESOURCE;
  DLG_RELEASE_RESOURCE = fNewDelegate(fRecordRelease);
  gReleased.clear();
  delete new MC_GUI_SLIDER12(9, &strip, 1.0f);
  // The global delegate is restored before the check, so a failing check leaves no recorder
  // installed.
  delete DLG_RELEASE_RESOURCE;
  DLG_RELEASE_RESOURCE = saved;
  EXPECT_EQ(gReleased, std::vector<void*>{&strip});
}

}  // namespace
