/*
 * Checks MC_QUAD against a shared 256x128 texture that has no handle, plus the MS_MESH_DATA and
 * MC_MESH vertex lists. A quad built over a caller's transform writes its hot spot into that
 * transform's pivot and does not own it, while one built from an atlas frame with no transform
 * owns one it makes. The quad tests cover size, texture coordinates, grid and atlas frames, and
 * filter keys. Drawing goes through a recording renderer, whose flushed stream is read back to
 * check vertex positions.
 */
#include "engine/render/MC_QUAD.h"

#include <gtest/gtest.h>

#include "engine/render/MC_RENDERER.h"
#include "tests/support/BatchVertices.h"
#include "tests/support/RecordingDevice.h"
#include "tests/support/RecordingRendererScope.h"

using namespace MRV;

namespace {

// Only the size matters here, and the width differs from the height so u (over 256) and v (over
// 128) use different divisors.
MC_TEXTURE gTexture256x128(nullptr, MS_POINT2I(256, 128));

// The streamed index names the failing vertex, because both vertices 0 and 2 are checked in most
// tests.
void fExpectUv(const MC_QUAD& quad, int i, float u, float v) {
  EXPECT_FLOAT_EQ(quad.fGetVertex(i)->u, u) << "vertex " << i;
  EXPECT_FLOAT_EQ(quad.fGetVertex(i)->v, v) << "vertex " << i;
}

}  // namespace

TEST(Quad, FromATextureTakesItsSizeWhiteVerticesAndTheWholeFrame) {
  MS_TRANSFORM3 transform;
  MC_QUAD quad(&gTexture256x128, &transform);
  EXPECT_FLOAT_EQ(quad.fGetWidth(), 256.0f);
  EXPECT_FLOAT_EQ(quad.fGetHeight(), 128.0f);
  fExpectUv(quad, 0, 0, 0);
  // Vertex 2 is the corner opposite vertex 0, so these two span the whole frame.
  fExpectUv(quad, 2, 1, 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(quad.fGetVertexColor(i), 0xffffffffu);
  EXPECT_EQ(quad.fGetKey().value, MC_QUAD::DEFAULT_KEY);
  EXPECT_EQ(quad.fGetTransform(), &transform);
  // A transform passed in by the caller is borrowed, so the quad must not free it.
  EXPECT_FALSE(quad.fOwnsTransform());
}

TEST(Quad, HotSpotsPutThePivotOnNinePoints) {
  MS_TRANSFORM3 transform;
  MC_QUAD quad(&gTexture256x128, &transform);
  struct Case {
    int code;
    float x, y;
  } cases[] = {{HS_UL, 1, 2},    {HS_MU, 129, 2}, {HS_UR, 257, 2},   {HS_ML, 1, 66},   {HS_MID, 129, 66},
               {HS_MR, 257, 66}, {HS_DL, 1, 130}, {HS_MD, 129, 130}, {HS_DR, 257, 130}};
  for (const Case& c : cases) {
    quad.fSetHotSpot(c.code, 1, 2);
    EXPECT_FLOAT_EQ(transform.pivot.x, c.x) << c.code;
    EXPECT_FLOAT_EQ(transform.pivot.y, c.y) << c.code;
  }
  // Code 9 is none of the nine, so x stays at 257 from the HS_DR case just before.
  quad.fSetHotSpot(9, 50, 50);
  EXPECT_FLOAT_EQ(transform.pivot.x, 257.0f) << "unknown codes leave the pivot";
  // Right and bottom codes measure from the quad's origin, the others use the size.
  quad.fSetCorners(10, 20, 110, 70);
  quad.fSetHotSpot(HS_DR, 0, 0);
  // With corners (10,20)-(110,70), the bottom-right is the far corner itself, giving 110 and 70.
  EXPECT_FLOAT_EQ(transform.pivot.x, 110.0f);
  EXPECT_FLOAT_EQ(transform.pivot.y, 70.0f);
  quad.fSetHotSpot(HS_MID, 0, 0);
  // The middle is half the 100x50 size (50, 25) and is not shifted by the origin (10, 20).
  EXPECT_FLOAT_EQ(transform.pivot.x, 50.0f);
  EXPECT_FLOAT_EQ(transform.pivot.y, 25.0f);
  quad.fAlignHotSpot(HS_DR, 0, 0);
  // Aligning the same corner gives 100, the width, rather than the 110 that fSetHotSpot gives.
  EXPECT_FLOAT_EQ(transform.pivot.x, 100.0f);
}

TEST(Quad, GridFramesPickACellAndMayResize) {
  MS_TRANSFORM3 transform;
  MC_QUAD quad(&gTexture256x128, &transform);
  // With 4 columns and 2 rows, cell 5 is column 1 and row 1, which gives u from 0.25 to 0.5 and v
  // from 0.5 to 1. The true flag resizes the quad to one cell: 256/4 and 128/2 are both 64.
  quad.fSetGridFrame(4, 2, 5, true);
  fExpectUv(quad, 0, 0.25f, 0.5f);
  fExpectUv(quad, 2, 0.5f, 1.0f);
  EXPECT_FLOAT_EQ(quad.fGetWidth(), 64.0f);
  EXPECT_FLOAT_EQ(quad.fGetHeight(), 64.0f);
  // Grids without columns or rows from a data file are one cell, not a crash.
  quad.fSetGridFrame(0, 0, 3, false);
  // As a single column, cell 3 lands on row 3, so v runs from 3 to 4, past the texture, and u
  // covers the whole width.
  fExpectUv(quad, 0, 0.0f, 3.0f);
  fExpectUv(quad, 2, 1.0f, 4.0f);
}

TEST(Quad, RotatedAtlasFramesTurnTheTextureCoordinates) {
  MS_ATLAS_FRAME frame;
  frame.texture = &gTexture256x128;
  frame.width = 20;
  frame.height = 40;
  frame.leftU = 0.5f;
  frame.rightU = 0.75f;
  frame.topV = 0.25f;
  frame.bottomV = 0.5f;
  frame.rotated = true;
  MC_QUAD quad;
  // A null transform makes the quad create one and own it, and success returns 1.
  ASSERT_EQ(quad.fInitFromFrame(&frame, nullptr), 1);
  EXPECT_TRUE(quad.fOwnsTransform());
  // Turning the frame moves each corner on by one: vertex 0 takes (left, bottom), and vertex 1
  // takes (left, top).
  fExpectUv(quad, 0, 0.5f, 0.5f);
  fExpectUv(quad, 1, 0.5f, 0.25f);
  fExpectUv(quad, 2, 0.75f, 0.25f);
  fExpectUv(quad, 3, 0.75f, 0.5f);
  EXPECT_FLOAT_EQ(quad.fGetWidth(), 20.0f);
  // The frame width is measured in texture units, 0.75 - 0.5 = 0.25, while fGetWidth keeps the
  // frame's 20 pixels.
  EXPECT_FLOAT_EQ(quad.fGetFrameWidth(), 0.25f);
  // A copy is sized from the frame in pixels, exchanged for the turn, and owns its own transform.
  MC_QUAD copy(quad);
  // The width comes from the v span, 0.25 × 128 = 32, and the height from the u span, 0.25 × 256 =
  // 64.
  EXPECT_FLOAT_EQ(copy.fGetWidth(), 32.0f);
  EXPECT_FLOAT_EQ(copy.fGetHeight(), 64.0f);
  EXPECT_TRUE(copy.fOwnsTransform());
  EXPECT_NE(copy.fGetTransform(), quad.fGetTransform());
  // A null frame and a default-built frame are both rejected with -1.
  EXPECT_EQ(quad.fInitFromFrame(nullptr, nullptr), -1);
  MS_ATLAS_FRAME empty;
  EXPECT_EQ(quad.fInitFromFrame(&empty, nullptr), -1);
}

TEST(Quad, EmptyQuadIsInvisibleAndSafe) {
  MC_QUAD quad;
  // With no texture, the vertex colour is 0, unlike the white of a textured quad.
  EXPECT_EQ(quad.fGetVertexColor(0), 0u);
  EXPECT_FLOAT_EQ(quad.fGetWidth(), 0.0f);
  EXPECT_EQ(quad.fGetTransform(), nullptr);
  // With no transform or texture, setting a hot spot and drawing must not crash.
  quad.fSetHotSpot(HS_MID, 0, 0);
  quad.fDrawRegion(1, 2, 0, 0, 1, 1, 5, 5);
  quad.fDrawAt(1, 2, 0, 1, 1);
  // Only indices 0 to 3 return a vertex, and anything outside gives null.
  EXPECT_EQ(quad.fGetVertex(4), nullptr);
  EXPECT_EQ(quad.fGetVertex(-1), nullptr);
  EXPECT_NE(quad.fGetVertex(3), nullptr);
  EXPECT_EQ(quad.fSetTexture(nullptr), 1);
  EXPECT_FALSE(quad.fGetKey().fHas(MS_RENDER_STATE::TEXTURED));
  quad.fSetUvFromSize();  // no texture: nothing to measure against
  fExpectUv(quad, 2, 0, 0);
}

TEST(Quad, TextureCoordinateHelpers) {
  MS_TRANSFORM3 transform;
  MC_QUAD quad(&gTexture256x128, &transform);
  // On 256x128, a 64x64 size maps to u 64/256 = 0.25 and v 64/128 = 0.5.
  quad.fSetSize(64, 64);
  quad.fSetUvFromSize();
  fExpectUv(quad, 2, 0.25f, 0.5f);
  // The pixels are divided by the texture size: u = 128/256 = 0.5, v = 32/128 = 0.25, and the far
  // edge is 256/256 and 64/128.
  quad.fSetUvPixels(128, 32, 256, 64);
  fExpectUv(quad, 0, 0.5f, 0.25f);
  fExpectUv(quad, 2, 1.0f, 0.5f);
  quad.fSetUv(0, 0, 1, 1);
  // Even an inset of 0 pulls each edge in by 0.01.
  quad.fInsetUv(0);
  fExpectUv(quad, 0, 0.01f, 0.01f);
  fExpectUv(quad, 2, 0.99f, 0.99f);
  quad.fSetFrameRect(0, 0, 0.5f, 0.5f);
  quad.fFitUvToFrame();
  fExpectUv(quad, 2, 0.5f * 64 / 128, 0.5f * 64 / 64);
  quad.fSetAddressing(3);
  quad.fSetFilter(1);
  EXPECT_EQ(quad.fGetKey().fGetAddressing(), 3);
  EXPECT_EQ(quad.fGetKey().fGetFilter(), 1);
  transform.fSetScale(2, 2, 1);
  // A scale of 2 makes fChooseFilter pick 3, replacing the 1 set above, and a scale of 1 picks 0.
  quad.fChooseFilter();
  EXPECT_EQ(quad.fGetKey().fGetFilter(), 3);
  transform.fSetScale(1, 1, 1);
  quad.fChooseFilter();
  EXPECT_EQ(quad.fGetKey().fGetFilter(), 0);
}

TEST(Quad, DrawWorldFollowsTheParentChainAndDrawDoesNot) {
  RecordingRendererScope scope;
  MC_RENDERER& renderer = *scope.renderer;
  ASSERT_TRUE(scope.fCreateDevice());
  RecordingDevice* device = RecordingDevice::gLast;
  MC_TEXTURE* texture = renderer.fCreateTexture(8, 8);
  MS_TRANSFORM3 parent, child;
  parent.fSetPosition(100, 0, 0);
  child.parent = &parent;
  child.fSetPosition(10, 20, 0);
  MC_QUAD quad(texture, &child);
  // fDraw uses only the child's local position, so vertex 0 is at x 10.
  quad.fDraw();
  // fDrawWorld adds the parent's 100, and its vertices follow the first quad's four, starting at
  // index 4.
  quad.fDrawWorld();
  renderer.fFlush();
  // Both draws reach the device in one flush, so one stream holds eight vertices.
  std::vector<MS_VERTEX> v = rendertest::fBatchVertices(device->mStream);
  EXPECT_FLOAT_EQ(v[0].x, 10.0f);
  EXPECT_FLOAT_EQ(v[4].x, 110.0f);
  EXPECT_FLOAT_EQ(v[4].y, 20.0f);

  // A temporary placement is undone afterwards.
  child.fSetRotationZ(0.5f);
  quad.fDrawAt(300, 400, 1.0f, 2.0f, 0.0f);
  // The child's position, rotation and scale all read as before the call.
  EXPECT_FLOAT_EQ(child.position.x, 10.0f);
  EXPECT_FLOAT_EQ(child.rotation.z, 0.5f);
  EXPECT_FLOAT_EQ(child.scale.y, 1.0f);
  renderer.fFlush();
  v = rendertest::fBatchVertices(device->mStream);
  // The second flush holds only this draw, so vertex 0 sits at the placement's x of 300.
  EXPECT_FLOAT_EQ(v[0].x, 300.0f);
}

TEST(MeshData, VertexListOperations) {
  MS_MESH_DATA mesh;
  EXPECT_TRUE(mesh.fIsEmpty());
  // New vertices start white.
  mesh.fAllocate(3);
  EXPECT_EQ(mesh.fGetColor(), 0xffffffffu);
  for (int i = 0; i < 3; ++i) mesh.fGetVertex(i)->fSetPosition(static_cast<float>(i), 1, 0);
  mesh.fTranslate(1, 1, 0);
  EXPECT_FLOAT_EQ(mesh.fGetVertex(2)->x, 3.0f);
  // The numbers fit a centre (1,2,0) with factors (2,3,1): 1+(3-1)·2 = 5, and 2+(2-2)·3 = 2.
  mesh.fScale(1, 2, 0, 2, 3, 1);
  EXPECT_FLOAT_EQ(mesh.fGetVertex(2)->x, 5.0f);
  EXPECT_FLOAT_EQ(mesh.fGetVertex(2)->y, 2.0f);
  mesh.fGetVertex(0)->fSetPosition(1, 0, 0);
  mesh.fRotate(0, 0, 1.5707964f);
  EXPECT_NEAR(mesh.fGetVertex(0)->x, 0.0f, 1e-6f);
  EXPECT_NEAR(mesh.fGetVertex(0)->y, 1.0f, 1e-6f);
  mesh.fGetVertex(0)->fSetUv(1, 0);
  // A quarter turn of uv (1,0) about (0,0) gives (0,1).
  mesh.fRotateUV(1.5707964f, 0, 0);
  EXPECT_NEAR(mesh.fGetVertex(0)->u, 0.0f, 1e-6f);
  EXPECT_NEAR(mesh.fGetVertex(0)->v, 1.0f, 1e-6f);
  // v moves from 1 by 0.25 to 1.25.
  mesh.fMoveUV(0.5f, 0.25f);
  EXPECT_NEAR(mesh.fGetVertex(0)->v, 1.25f, 1e-6f);
  // Closing the strip copies vertex 0 onto the last vertex.
  mesh.fCloseStrip();
  EXPECT_FLOAT_EQ(mesh.fGetVertex(2)->x, mesh.fGetVertex(0)->x);
  MS_MESH_DATA copy;
  copy.fCopyFrom(mesh);
  // Releasing the original after the copy shows that the copy does not share its vertex array.
  mesh.fRelease();
  EXPECT_TRUE(mesh.fIsEmpty());
  EXPECT_NEAR(copy.fGetVertex(0)->v, 1.25f, 1e-6f) << "the deep copy keeps its own vertices";
}

// A quarter turn about each axis, applied z first, then x, then y.
TEST(MeshData, RotationTurnsEachAxisPlane) {
  // This is the float nearest a quarter turn, so results are compared to within 1e-6.
  const float quarter = 1.5707964f;
  struct Case {
    float ax, ay, az;
    float x, y, z;     // start
    float ex, ey, ez;  // expected
  } cases[] = {
      {0, 0, quarter, 1, 0, 0, 0, 1, 0}, {quarter, 0, 0, 0, 0, 1, 0, 1, 0},
      {0, quarter, 0, 1, 0, 0, 0, 0, 1}, {quarter, 0, quarter, 1, 0, 0, 0, 0, -1},
      {0, 0, 0, 2, 3, 4, 2, 3, 4},
  };
  for (const Case& c : cases) {
    MS_MESH_DATA mesh;
    mesh.fAllocate(1);
    mesh.fGetVertex(0)->fSetPosition(c.x, c.y, c.z);
    mesh.fRotate(c.ax, c.ay, c.az);
    SCOPED_TRACE(testing::Message() << c.ax << " " << c.ay << " " << c.az);
    EXPECT_NEAR(mesh.fGetVertex(0)->x, c.ex, 1e-6f);
    EXPECT_NEAR(mesh.fGetVertex(0)->y, c.ey, 1e-6f);
    EXPECT_NEAR(mesh.fGetVertex(0)->z, c.ez, 1e-6f);
  }
}

TEST(MeshData, AllocatingOverAWrappedArrayLeavesItAlone) {
  MS_VERTEX outside[2];
  outside[0].fSetColor(0xff123456u);
  // The mesh wraps two vertices owned by the caller's array.
  MC_MESH mesh(outside, 2, nullptr, nullptr, nullptr, 0);
  EXPECT_EQ(mesh.fSetTexture(nullptr), 1);
  mesh.fAllocate(4);  // must not free the caller's array
  EXPECT_EQ(outside[0].fGetColor(), 0xff123456u);
  // Allocating gives the mesh four vertices of its own, and the caller's array keeps its colour.
  EXPECT_EQ(mesh.fGetVertexCount(), 4);
  MC_MESH empty;
  // A mesh with no vertices rejects the texture with -1, where the wrapped one returned 1.
  EXPECT_EQ(empty.fSetTexture(nullptr), -1);
}
