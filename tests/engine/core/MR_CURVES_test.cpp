/*
 * Checks the curve helpers: clamped linear interpolation, fixed quadratic and cubic Bezier curves,
 * the general N-point Bezier for floats and 2D and 3D vectors, and a damped sine. The fixed curves
 * are checked against hand-worked points, then serve as the reference the N-point form must match
 * for 2, 3 and 4 points.
 */
#include "engine/core/MR_CURVES.h"
#include "support/CoreExpect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace MRV {
namespace {

TEST(MR_CURVES, LerpIsClamped) {
  const MS_VECTOR2 a(0.0f, 10.0f), b(10.0f, 20.0f);
  struct Case {
    float t;
    MS_VECTOR2 expected;
  };
  const Case cases[] = {
      {-1.0f, a}, {0.0f, a}, {0.25f, {2.5f, 12.5f}}, {1.0f, b}, {1.5f, b},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    // Both lerps clamp t to 0..1, so -1 and 1.5 return the end points exactly.
    EXPECT_EQ(fLerpVector2(a, b, c.t), c.expected);
    EXPECT_EQ(fLerpVector3(MS_VECTOR3(a.x, a.y, 1.0f), MS_VECTOR3(b.x, b.y, 1.0f), c.t),
              MS_VECTOR3(c.expected.x, c.expected.y, 1.0f));
  }
}

TEST(MR_CURVES, QuadraticAndCubicCurvesHitEndsAndExtrapolate) {
  const MS_VECTOR2 p0(0.0f, 0.0f), p1(10.0f, 20.0f), p2(20.0f, 0.0f), p3(30.0f, 40.0f);
  struct Case {
    float t;
    MS_VECTOR2 quad, cube;
  };
  const Case cases[] = {
      {0.0f, p0, p0},
      {1.0f, p2, p3},
      {0.5f, {10.0f, 10.0f}, {15.0f, 12.5f}},
      {2.0f, {40.0f, -80.0f}, {60.0f, 440.0f}},
      {-1.0f, {-20.0f, -80.0f}, {-30.0f, -280.0f}},
  };
  // At t = 0.5 the quadratic weights 1/4, 1/2, 1/4 give (10, 10) and the cubic weights 1/8, 3/8,
  // 3/8, 1/8 give (15, 12.5); at t = 2 the quadratic weights 1, -4, 4 give (40, -80), so t is not
  // clamped.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    MS_VECTOR2 q = fQuadBezierVector2(p0, p1, p2, c.t);
    EXPECT_NEAR(q.x, c.quad.x, 1e-4f);
    EXPECT_NEAR(q.y, c.quad.y, 1e-4f);
    MS_VECTOR2 k = fCubeBezierVector2(p0, p1, p2, p3, c.t);
    EXPECT_NEAR(k.x, c.cube.x, 1e-3f);
    EXPECT_NEAR(k.y, c.cube.y, 1e-3f);
  }
}

TEST(MR_CURVES, NPointCurveMatchesTheFixedCurves) {
  const std::vector<MS_VECTOR3> two{{0.0f, 0.0f, 0.0f}, {10.0f, -4.0f, 2.0f}};
  const std::vector<MS_VECTOR3> three{{0.0f, 0.0f, 0.0f}, {10.0f, 20.0f, 5.0f}, {20.0f, 0.0f, 1.0f}};
  const std::vector<MS_VECTOR3> four{
      {0.0f, 0.0f, 0.0f}, {10.0f, 20.0f, 5.0f}, {20.0f, 0.0f, 1.0f}, {30.0f, 40.0f, -2.0f}};
  for (float t : {0.0f, 0.1f, 0.5f, 0.9f, 1.0f, 1.5f}) {
    SCOPED_TRACE(t);
    // Two control points reduce to a straight line, unclamped at t = 1.5.
    ExpectNear(fBezierVector3(two, t), two[0] + (two[1] - two[0]) * t);
    ExpectNear(fBezierVector3(three, t), fQuadBezierVector3(three[0], three[1], three[2], t));
    ExpectNear(fBezierVector3(four.data(), 4, t), fCubeBezierVector3(four[0], four[1], four[2], four[3], t),
               1e-3f);
    const std::vector<MS_VECTOR2> flat{{0.0f, 0.0f}, {10.0f, 20.0f}, {20.0f, 0.0f}};
    MS_VECTOR2 b = fBezierVector2(flat, t);
    MS_VECTOR2 q = fQuadBezierVector2(flat[0], flat[1], flat[2], t);
    EXPECT_NEAR(b.x, q.x, 1e-4f);
    EXPECT_NEAR(b.y, q.y, 1e-4f);
    const float values[] = {0.0f, 20.0f, 0.0f};
    // fBezierFloat on the y values alone matches the 2D curve's y.
    EXPECT_NEAR(fBezierFloat(values, 3, t), q.y, 1e-4f);
  }
}

TEST(MR_CURVES, NPointCurveEndsAreExactAndDegenerateListsAreSafe) {
  const std::vector<MS_VECTOR2> points{{0.1f, 0.2f}, {5.0f, 5.0f}, {7.3f, -1.9f}};
  EXPECT_EQ(fBezierVector2(points, 0.0f), points.front());
  EXPECT_EQ(fBezierVector2(points, 1.0f), points.back());
  // One point is returned as is; an empty list gives a zero vector.
  EXPECT_EQ(fBezierVector2(std::vector<MS_VECTOR2>{{3.0f, 4.0f}}, 0.5f), MS_VECTOR2(3.0f, 4.0f));
  EXPECT_EQ(fBezierVector2(std::vector<MS_VECTOR2>{}, 0.5f), MS_VECTOR2());
  EXPECT_EQ(fBezierFloat(nullptr, 0, 0.5f), 0.0f);
}

TEST(MR_CURVES, DampedSine) {
  struct Case {
    float t, frequency, amplitude, damping, expected;
  };
  // The result is amplitude * sin(2*pi*frequency*t) / exp(2*pi*damping*t), and 0 once that
  // exponential drops below about 0.001; 0.25 with frequency 1 makes the sine 1.
  const Case cases[] = {
      {0.25f, 1.0f, 2.0f, 0.0f, 2.0f},
      {1.0f, 1.0f, 2.0f, -10.0f, 0.0f},
      {0.0f, 3.0f, 5.0f, 1.0f, 0.0f},
      // e = exp(2*pi*0.1*0.25) = 1.17, sin(pi/2) = 1
      {0.25f, 1.0f, 1.0f, 0.1f, 1.0f / std::exp(0.05f * 3.1415927f)},
      // exp(-6.9) = 0.00101 still counts; exp(-7) = 0.00091 does not
      {1.0f, 0.25f, 1.0f, -6.9f / 6.2831855f, 1.0f / std::exp(-6.9f)},
      {1.0f, 0.25f, 1.0f, -7.0f / 6.2831855f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damping);
    // The relative-plus-absolute tolerance fits both the zero results and the one near 992.
    EXPECT_NEAR(fDampedSine(c.t, c.frequency, c.amplitude, c.damping), c.expected,
                std::fabs(c.expected) * 1e-4f + 1e-5f);
  }
}

}  // namespace
}  // namespace MRV
