/*
 * Checks the G_MATH helpers with table-driven cases: fLerp on floats, fLerpTransform on whole
 * MS_TRANSFORM3 values, and fPointInRect on integer points. The transform inputs come from fMake,
 * whose twelve components all differ, so any component taken from the wrong source shows up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/objects/G_MATH.h"

using namespace MRV_GF;
using MRV::MS_TRANSFORM3;

namespace {

// EXPECT_EQ compares bit for bit, so t of 0 and 1 must give a and b exactly. Other t extrapolate:
// a = 2, b = 5, t = 1.5 gives 2 + 3 * 1.5 = 6.5.
TEST(FrameworkMath, LerpIsExactAtTheEndsAndExtrapolates) {
  struct CASE {
    float a, b, t, expected;
  };
  const std::vector<CASE> cases = {
      {2, 5, 0, 2},
      {2, 5, 1, 5},
      {2, 5, 1.5f, 6.5f},
      {2, 5, -1, -1},
      {2, 5, 0.5f, 3.5f},
      // exact b at t == 1 even where a + (b - a) rounds away from b
      {1e8f, 0.1f, 1, 0.1f},
      {0.1f, 1e8f, 0, 0.1f},
  };
  for (const CASE& c : cases) EXPECT_EQ(fLerp(c.a, c.b, c.t), c.expected) << c.a << " " << c.b << " " << c.t;
}

// Each component is base plus its own offset from 0 to 11, so fMake(0) and fMake(100) differ by
// 100 everywhere, and a quarter of the way is offset + 25.
MS_TRANSFORM3 fMake(float base) {
  MS_TRANSFORM3 t;
  t.pivot = {base, base + 1, base + 2};
  t.rotation = {base + 3, base + 4, base + 5};
  t.scale = {base + 6, base + 7, base + 8};
  t.position = {base + 9, base + 10, base + 11};
  return t;
}

TEST(FrameworkMath, LerpTransformCopiesOutsideTheRangeAndKeepsTheParent) {
  MS_TRANSFORM3 parent;
  const MS_TRANSFORM3 a = fMake(0), b = fMake(100);
  for (float t : {-0.2f, 0.0f, 1.0f, 1.7f}) {
    MS_TRANSFORM3 out = fMake(50);
    out.parent = &parent;
    fLerpTransform(out, a, b, t);
    const MS_TRANSFORM3& expected = t <= 0 ? a : b;
    EXPECT_EQ(out.pivot, expected.pivot) << t;
    EXPECT_EQ(out.rotation, expected.rotation) << t;
    EXPECT_EQ(out.scale, expected.scale) << t;
    EXPECT_EQ(out.position, expected.position) << t;
    EXPECT_EQ(out.parent, &parent);
  }
}

// Components equal in a and b keep out's own values; pivot.z goes from 2 toward 102 a quarter of
// the way, giving 27.
TEST(FrameworkMath, LerpTransformLeavesEqualComponentsAlone) {
  MS_TRANSFORM3 a = fMake(0), b = fMake(100);
  b.scale = a.scale;  // shared scale: out keeps its own
  b.position.y = a.position.y;
  MS_TRANSFORM3 out = fMake(-40);
  fLerpTransform(out, a, b, 0.25f);
  EXPECT_EQ(out.scale, fMake(-40).scale);
  EXPECT_EQ(out.position.y, fMake(-40).position.y);
  EXPECT_FLOAT_EQ(out.position.x, 9 + 25.0f);
  EXPECT_FLOAT_EQ(out.pivot.z, 2 + 25.0f);
  EXPECT_FLOAT_EQ(out.rotation.y, 4 + 25.0f);
}

// The edges count as outside: x of 10 or 20 and y of 0 or 10 fail, and one step in passes.
TEST(FrameworkMath, PointInRectIsStrict) {
  struct CASE {
    int x, y;
    bool inside;
  };
  const std::vector<CASE> cases = {
      {10, 5, false},  {11, 5, true}, {20, 5, false}, {19, 5, true},  {15, 0, false},
      {15, 10, false}, {15, 1, true}, {15, 9, true},  {-3, 5, false},
  };
  for (const CASE& c : cases) {
    const int p[2] = {c.x, c.y};
    EXPECT_EQ(fPointInRect(p, 10, 0, 20, 10), c.inside) << c.x << "," << c.y;
  }
}

}  // namespace
