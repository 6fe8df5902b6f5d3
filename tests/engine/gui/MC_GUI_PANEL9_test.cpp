/*
 * Tests MC_GUI_PANEL9, a panel drawn with nine quads: four corners, four edges and a centre, all
 * parented to the panel's transform. Each test gets a texture repository in which c.tex is 16 by
 * 16 and e.tex is 8 by 8, and kNames gives the corners c.tex and the rest e.tex. Layout happens
 * when fAcquireResources builds the pieces or when the size changes after that. Sizes are never
 * allowed below two corners. The tests also cover tiling coordinates, dragging, texture reference
 * counts across release and acquire, and the id-only and texture constructors.
 */
#include "engine/gui/MC_GUI_PANEL9.h"

#include <gtest/gtest.h>

#include "engine/gui/MR_GUI_RESOURCES.h"
#include "engine/render/MC_QUAD.h"
#include "tests/engine/gui/GuiTestResources.h"
#include "tests/engine/gui/GuiTestSupport.h"

using namespace MRV;

namespace {

using P9 = MC_GUI_PANEL9;

struct Rect {
  float left, top, width, height;
};

// Where a piece lands on the screen: its world position minus its pivot.
Rect fPlaced(const MC_QUAD* piece) {
  MS_TRANSFORM3 world = piece->fGetTransform()->fGetWorld();
  return {world.position.x - world.pivot.x, world.position.y - world.pivot.y, piece->fGetWidth(),
          piece->fGetHeight()};
}

void fExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_FLOAT_EQ(actual.left, expected.left);
  EXPECT_FLOAT_EQ(actual.top, expected.top);
  EXPECT_FLOAT_EQ(actual.width, expected.width);
  EXPECT_FLOAT_EQ(actual.height, expected.height);
}

// Corners of 16 by 16, edges and centre of 8 by 8.
const P9::MT_NAMES kNames = {"c.tex", "e.tex", "c.tex", "e.tex", "e.tex", "e.tex", "c.tex", "e.tex", "c.tex"};

class Panel9Test : public ::testing::Test {
 protected:
  guitest::InputDriver driver;
  // The repository counts references per texture name, which the tests read back after each
  // acquire and release.
  guitest::TextureRepository repository{{{"c.tex", "TEX 16 16"}, {"e.tex", "TEX 8 8"}}};
};

TEST_F(Panel9Test, PiecesSurroundTheCentreAndTileTheirTextures) {
  P9 panel(1, kNames);
  EXPECT_EQ(panel.fGetKind(), GK_PANEL9);
  EXPECT_FALSE(panel.fIsMovable());
  // A 100 by 60 panel centred on its position spans -50..50 and -30..30. Corners are 16 by 16 at
  // the outer ends. The edges span 100 - 32 = 68 between the corners and are 8 thick, hugging each
  // corner's inner side: the top edge's top is -30 + 16 - 8 = -22.
  panel.fSetSize(100, 60);
  panel.fAcquireResources();
  ASSERT_TRUE(panel.fIsBuilt());
  // The minimum size is two corners, 16 + 16 = 32, in each direction.
  EXPECT_EQ(panel.fGetMinimumWidth(), 32);
  EXPECT_EQ(panel.fGetMinimumHeight(), 32);
  EXPECT_FLOAT_EQ(panel.fGetWidth(), 100.0f);
  EXPECT_FLOAT_EQ(panel.fGetHeight(), 60.0f);
  panel.fSetPosition(300, 200);
  struct Expected {
    int piece;
    Rect rect;  // relative to the panel's position
    float uRight, vBottom;
    int addressing;
  };
  // The right and bottom texture coordinates count tiles of the 8 by 8 edge texture: 68 / 8 = 8.5
  // across and 28 / 8 = 3.5 down. Corners draw their texture once.
  const Expected expected[] = {
      {P9::P_TOP_LEFT, {-50, -30, 16, 16}, 1, 1, 0},     {P9::P_TOP, {-34, -22, 68, 8}, 8.5f, 1, 1},
      {P9::P_TOP_RIGHT, {34, -30, 16, 16}, 1, 1, 0},     {P9::P_LEFT, {-42, -14, 8, 28}, 1, 3.5f, 2},
      {P9::P_CENTRE, {-34, -14, 68, 28}, 8.5f, 3.5f, 3}, {P9::P_RIGHT, {34, -14, 8, 28}, 1, 3.5f, 2},
      {P9::P_BOTTOM_LEFT, {-50, 14, 16, 16}, 1, 1, 0},   {P9::P_BOTTOM, {-34, 14, 68, 8}, 8.5f, 1, 1},
      {P9::P_BOTTOM_RIGHT, {34, 14, 16, 16}, 1, 1, 0},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.piece);
    const MC_QUAD* piece = panel.fGetPiece(e.piece);
    ASSERT_NE(piece, nullptr);
    fExpectRect(fPlaced(piece), {300 + e.rect.left, 200 + e.rect.top, e.rect.width, e.rect.height});
    EXPECT_FLOAT_EQ(piece->fGetVertex(2)->u, e.uRight);
    EXPECT_FLOAT_EQ(piece->fGetVertex(2)->v, e.vBottom);
    EXPECT_EQ(piece->fGetKey().fGetAddressing(), e.addressing);
    EXPECT_EQ(piece->fGetTransform()->parent, panel.fGetTransform());
  }
  // Four corners hold c.tex, and four edges plus the centre hold e.tex.
  EXPECT_EQ(repository.fReferences("c.tex"), 4);
  EXPECT_EQ(repository.fReferences("e.tex"), 5);
}

TEST_F(Panel9Test, SizesAreNeverBelowTheCorners) {
  struct SizeCase {
    const char* what;
    int beforeW, beforeH;  // set before the build (0: none)
    int afterW, afterH;    // set after it (-1: none)
    float width, height, centreW, centreH;
  };
  // A before-size of 0 means fSetSize is not called before the build, and an after-size of -1
  // means it is not called after. The centre is the size minus 32: for example 200 by 100 gives
  // 168 by 68, 10 by 50 is raised to 32 by 50 giving 0 by 18, and 41 by 33 gives 9 by 1.
  const SizeCase cases[] = {
      {"no size takes the minimum", 0, 0, -1, -1, 32, 32, 0, 0},
      {"a size before the build is kept", 200, 100, -1, -1, 200, 100, 168, 68},
      {"a size below the corners before the build is raised", 10, 50, -1, -1, 32, 50, 0, 18},
      {"a small size after the build gives an empty centre", 100, 60, 10, 10, 32, 32, 0, 0},
      {"resizing after the build lays out again", 0, 0, 41, 33, 41, 33, 9, 1},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.what);
    P9 panel(1, kNames);
    if (c.beforeW) panel.fSetSize(c.beforeW, c.beforeH);
    panel.fAcquireResources();
    if (c.afterW >= 0) panel.fSetSize(c.afterW, c.afterH);
    EXPECT_FLOAT_EQ(panel.fGetWidth(), c.width);
    EXPECT_FLOAT_EQ(panel.fGetHeight(), c.height);
    EXPECT_FLOAT_EQ(panel.fGetPiece(P9::P_CENTRE)->fGetWidth(), c.centreW);
    EXPECT_FLOAT_EQ(panel.fGetPiece(P9::P_CENTRE)->fGetHeight(), c.centreH);
    EXPECT_FLOAT_EQ(panel.fGetHitArea()->width, c.width);
    EXPECT_FLOAT_EQ(panel.fGetHitArea()->height, c.height);
    // The outer corners always enclose exactly the panel's size.
    Rect tl = fPlaced(panel.fGetPiece(P9::P_TOP_LEFT));
    Rect br = fPlaced(panel.fGetPiece(P9::P_BOTTOM_RIGHT));
    EXPECT_FLOAT_EQ(br.left + br.width - tl.left, c.width);
    EXPECT_FLOAT_EQ(br.top + br.height - tl.top, c.height);
    // And the hit area covers them, edges outside.
    EXPECT_TRUE(panel.fGetHitArea()->fIsInside(tl.left + 0.5f, tl.top + 0.5f));
    EXPECT_TRUE(panel.fGetHitArea()->fIsInside(br.left + br.width - 0.5f, br.top + br.height - 0.5f));
    EXPECT_FALSE(panel.fGetHitArea()->fIsInside(tl.left - 0.5f, tl.top + 0.5f));
    EXPECT_FALSE(panel.fGetHitArea()->fIsInside(br.left + br.width + 0.5f, br.top + 1));
  }
}

// The panel spans x 250..350 and y 170..230. The first move over its centre gives the hover needed
// before the press can start a drag.
TEST_F(Panel9Test, DraggingMovesEveryPieceAndTheHitArea) {
  P9 panel(1, kNames);
  panel.fSetSize(100, 60);
  panel.fAcquireResources();
  panel.fSetMovable(true);
  panel.fSetPosition(300, 200);
  driver.fMoveTo(300, 200);
  ASSERT_NE(panel.fDispatchPointerMove(), nullptr);
  driver.fPress();
  ASSERT_NE(panel.fDispatchPointerDown(), nullptr);
  driver.fMoveTo(400, 250);
  MS_GUI_EVENT* record = panel.fDispatchPointerMove();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->type, GE_GRAB);
  for (int i = 0; i < P9::PIECE_COUNT; ++i) {
    SCOPED_TRACE(i);
    // Every piece is positioned at the panel's origin and offset only by its own pivot, so all
    // nine world positions equal the panel's new place.
    MS_TRANSFORM3 world = panel.fGetPiece(i)->fGetTransform()->fGetWorld();
    EXPECT_FLOAT_EQ(world.position.x, 400.0f);
    EXPECT_FLOAT_EQ(world.position.y, 250.0f);
  }
  // At 400, 250 the hit area spans x 350..450 and y 220..280, so 449, 279 is inside and 349, 200
  // is outside.
  EXPECT_TRUE(panel.fGetHitArea()->fIsInside(449, 279));
  EXPECT_FALSE(panel.fGetHitArea()->fIsInside(349, 200));
  // That jump left the area the panel had before it; the next move re-enters.
  EXPECT_FALSE(panel.fIsHovered());
  driver.fMoveTo(401, 251);
  panel.fDispatchPointerMove();
  driver.fRelease();
  ASSERT_NE(panel.fDispatchPointerUp(), nullptr);
  EXPECT_EQ(panel.fGetEventType(), GE_UP);
}

// Before fAcquireResources the named panel has no pieces and reports nothing, even at a pointer
// position that would otherwise hover.
TEST_F(Panel9Test, BeforeTheBuildItIgnoresThePointer) {
  P9 panel(1, kNames);
  driver.fMoveTo(0, 0);
  EXPECT_EQ(panel.fDispatchPointerMove(), nullptr);
  EXPECT_EQ(panel.fGetPiece(P9::P_CENTRE), nullptr);
}

// Release drops every reference to 0 and unbinds every piece. A second acquire rebinds the
// textures to the same quad objects instead of making new ones.
TEST_F(Panel9Test, ReleaseGivesEveryTextureBackAndAcquireRebindsWithoutRebuilding) {
  P9 panel(1, kNames);
  panel.fAcquireResources();
  MC_QUAD* centre = panel.fGetPiece(P9::P_CENTRE);
  panel.fReleaseResources();
  EXPECT_EQ(repository.fReferences("c.tex"), 0);
  EXPECT_EQ(repository.fReferences("e.tex"), 0);
  for (int i = 0; i < P9::PIECE_COUNT; ++i) EXPECT_EQ(panel.fGetPiece(i)->fGetTexture(), nullptr);
  panel.fAcquireResources();
  EXPECT_EQ(panel.fGetPiece(P9::P_CENTRE), centre);
  EXPECT_EQ(repository.fReferences("c.tex"), 4);
  EXPECT_EQ(panel.fGetPiece(P9::P_TOP_LEFT)->fGetTexture(), repository.fTexture("c.tex"));
}

// The id-only panel has pieces at once but counts as unbuilt until the first acquisition. With
// empty names the pieces get fGuiDefaultTexture() and the repository sees no references.
TEST_F(Panel9Test, TheIdOnlyPanelIsBuiltAgainFromItsNamesAtTheFirstAcquisition) {
  P9 panel(1);
  EXPECT_FALSE(panel.fIsBuilt());
  ASSERT_NE(panel.fGetPiece(P9::P_CENTRE), nullptr);
  panel.fAcquireResources();
  EXPECT_TRUE(panel.fIsBuilt());
  // Empty names: the renderer's default texture (none here), no references.
  EXPECT_EQ(panel.fGetPiece(P9::P_CENTRE)->fGetTexture(), fGuiDefaultTexture());
  EXPECT_EQ(repository.fReferences("c.tex"), 0);
}

// Textures passed in directly build the panel at construction, sized to two corners: 2 × 10 = 20
// wide and 2 × 12 = 24 high. After release and acquire the pieces get back those same texture
// objects.
TEST_F(Panel9Test, APanelMadeFromTexturesIsBuiltAtOnceAndKeepsThem) {
  MC_TEXTURE corner(nullptr, MS_POINT2I(10, 12));
  MC_TEXTURE edge(nullptr, MS_POINT2I(4, 4));
  P9 panel(1, P9::MT_TEXTURES{&corner, &edge, &corner, &edge, &edge, &edge, &corner, &edge, &corner});
  EXPECT_TRUE(panel.fIsBuilt());
  EXPECT_FLOAT_EQ(panel.fGetWidth(), 20.0f);
  EXPECT_FLOAT_EQ(panel.fGetHeight(), 24.0f);
  panel.fReleaseResources();
  panel.fAcquireResources();
  EXPECT_EQ(panel.fGetPiece(P9::P_BOTTOM_RIGHT)->fGetTexture(), &corner);
}

}  // namespace
