/*
 * Checks a progress bar cut from one strip texture: the left half becomes the background quad and
 * the right half the fill quad. A bar given a texture pointer is built at once. A bar given a file
 * name waits for fAcquireResources and only stores size and percent until then. The tests follow
 * the fill's width and texture coordinates as the percent changes, the corners a renderer
 * receives, which calls redraw the fill, when the filled delegate fires, and how the repository's
 * reference count moves on acquire and release.
 */
#include "engine/gui/MC_GUI_PROGRESS_BAR.h"

#include <gtest/gtest.h>

#include "engine/render/MC_TEXTURE.h"
#include "tests/engine/gui/Gui2TestSupport.h"
#include "tests/engine/gui/GuiTestResources.h"

using namespace MRV;
using namespace gui2test;

TEST(ProgressBar, BuildsACentredBackgroundAndAnEmptyFill) {
  MC_TEXTURE strip(nullptr, MS_POINT2I(200, 20));
  MC_GUI_PROGRESS_BAR bar(4, &strip);
  EXPECT_EQ(bar.fGetKind(), GK_PROGRESS_BAR);
  ASSERT_TRUE(bar.fIsBuilt());
  // A 200 x 20 strip gives a 100 x 20 bar, because each half of the texture is one full-size
  // picture.
  EXPECT_EQ(bar.fGetBarWidth(), 100);
  EXPECT_EQ(bar.fGetBarHeight(), 20);
  MC_QUAD* background = bar.fGetBackground();
  EXPECT_EQ(background->fGetTransform(), bar.fGetTransform());
  EXPECT_EQ(background->fGetWidth(), 100.0f);
  EXPECT_EQ(background->fGetHeight(), 20.0f);
  // The pivot is the centre of the 100 x 20 background, so the bar's position is its middle.
  EXPECT_EQ(bar.fGetTransform()->pivot.x, 50.0f);
  EXPECT_EQ(bar.fGetTransform()->pivot.y, 10.0f);
  EXPECT_FLOAT_EQ(background->fGetVertex(0)->u, 0.0f);
  EXPECT_FLOAT_EQ(background->fGetVertex(1)->u, 0.5f) << "the left half";
  MC_QUAD* fill = bar.fGetFill();
  // The fill has its own transform, parented to the bar's, so it can be placed apart from the
  // centred background.
  EXPECT_NE(fill->fGetTransform(), bar.fGetTransform());
  EXPECT_EQ(fill->fGetTransform()->parent, bar.fGetTransform());
  EXPECT_EQ(fill->fGetWidth(), 0.0f);
  EXPECT_EQ(fill->fGetHeight(), 20.0f);
  EXPECT_FLOAT_EQ(fill->fGetVertex(0)->u, 0.5f) << "the right half";
  // A bar reports no size of its own.
  EXPECT_EQ(bar.fGetWidth(), 0.0f);
  EXPECT_EQ(bar.fGetHeight(), 0.0f);
}

// Drawn through a renderer: the fill's corners in screen space, so the
// anchor on the background's left edge is checked where it shows.
TEST(ProgressBar, FillGrowsFromTheLeftEdgeWithTheFraction) {
  struct Case {
    float percent;
    float fillWidth;
    float rightU;
  };
  // Fill width is the percent of the 100-pixel bar, cut to whole pixels. The right u is 0.5 plus
  // half the fraction, taken from the unrounded percent: 33.3 gives width 33 but u 0.5 + 0.1665 =
  // 0.6665.
  const Case cases[] = {{0, 0, 0.5f}, {50, 50, 0.75f}, {100, 100, 1.0f}, {33.3f, 33, 0.6665f}};
  RecordingRenderer rendering;
  ASSERT_TRUE(rendering.ok);
  MC_TEXTURE* strip = rendering.renderer->fCreateTexture(200, 20);
  MC_GUI_PROGRESS_BAR bar(4, strip);
  // With the pivot at (50, 10), the background spans x 250..350 and y 90..110 on screen.
  bar.fSetPosition(300.0f, 100.0f, 0.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    bar.fSetPercent(c.percent);
    EXPECT_EQ(bar.fGetFill()->fGetWidth(), c.fillWidth);
    bar.fDraw();
    // Vertices 0..3 are the background and 4..7 the fill. In each quad the first vertex is top
    // left, the second top right, and the third lies on the bottom edge.
    const std::vector<MS_VERTEX> drawn = rendering.fDrawn();
    ASSERT_EQ(drawn.size(), 8u) << "background, then fill";
    EXPECT_FLOAT_EQ(drawn[0].x, 250.0f);
    EXPECT_FLOAT_EQ(drawn[1].x, 350.0f);
    EXPECT_FLOAT_EQ(drawn[0].y, 90.0f);
    EXPECT_FLOAT_EQ(drawn[2].y, 110.0f);
    EXPECT_FLOAT_EQ(drawn[4].x, 250.0f) << "the fill starts at the background's left edge";
    EXPECT_FLOAT_EQ(drawn[5].x, 250.0f + c.fillWidth);
    EXPECT_FLOAT_EQ(drawn[4].y, 90.0f);
    EXPECT_FLOAT_EQ(drawn[6].y, 110.0f);
    EXPECT_NEAR(drawn[4].u, 0.5f, 1e-6f);
    EXPECT_NEAR(drawn[5].u, c.rightU, 1e-4f);
    EXPECT_NEAR(drawn[4].v, 0.0f, 1e-6f);
    EXPECT_NEAR(drawn[6].v, 1.0f, 1e-6f);
  }
}

// A bar named by file has nothing to draw until fAcquireResources, so the size and percent set
// before it are only stored.
TEST(ProgressBar, SizeIsKeptBeforeTheBuildAndReplacedByIt) {
  guitest::TextureRepository files({{"bar.png", "TEX 200 20"}});
  MC_GUI_PROGRESS_BAR bar(4, "bar.png");
  EXPECT_FALSE(bar.fIsBuilt());
  bar.fSetSize(300, 40);
  bar.fSetPercent(50);  // nothing to redraw yet
  bar.fDraw();
  EXPECT_EQ(bar.fGetBarWidth(), 300);
  EXPECT_EQ(bar.fGetBackground(), nullptr);

  bar.fAcquireResources();
  ASSERT_TRUE(bar.fIsBuilt());
  EXPECT_EQ(bar.fGetBarWidth(), 100) << "the build takes the texture's size";
  EXPECT_EQ(bar.fGetFill()->fGetWidth(), 0.0f) << "the build does not redraw";

  bar.fSetSize(160, 30);
  EXPECT_EQ(bar.fGetBackground()->fGetWidth(), 160.0f);
  EXPECT_EQ(bar.fGetBackground()->fGetHeight(), 30.0f);
  EXPECT_EQ(bar.fGetTransform()->pivot.x, 80.0f);
  // The 50 percent stored before the build survives it: half of the new 160 width is 80, and the
  // fill's pivot follows the new half-size (80, 15).
  EXPECT_EQ(bar.fGetFill()->fGetWidth(), 80.0f) << "a size change redraws";
  EXPECT_EQ(bar.fGetFill()->fGetHeight(), 30.0f);
  EXPECT_EQ(bar.fGetFill()->fGetTransform()->pivot.x, 80.0f);
  EXPECT_EQ(bar.fGetFill()->fGetTransform()->pivot.y, 15.0f);
}

// fSetValue(100) on an unbuilt bar fires no filled delegate; once the bar is built, the same call
// fires it exactly once, with the bar as argument.
TEST(ProgressBar, FillsOnlyOnceBuilt) {
  MC_GUI_PROGRESS_BAR bar(4, std::string("bar.png"));
  bar.fSetFilledDelegate(fNewRecorder<kFilled>(nullptr));
  fFiredLog().clear();
  bar.fSetValue(100);
  EXPECT_TRUE(fFiredLog().empty()) << "an unbuilt bar does not redraw";
  bar.fAcquireResources();
  bar.fSetValue(100);
  ASSERT_EQ(fFiredLog().size(), 1u);
  EXPECT_EQ(fFiredLog()[0].argument, &bar);
}

// Background and fill share one texture reference. A release gives it back and leaves both quads
// on one other texture, and a second release has nothing left to give.
TEST(ProgressBar, ResourcesCountOneReferenceForBothHalves) {
  guitest::TextureRepository files({{"bar.png", "TEX 200 20"}});
  MC_GUI_PROGRESS_BAR bar(4, "bar.png");
  bar.fAcquireResources();
  EXPECT_EQ(files.fReferences("bar.png"), 1);
  MC_TEXTURE* texture = files.fTexture("bar.png");
  EXPECT_EQ(bar.fGetBackground()->fGetTexture(), texture);
  EXPECT_EQ(bar.fGetFill()->fGetTexture(), texture);

  bar.fReleaseResources();
  EXPECT_EQ(files.fReferences("bar.png"), 0);
  EXPECT_NE(bar.fGetFill()->fGetTexture(), texture);
  EXPECT_EQ(bar.fGetFill()->fGetTexture(), bar.fGetBackground()->fGetTexture());
  bar.fReleaseResources();
  EXPECT_EQ(files.fReferences("bar.png"), 0) << "nothing more to give back";

  bar.fAcquireResources();
  EXPECT_EQ(files.fReferences("bar.png"), 1);
  EXPECT_EQ(bar.fGetFill()->fGetTexture(), files.fTexture("bar.png"));
  bar.fReleaseResources();

  // A bar built from the caller's texture leaves it alone.
  MC_TEXTURE* own = files.fTexture("bar.png");
  // A texture passed in by pointer is never counted in the repository, and acquire and release
  // leave it on the quads.
  MC_GUI_PROGRESS_BAR given(5, own);
  given.fAcquireResources();
  given.fReleaseResources();
  EXPECT_EQ(given.fGetBackground()->fGetTexture(), own);
  EXPECT_EQ(files.fReferences("bar.png"), 0);
}
