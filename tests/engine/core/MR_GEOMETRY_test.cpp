/*
 * Checks rotation of points about a centre in float and integer forms, mapping world points into a
 * transform's local space, polygon containment with vertices given as offsets from a transform's
 * world position, random weighted averages of point lists, and distances. The weighted-point cases
 * rely on a newly built MC_RANDOM becoming the current generator mcRANDOM and on fSetSeed putting
 * it into a known state, so a second generator with the same seed can replay the draws the code
 * under test makes.
 */
#include "engine/core/MR_GEOMETRY.h"

#include <gtest/gtest.h>

#include "engine/core/MC_RANDOM.h"
#include "engine/core/MR_CONSTANTS.h"
#include "support/CoreExpect.h"

namespace MRV {
namespace {

// A positive angle turns counterclockwise about the centre (1, 0): (2, 0) lies 1 to the right of
// it, and a quarter turn puts it 1 above, at (1, 1). The in-place form and the returning form must
// agree.
TEST(MR_GEOMETRY, RotatePointTurnsAboutTheCentre) {
  struct Case {
    float x, y, angle, ex, ey;
  };
  const Case cases[] = {
      {2.0f, 0.0f, HALF_PI, 1.0f, 1.0f},
      {2.0f, 0.0f, PI, 0.0f, 0.0f},
      {2.0f, 0.0f, -HALF_PI, 1.0f, -1.0f},
      {1.0f, 3.0f, HALF_PI, -2.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    float x = c.x, y = c.y;
    fRotatePoint(1.0f, 0.0f, &x, &y, c.angle);
    EXPECT_NEAR(x, c.ex, 1e-5f);
    EXPECT_NEAR(y, c.ey, 1e-5f);
    MS_VECTOR2 d = fGetRotatedPoint(1.0f, 0.0f, c.x, c.y, c.angle);
    EXPECT_NEAR(d.x, c.ex, 1e-6f);
    EXPECT_NEAR(d.y, c.ey, 1e-6f);
  }
}

// Exact equality, not a tolerance: going through offsets from (1000, 1000) would round off low
// bits of 0.1f, so a zero angle has to leave the values as they were.
TEST(MR_GEOMETRY, RotateByZeroLeavesThePointBitForBit) {
  float x = 0.1f, y = -7.3f;
  fRotatePoint(1000.0f, 1000.0f, &x, &y, 0.0f);
  EXPECT_EQ(x, 0.1f);
  EXPECT_EQ(y, -7.3f);
  MS_VECTOR2 d = fGetRotatedPoint(1000.0f, 1000.0f, 0.1f, -7.3f, 0.0f);
  EXPECT_EQ(d, MS_VECTOR2(0.1f, -7.3f));
}

TEST(MR_GEOMETRY, IntegerRotationTruncatesTowardZero) {
  // (3, 0) turned by 45 degrees about the origin: (2.12, 2.12) -> (2, 2);
  // by 135 degrees: (-2.12, 2.12) -> (-2, 2).
  MS_POINT2I p(3, 0);
  fRotatePoint(0.0f, 0.0f, &p, QUARTER_PI);
  EXPECT_EQ(p, MS_POINT2I(2, 2));
  MS_POINT2I q(3, 0);
  fRotatePoint(0.0f, 0.0f, &q, 3.0f * QUARTER_PI);
  EXPECT_EQ(q, MS_POINT2I(-2, 2));
}

// Here local = (position - point, turned back by the rotation) + pivot, then times scale; with no
// rotation or scale, (100 - 80 + 50, 100 - 110 + 20) gives (70, 10).
TEST(MR_GEOMETRY, ToLocalSpaceUsesPositionMinusPointTimesScale) {
  MS_TRANSFORM3 t;
  t.fSetPosition(100.0f, 100.0f, 0.0f);
  t.fSetPivot(50.0f, 20.0f, 0.0f);
  float x = 80.0f, y = 110.0f;
  fToLocalSpace(&x, &y, &t);
  EXPECT_FLOAT_EQ(x, 70.0f);
  EXPECT_FLOAT_EQ(y, 10.0f);

  t.fSetScale(2.0f, 3.0f, 1.0f);
  t.fSetRotationZ(HALF_PI);
  x = 100.0f;  // 10 below the position: turned back it lies 10 to the right
  y = 110.0f;
  fToLocalSpace(&x, &y, &t);
  // position - point is (0, -10); turned back by the quarter turn it becomes (-10, 0), plus the
  // pivot (50, 20) gives (40, 20), and the scale (2, 3) gives (80, 60).
  EXPECT_NEAR(x, (100.0f - 110.0f + 50.0f) * 2.0f, 1e-4f);
  EXPECT_NEAR(y, (100.0f - 100.0f + 20.0f) * 3.0f, 1e-4f);
}

// Unlike fToLocalSpace this takes point minus position, adds the pivot and ignores the scale: (80
// - 100 + 50, 110 - 100 + 20) = (30, 30).
TEST(MR_GEOMETRY, ToLocalPointAddsPivotWithoutScale) {
  MS_TRANSFORM3 t;
  t.fSetPosition(100.0f, 100.0f, 0.0f);
  t.fSetPivot(50.0f, 20.0f, 0.0f);
  t.fSetScale(4.0f, 4.0f, 1.0f);
  EXPECT_EQ(fToLocalPoint(MS_POINT2I(80, 110), &t), MS_POINT2I(30, 30));
  t.fSetRotationZ(HALF_PI);
  // The offset (0, 10) turned by the quarter turn is (10, 0); plus the pivot (50, 20) that is (60,
  // 20).
  EXPECT_EQ(fToLocalPoint(MS_POINT2I(100, 110), &t), MS_POINT2I(60, 20));
}

// The world position is the transform's own position plus its parent's, here (100, 100); with the
// scale unused, the square covers 100 to 110 on both axes.
TEST(MR_GEOMETRY, PointInPolygonUsesOffsetsAndTheHalfOpenRule) {
  MS_TRANSFORM3 parent;
  parent.fSetPosition(60.0f, 40.0f, 0.0f);
  MS_TRANSFORM3 t;
  t.fSetPosition(40.0f, 60.0f, 0.0f);  // world position (100, 100)
  t.fSetScale(5.0f, 5.0f, 1.0f);       // not applied
  t.parent = &parent;
  const std::vector<MS_POINT2I> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const std::vector<MS_VECTOR2> squareF{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const std::vector<MS_POINT2I> triangle{{0, 0}, {10, 10}, {0, 10}};
  struct Case {
    int x, y;
    bool inSquare, inTriangle;
  };
  // y 110, the square's top, counts as inside while y 100, its bottom, does not. The triangle lies
  // above its diagonal, so (106, 104), local (6, 4), and (102, 101) fall outside it.
  const Case cases[] = {
      {106, 104, true, false},  {95, 105, false, false}, {105, 110, true, true},  {105, 100, false, false},
      {115, 105, false, false}, {102, 108, true, true},  {102, 101, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(fIsPointInPolygon(square, c.x, c.y, &t), c.inSquare);
    EXPECT_EQ(fIsPointInPolygon(squareF, static_cast<float>(c.x), static_cast<float>(c.y), &t), c.inSquare);
    EXPECT_EQ(fIsPointInPolygon(triangle, c.x, c.y, &t), c.inTriangle);
  }
  EXPECT_FALSE(fIsPointInPolygon(std::vector<MS_POINT2I>{}, 100, 100, &t));
  EXPECT_FALSE(fIsPointInPolygon(std::vector<MS_VECTOR2>{}, 100.0f, 100.0f, &t));
}

TEST(MR_GEOMETRY, IntegerPolygonTestComputesTheCrossingInIntegers) {
  // At y 5 the sloped edge lies at x 1.5; integer arithmetic truncates the
  // offset -1.5 to -1 and puts the crossing at 2, so x 2 is still inside.
  MS_TRANSFORM3 t;
  const std::vector<MS_POINT2I> wedge{{0, 0}, {3, 10}, {0, 10}};
  const std::vector<MS_VECTOR2> wedgeF{{0, 0}, {3, 10}, {0, 10}};
  EXPECT_TRUE(fIsPointInPolygon(wedge, 2, 5, &t));
  // In floats the edge at y 5 lies at x 1.5, so 2 is outside and 1.4 inside.
  EXPECT_FALSE(fIsPointInPolygon(wedgeF, 2.0f, 5.0f, &t));
  EXPECT_TRUE(fIsPointInPolygon(wedgeF, 1.4f, 5.0f, &t));
}

// The result is the average of the points, each weighted by the cube of one uniform draw in [0, 1]
// from mcRANDOM.
TEST(MR_GEOMETRY, WeightedPointUsesCubedDrawsOfTheCurrentGenerator) {
  // Draw the weights a generator with the same seed gives, before the
  // generator under test becomes the current one.
  MC_RANDOM reference(1234);
  float w[3];
  for (float& weight : w) {
    float r = reference.fGetFloat(0.0f, 1.0f);
    weight = r * r * r;
  }
  MC_RANDOM current(1234);
  ASSERT_EQ(mcRANDOM, &current);
  const std::vector<MS_VECTOR2> points{{0.0f, 0.0f}, {100.0f, 0.0f}, {0.0f, 50.0f}};
  MS_VECTOR2 p = fRandomWeightedPoint(points);
  float sum = w[0] + w[1] + w[2];
  // Only the second point has a nonzero x and only the third a nonzero y, so x is 100 * w1 / sum
  // and y is 50 * w2 / sum.
  EXPECT_NEAR(p.x, 100.0f * w[1] / sum, 1e-3f);
  EXPECT_NEAR(p.y, 50.0f * w[2] / sum, 1e-3f);
  EXPECT_EQ(current.fGetState(), reference.fGetState());  // one draw per point

  // Reseeding replays the same three weights for the integer form, whose coordinates are the float
  // results truncated by a cast.
  current.fSetSeed(1234);
  const std::vector<MS_POINT2I> ints{{0, 0}, {100, 0}, {0, 50}};
  EXPECT_EQ(fRandomWeightedPoint(ints),
            MS_POINT2I(static_cast<int>(100.0f * w[1] / sum), static_cast<int>(50.0f * w[2] / sum)));
}

// The state after which the generator's next draw is exactly 0: the step
// state * 1664525 + 1013904223 run backwards from 0.
std::uint32_t StateBeforeAZeroDraw() {
  std::uint32_t inverse = 1664525u;  // Newton's iteration for the inverse mod 2^32
  // Starting from the odd number itself the inverse is right in the low 3 bits, and each step
  // doubles that: 6, 12, 24, 48, 96, more than the 32 needed.
  for (int i = 0; i < 5; ++i) inverse *= 2u - 1664525u * inverse;
  // Solving state * 1664525 + 1013904223 = 0 mod 2^32 gives -1013904223 times the inverse;
  // unsigned wraparound does the arithmetic mod 2^32.
  return (0u - 1013904223u) * inverse;
}

TEST(MR_GEOMETRY, WeightedPointOfDegenerateListsIsStillAPoint) {
  MC_RANDOM generator(99);
  MS_VECTOR2 single = fRandomWeightedPoint(std::vector<MS_VECTOR2>{{7.0f, -3.0f}});
  EXPECT_NEAR(single.x, 7.0f, 1e-4f);
  EXPECT_NEAR(single.y, -3.0f, 1e-4f);
  EXPECT_EQ(fRandomWeightedPoint(std::vector<MS_POINT2I>{}), MS_POINT2I(0, 0));
  EXPECT_EQ(fRandomWeightedPoint(std::vector<MS_VECTOR2>{}), MS_VECTOR2(0.0f, 0.0f));

  // A zero weight for the only point: 0/0 would be no point at all.
  generator.fSetSeed(StateBeforeAZeroDraw());
  EXPECT_EQ(generator.fGetFloat(0.0f, 1.0f), 0.0f);
  generator.fSetSeed(StateBeforeAZeroDraw());
  // With a zero weight the sum is 0, yet the lone point still comes back.
  EXPECT_EQ(fRandomWeightedPoint(std::vector<MS_POINT2I>{{7, -3}}), MS_POINT2I(7, -3));
}

TEST(MR_GEOMETRY, Distances) {
  // 3-4-5 right triangles, once with float and once with integer arguments.
  EXPECT_FLOAT_EQ(fGetDistance(1.0f, 2.0f, 4.0f, 6.0f), 5.0f);
  EXPECT_FLOAT_EQ(fGetDistance(-1, -2, 2, 2), 5.0f);
  EXPECT_EQ(fGetZeroVector(), MS_VECTOR3(0.0f, 0.0f, 0.0f));
}

}  // namespace
}  // namespace MRV
