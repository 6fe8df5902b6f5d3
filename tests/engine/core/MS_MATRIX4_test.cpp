/*
 * Exercises MS_MATRIX4 and the MR_MATRIX_BUILDERS helpers by pushing points through
 * fTransformPoint and comparing the cells. The tests pin the conventions that callers rely on. The
 * sixteen floats are stored row after row. Points are row vectors, so translation sits in the
 * fourth row. In a product the right operand acts first, and in-place steps join what the matrix
 * already held in the same way. Numbered gives all sixteen cells distinct values, so any swapped
 * index shows up.
 */
#include "engine/core/MS_MATRIX4.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/MR_CONSTANTS.h"
#include "engine/core/MR_MATRIX_BUILDERS.h"
#include "engine/core/MS_TRANSFORM3.h"
#include "support/CoreExpect.h"

namespace MRV {
namespace {

// Streams the row and column into each failure, so a mismatch names its cell; callers widen the
// tolerance for large coordinates.
void ExpectNear(const MS_MATRIX4& a, const MS_MATRIX4& b, float tolerance = 1e-5f) {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(a(r, c), b(r, c), tolerance) << r << "," << c;
  }
}

// Takes the point by value because fTransformPoint rewrites its argument in place; the moved copy
// is returned.
MS_VECTOR3 Apply(const MS_MATRIX4& m, MS_VECTOR3 p) {
  m.fTransformPoint(p);
  return p;
}

// A matrix with sixteen distinct values, row r column c holding 10r + c.
MS_MATRIX4 Numbered() {
  MS_MATRIX4 m;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) m(r, c) = static_cast<float>(10 * r + c);
  }
  return m;
}

TEST(MS_MATRIX4, LayoutIsSixteenFloatsRowByRow) {
  static_assert(sizeof(MS_MATRIX4) == 16 * sizeof(float));
  MS_MATRIX4 m = Numbered();
  // Index 4*r + c holds cell (r, c): f[4] is row 1 column 0 (value 10), and f[14] is row 3 column
  // 2 (value 32).
  const float* f = static_cast<const float*>(m);
  EXPECT_EQ(f[1], 1.0f);
  EXPECT_EQ(f[4], 10.0f);
  EXPECT_EQ(f[14], 32.0f);
  MS_MATRIX4 t;
  t.fSetTranslation(MS_VECTOR3(7.0f, 8.0f, 9.0f));
  // Index 12 is cell (3, 0), so the translation is stored in the fourth row.
  EXPECT_EQ(static_cast<const float*>(t)[12], 7.0f);
}

TEST(MS_MATRIX4, SixteenValueConstructorFillsColumnByColumn) {
  // The arguments fill column 0 first (0, 10, 20, 30 are rows 0 to 3), then column 1, and so on.
  MS_MATRIX4 m(0, 10, 20, 30, 1, 11, 21, 31, 2, 12, 22, 32, 3, 13, 23, 33);
  EXPECT_EQ(m, Numbered());
}

TEST(MS_MATRIX4, ElementWiseOperationsAndTranspose) {
  MS_MATRIX4 n = Numbered();
  MS_MATRIX4 sum = n + n;
  EXPECT_EQ(sum(2, 3), 46.0f);
  EXPECT_EQ(sum - n, n);
  EXPECT_EQ(n * 3.0f, n + n + n);
  MS_MATRIX4 t = n.fGetTransposed();
  EXPECT_EQ(t(1, 3), 31.0f);
  EXPECT_EQ(t(3, 1), 13.0f);
  EXPECT_EQ(t.fGetTransposed(), n);
  t.fSetIdentity();
  EXPECT_EQ(t, MS_MATRIX4());
}

TEST(MS_MATRIX4, ProductAppliesTheRightOperandFirst) {
  MS_MATRIX4 n = Numbered();
  EXPECT_EQ(MS_MATRIX4() * n, n);
  EXPECT_EQ(n * MS_MATRIX4(), n);

  MS_MATRIX4 scale;
  scale.fSetScaling(MS_VECTOR3(2.0f, 2.0f, 2.0f));
  MS_MATRIX4 move;
  move.fSetTranslation(MS_VECTOR3(1.0f, 0.0f, 0.0f));
  // scale * move: move first, then scale.
  ExpectNear(Apply(scale * move, MS_VECTOR3()), MS_VECTOR3(2.0f, 0.0f, 0.0f));
  // Reversed, the origin is scaled first and stays at the origin, then moves to x 1.
  ExpectNear(Apply(move * scale, MS_VECTOR3()), MS_VECTOR3(1.0f, 0.0f, 0.0f));
  MS_MATRIX4 a = scale;
  a *= move;
  EXPECT_EQ(a, scale * move);
  // The helper that names its first operand as the first step.
  EXPECT_EQ(fMatrixMultiply(move, scale), scale * move);

  // R(r, c) = sum over k of B(r, k) * A(k, c), element by element.
  MS_MATRIX4 b = n.fGetTransposed() + MS_MATRIX4();
  // Adding the identity keeps b from being a plain transpose of n, so swapping the operands would
  // change r(1, 2).
  MS_MATRIX4 r = n * b;
  float expected = 0.0f;
  for (int k = 0; k < 4; ++k) expected += b(1, k) * n(k, 2);
  EXPECT_EQ(r(1, 2), expected);
}

TEST(MS_MATRIX4, InPlaceStepsActBeforeWhatTheMatrixHeld) {
  MS_MATRIX4 m;
  m.fSetScaling(MS_VECTOR3(2.0f, 2.0f, 2.0f));
  m.fTranslate(1.0f, 0.0f, 0.0f);
  // The origin moves to x 1 first and is then doubled; joined the other way round it would stay at
  // 1.
  ExpectNear(Apply(m, MS_VECTOR3()), MS_VECTOR3(2.0f, 0.0f, 0.0f));

  MS_MATRIX4 axes;
  axes.fTranslateX(1.0f);
  axes.fTranslateY(2.0f);
  axes.fTranslateZ(3.0f);
  axes.fScaleX(2.0f);
  axes.fScaleY(3.0f);
  axes.fScaleZ(4.0f);
  // The later scale calls act before the earlier translations, so each axis is scaled and then
  // moved: 1*2+1 = 3, 1*3+2 = 5, 1*4+3 = 7.
  ExpectNear(Apply(axes, MS_VECTOR3(1.0f, 1.0f, 1.0f)), MS_VECTOR3(3.0f, 5.0f, 7.0f));
}

TEST(MS_MATRIX4, RotationsTurnThePositiveAxes) {
  struct Case {
    void (MS_MATRIX4::*builder)(float);
    MS_VECTOR3 from, to;
  };
  const Case cases[] = {
      {&MS_MATRIX4::fSetRotationZ, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
      {&MS_MATRIX4::fSetRotationX, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
      {&MS_MATRIX4::fSetRotationY, {0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    // Starting from Numbered rather than the identity shows that each builder rewrites every cell,
    // the fourth row included.
    MS_MATRIX4 m = Numbered();
    (m.*c.builder)(HALF_PI);
    ExpectNear(Apply(m, c.from), c.to);
    EXPECT_EQ(m(3, 3), 1.0f);
    EXPECT_EQ(m(3, 0), 0.0f);
  }
  MS_MATRIX4 z;
  z.fSetRotationZ(0.3f);
  EXPECT_FLOAT_EQ(z(0, 1), std::sin(0.3f));
  EXPECT_FLOAT_EQ(z(1, 0), -std::sin(0.3f));
}

TEST(MS_MATRIX4, AxisRotationNormalisesTheCallersAxis) {
  MS_VECTOR3 axis(0.0f, 0.0f, 5.0f);
  MS_MATRIX4 m;
  // The axis is normalised in place through the reference, so the caller's (0, 0, 5) becomes (0,
  // 0, 1).
  m.fSetRotationAxis(0.7f, axis);
  EXPECT_EQ(axis, MS_VECTOR3(0.0f, 0.0f, 1.0f));
  MS_MATRIX4 z;
  z.fSetRotationZ(0.7f);
  ExpectNear(m, z);

  MS_VECTOR3 diagonal(1.0f, 1.0f, 1.0f);
  m.fSetRotationAxis(2.0f * PI / 3.0f, diagonal);
  ExpectNear(Apply(m, MS_VECTOR3(1.0f, 0.0f, 0.0f)), MS_VECTOR3(0.0f, 1.0f, 0.0f));
}

TEST(MS_MATRIX4, RotateSkipsZeroAnglesAndTurnsZFirst) {
  MS_MATRIX4 m;
  m.fRotate(HALF_PI, 0.0f, HALF_PI);
  // z first: (1,0,0) -> (0,1,0); then x: (0,1,0) -> (0,0,1).
  ExpectNear(Apply(m, MS_VECTOR3(1.0f, 0.0f, 0.0f)), MS_VECTOR3(0.0f, 0.0f, 1.0f));
  MS_MATRIX4 none = Numbered();
  none.fRotate(0.0f, 0.0f, 0.0f);
  EXPECT_EQ(none, Numbered());
}

TEST(MS_MATRIX4, ApplyTransformShiftsByPivotScalesRotatesAndMoves) {
  MS_TRANSFORM3 t;
  t.fSetPivot(10.0f, 5.0f, 99.0f);  // pivot z is not used
  t.fSetScale(2.0f, 3.0f, 1.0f);
  t.fSetRotationZ(HALF_PI);
  t.fSetPosition(100.0f, 200.0f, 1.0f);
  MS_MATRIX4 m;
  m.fApplyTransform(t);
  // (12, 5) - pivot = (2, 0); scaled (4, 0); turned (0, 4); moved (100, 204).
  ExpectNear(Apply(m, MS_VECTOR3(12.0f, 5.0f, 0.0f)), MS_VECTOR3(100.0f, 204.0f, 1.0f));
  // The pivot lands on the position.
  ExpectNear(Apply(m, MS_VECTOR3(10.0f, 5.0f, 0.0f)), MS_VECTOR3(100.0f, 200.0f, 1.0f));
}

TEST(MS_MATRIX4, NormalAndColumnTransforms) {
  MS_MATRIX4 m;
  m.fSetRotationZ(HALF_PI);
  // A translation x of 50 would shift a point, but the normal comes out as the bare quarter turn.
  m.m[3][0] = 50.0f;
  MS_VECTOR3 n(1.0f, 0.0f, 0.0f);
  m.fTransformNormal(n);
  ExpectNear(n, MS_VECTOR3(0.0f, 1.0f, 0.0f));
  // Column convention: the transpose of the turn, plus the fourth column.
  MS_MATRIX4 c = Numbered();
  // For x, row 0 (0, 1, 2) dotted with (1, 2, 3) gives 8, and adding cell (0, 3), which is 3,
  // gives 11.
  ExpectNear(c.fTransformColumn(MS_VECTOR3(1.0f, 2.0f, 3.0f)),
             MS_VECTOR3(0 + 2 + 6 + 3, 10 + 22 + 36 + 13, 20 + 42 + 66 + 23));
}

TEST(MR_MATRIX_BUILDERS, YawPitchRollOfPiAndPiFlipsYAndZ) {
  MS_MATRIX4 m = fMatrixRotationYawPitchRoll(PI, 0.0f, PI);
  // A half turn about z negates x and y, and one about y negates x and z, so only y and z end up
  // flipped.
  ExpectNear(Apply(m, MS_VECTOR3(3.0f, 4.0f, 5.0f)), MS_VECTOR3(3.0f, -4.0f, -5.0f), 1e-5f);
  // Roll first, then pitch, then yaw.
  MS_MATRIX4 order = fMatrixRotationYawPitchRoll(HALF_PI, HALF_PI, 0.0f);
  // pitch takes +y to +z, yaw takes +z to +x.
  ExpectNear(Apply(order, MS_VECTOR3(0.0f, 1.0f, 0.0f)), MS_VECTOR3(1.0f, 0.0f, 0.0f));
}

TEST(MR_MATRIX_BUILDERS, LookAtPutsTheTargetOnThePositiveZAxis) {
  MS_VECTOR3 eye(512.5f, -384.5f, -928.27f);
  // The eye is 928.27 behind the target along z, so the target lands straight ahead at that depth.
  MS_MATRIX4 view = fMatrixLookAtLH(eye, MS_VECTOR3(512.5f, -384.5f, 0.0f), MS_VECTOR3(0.0f, 1.0f, 0.0f));
  ExpectNear(Apply(view, MS_VECTOR3(512.5f, -384.5f, 0.0f)), MS_VECTOR3(0.0f, 0.0f, 928.27f), 1e-3f);
  ExpectNear(Apply(view, MS_VECTOR3(522.5f, -374.5f, 0.0f)), MS_VECTOR3(10.0f, 10.0f, 928.27f), 1e-3f);
  // Looking along +x: world +z is to the left (-x in view space).
  MS_MATRIX4 side = fMatrixLookAtLH(MS_VECTOR3(), MS_VECTOR3(1.0f, 0.0f, 0.0f), MS_VECTOR3(0.0f, 1.0f, 0.0f));
  ExpectNear(Apply(side, MS_VECTOR3(0.0f, 0.0f, 1.0f)), MS_VECTOR3(-1.0f, 0.0f, 0.0f));
}

TEST(MR_MATRIX_BUILDERS, PerspectiveMapsNearAndFarToDepthZeroAndOne) {
  const float nearPlane = 0.1f, farPlane = 100.0f;
  MS_MATRIX4 p = fMatrixPerspectiveFovLH(HALF_PI, 2.0f, nearPlane, farPlane);
  auto project = [&](float x, float y, float z) {
    // fTransformPoint yields only three components, so w is built from the fourth column and
    // divided out by hand.
    float w = x * p(0, 3) + y * p(1, 3) + z * p(2, 3) + p(3, 3);
    MS_VECTOR3 v(x, y, z);
    p.fTransformPoint(v);
    return v / w;
  };
  EXPECT_NEAR(project(0.0f, 0.0f, nearPlane).z, 0.0f, 1e-6f);
  EXPECT_NEAR(project(0.0f, 0.0f, farPlane).z, 1.0f, 1e-5f);
  // A 90 degree opening: at depth 10 the top edge is y 10, the right edge x 20.
  ExpectNear(project(20.0f, 10.0f, 10.0f), MS_VECTOR3(1.0f, 1.0f, project(0, 0, 10).z), 1e-5f);
}

}  // namespace
}  // namespace MRV
