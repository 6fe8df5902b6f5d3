#include "engine/gui/MC_GUI_SCROLL_BAR12.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/MR_GLOBALS.h"
#include "engine/render/MC_TEXTURE.h"
#include "tests/engine/gui/Gui2TestSupport.h"

using namespace MRV;
using namespace gui2test;

namespace {

// Stands in for the application service's release delegate while it lives.
class ReleaseRecorder {
 public:
  ReleaseRecorder() : mSaved(DLG_RELEASE_RESOURCE) { DLG_RELEASE_RESOURCE = fNewRecorder<kRelease>(); }
  ~ReleaseRecorder() {
    delete DLG_RELEASE_RESOURCE;
    DLG_RELEASE_RESOURCE = mSaved;
  }

 private:
  MS_DELEGATE* mSaved;
};

}  // namespace

TEST(ScrollBar12, CutsSixPiecesFromTheStrip) {
  MC_TEXTURE strip(nullptr, MS_POINT2I(360, 30));
  MC_GUI_SCROLL_BAR12 bar(3, &strip);
  EXPECT_EQ(bar.fGetKind(), GK_OBJECT);
  struct Piece {
    const char* what;
    MC_QUAD* quad;
    int cell;
  };
  const Piece pieces[] = {{"start button", bar.fGetStartButton(), 0},
                          {"end button", bar.fGetEndButton(), 3},
                          {"thumb", bar.fGetThumb(), 6},
                          {"start cap", bar.fGetStartCap(), 9},
                          {"end cap", bar.fGetEndCap(), 11}};
  for (const Piece& p : pieces) {
    SCOPED_TRACE(p.what);
    EXPECT_EQ(p.quad->fGetWidth(), 30.0f);
    EXPECT_EQ(p.quad->fGetHeight(), 30.0f);
    EXPECT_EQ(fShownCell(p.quad, 12), p.cell);
    EXPECT_EQ(p.quad->fGetTransform()->pivot.x, 15.0f) << "centred";
  }
  // The track: one cell wide, showing cell 10 at one texture pixel per pixel;
  // with both ends at the origin its length is 0 - 3 x 30.
  MC_QUAD* track = bar.fGetTrack();
  EXPECT_EQ(track->fGetWidth(), 30.0f);
  EXPECT_EQ(track->fGetHeight(), -90.0f);
  EXPECT_NEAR(track->fGetVertex(0)->u, 300.0f / 360.0f, 1e-5f);
  EXPECT_NEAR(track->fGetVertex(1)->u, 330.0f / 360.0f, 1e-5f);
  EXPECT_EQ(track->fGetTransform()->parent, bar.fGetTransform());
  EXPECT_EQ(bar.fGetStartCap()->fGetTransform()->parent, bar.fGetTransform());
  EXPECT_EQ(bar.fGetStartTransform()->parent, bar.fGetTransform());
  EXPECT_EQ(bar.fGetThumb()->fGetTransform(), bar.fGetThumbTransform());
  // Start and end at the same height: the angle of the reversed direction.
  const float angle = std::acos(0.0f) + 3.14f;
  for (MS_TRANSFORM3* t : {bar.fGetStartTransform(), bar.fGetEndTransform(), bar.fGetThumbTransform(),
                           bar.fGetStartCap()->fGetTransform(), bar.fGetEndCap()->fGetTransform()}) {
    EXPECT_FLOAT_EQ(t->rotation.z, angle);
  }
  EXPECT_FLOAT_EQ(track->fGetTransform()->rotation.z, angle - 1.57f);
  for (const MS_HIT_AREA* area : {bar.fGetStartHitArea(), bar.fGetEndHitArea(), bar.fGetThumbHitArea()}) {
    EXPECT_EQ(area->type, HA_CIRCLE);
    EXPECT_EQ(area->width, 15.0f);
  }
  EXPECT_EQ(bar.fGetWidth(), 0.0f);
}

// Each frame: the six pieces, then fifteen debug points (their places and
// colours are checked on a real device in the drawing tests).
TEST(ScrollBar12, DrawsSixPiecesAndFifteenPoints) {
  RecordingRenderer rendering;
  ASSERT_TRUE(rendering.ok);
  MC_GUI_SCROLL_BAR12 bar(3, rendering.renderer->fCreateTexture(360, 30));
  for (int frame = 0; frame < 2; ++frame) {
    const int before = rendering.renderer->fGetSubmissionCount();
    bar.fDraw();
    EXPECT_EQ(rendering.renderer->fGetSubmissionCount() - before, 6 + 15) << "frame " << frame;
    rendering.fDrawn();
  }
}

TEST(ScrollBar12, GivesItsTextureBackOnceWhenDestroyed) {
  ReleaseRecorder recorder;
  MC_TEXTURE strip(nullptr, MS_POINT2I(360, 30));
  fFiredLog().clear();
  { MC_GUI_SCROLL_BAR12 bar(3, &strip); }
  ASSERT_EQ(fFiredLog().size(), 1u);
  EXPECT_EQ(fFiredLog()[0].argument, &strip);
}
