/*
 * Pins MS_VECTOR2's arithmetic, its length-based comparisons, its angle functions and its text
 * form. Comparisons with ints or vectors go by length, except == between two vectors, which
 * compares components. The angles are checked against tables of exact directions.
 */
#include "engine/core/MS_VECTOR2.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/MR_CONSTANTS.h"
#include "support/CoreExpect.h"

namespace MRV {
namespace {

TEST(MS_VECTOR2, KeepsTheLayoutOfTwoFloats) {
  static_assert(sizeof(MS_VECTOR2) == 2 * sizeof(float));
  MS_VECTOR2 v(1.5f);
  EXPECT_EQ(v, MS_VECTOR2(1.5f, 1.5f));
}

TEST(MS_VECTOR2, ArithmeticIsPerComponent) {
  MS_VECTOR2 a(1.0f, -2.0f);
  EXPECT_EQ(a + MS_VECTOR2(0.5f, 4.0f), MS_VECTOR2(1.5f, 2.0f));
  EXPECT_EQ(a - 1.0f, MS_VECTOR2(0.0f, -3.0f));
  EXPECT_EQ(a * 2.0f, MS_VECTOR2(2.0f, -4.0f));
  EXPECT_EQ(a / MS_VECTOR2(2.0f, -4.0f), MS_VECTOR2(0.5f, 0.5f));
  EXPECT_EQ(-a, MS_VECTOR2(-1.0f, 2.0f));
  a *= MS_VECTOR2(3.0f, 0.5f);
  EXPECT_EQ(a, MS_VECTOR2(3.0f, -1.0f));
  EXPECT_EQ(a[0], 3.0f);
  EXPECT_EQ(a[1], -1.0f);
  // Any index past 1 reads as 0.
  EXPECT_EQ(a[2], 0.0f);
  EXPECT_FALSE(!a);
  a.fClear();
  EXPECT_TRUE(!a);
}

TEST(MS_VECTOR2, ComparesLengthsWithVectorsAndInts) {
  MS_VECTOR2 v(3.0f, 4.0f);
  EXPECT_TRUE(v < 6);
  EXPECT_TRUE(v == 5);
  EXPECT_FALSE(v != 5);
  EXPECT_TRUE(v > 4);
  EXPECT_TRUE(v >= 5);
  EXPECT_FALSE(v <= 4);
  EXPECT_TRUE(v > MS_VECTOR2(4.0f, 0.0f));
  // Vectors compare by length: (3, 4) and (0, -5) both have length 5, so <= holds.
  EXPECT_TRUE(v <= MS_VECTOR2(0.0f, -5.0f));
  EXPECT_TRUE(v.fHasEqualLength(MS_VECTOR2(-5.0f, 0.0f)));
  EXPECT_FALSE(v == MS_VECTOR2(-5.0f, 0.0f));
}

TEST(MS_VECTOR2, MeasuresAndNormalises) {
  MS_VECTOR2 v(3.0f, 4.0f);
  EXPECT_FLOAT_EQ(v.fGetLengthSq(), 25.0f);
  EXPECT_FLOAT_EQ(v.fDot(MS_VECTOR2(2.0f, 1.0f)), 10.0f);
  // The perpendicular is (-y, x), a quarter turn counterclockwise.
  EXPECT_EQ(v.fGetPerpendicular(), MS_VECTOR2(-4.0f, 3.0f));
  EXPECT_FLOAT_EQ(v.fGetDistance(MS_VECTOR2(0.0f, 8.0f)), 5.0f);
  EXPECT_EQ(v.fGetMin(), 3.0f);
  EXPECT_EQ(v.fGetMax(), 4.0f);
  // fNormalize returns the length the vector had before, here 5.
  EXPECT_FLOAT_EQ(v.fNormalize(), 5.0f);
  EXPECT_FLOAT_EQ(v.x, 0.6f);
  EXPECT_FLOAT_EQ(v.y, 0.8f);
  MS_VECTOR2 zero;
  // A zero vector returns 0 and stays (0, 0), with no NaN.
  EXPECT_EQ(zero.fNormalize(), 0.0f);
  EXPECT_EQ(zero, MS_VECTOR2(0.0f, 0.0f));
}

TEST(MS_VECTOR2, DirectionAngleLiesInZeroToTwoPi) {
  struct Case {
    MS_VECTOR2 v;
    float angle;
  };
  // Angles run counterclockwise from +x and fall in [0, 2*pi): straight down gives 3*pi/2 rather
  // than -pi/2, and the zero vector gives 0.
  const Case cases[] = {
      {{1.0f, 0.0f}, 0.0f},
      {{1.0f, 1.0f}, QUARTER_PI},
      {{0.0f, 1.0f}, HALF_PI},
      {{-1.0f, 0.0f}, PI},
      {{0.0f, -1.0f}, 3 * HALF_PI},
      {{1.0f, -1.0f}, 7 * QUARTER_PI},
      {{-1.0f, -1.0f}, 5 * QUARTER_PI},
      {{0.0f, 0.0f}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v.fToText());
    EXPECT_NEAR(c.v.fGetAngle(), c.angle, 1e-6f);
  }
}

TEST(MS_VECTOR2, AngleToAnotherVectorLiesInZeroExclusiveToTwoPi) {
  struct Case {
    MS_VECTOR2 from, to;
    float angle;
  };
  // The turn from one vector to the other runs counterclockwise, so (0, 1) to (1, 0) is 3*pi/2.
  // Same directions and zero vectors give 2*pi, never 0, and opposite directions give pi.
  const Case cases[] = {
      {{1.0f, 0.0f}, {0.0f, 1.0f}, HALF_PI},
      {{0.0f, 1.0f}, {1.0f, 0.0f}, 3 * HALF_PI},
      {{1.0f, 0.0f}, {2.0f, 0.0f}, TWO_PI},
      {{1.0f, 0.0f}, {-3.0f, 0.0f}, PI},
      {{0.0f, 0.0f}, {1.0f, 0.0f}, TWO_PI},
      {{1.0f, 0.0f}, {0.0f, 0.0f}, TWO_PI},
      // Parallel vectors whose float cosine rounds past 1 still give 2*pi.
      {{0.1f, 0.7f}, {0.3f, 2.1f}, TWO_PI},
      {{0.1f, 0.7f}, {-0.3f, -2.1f}, PI},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from.fToText()));
    float a = c.from.fGetAngleTo(c.to);
    EXPECT_FALSE(std::isnan(a));
    EXPECT_NEAR(a, c.angle, 1e-3f);
  }
}

// Rounding makes some same-direction pairs look a hair apart either way; the
// angle still never leaves (0, 2*pi].
TEST(MS_VECTOR2, AngleBetweenSameDirectionsStaysAboveZero) {
  for (int i = 0; i < 360; ++i) {
    // Steps of one degree, in radians, around a circle of radius 3.7.
    const float t = static_cast<float>(i) * 0.0174533f;
    const MS_VECTOR2 v(std::cos(t) * 3.7f, std::sin(t) * 3.7f);
    for (float k : {0.3f, 1.7f, 2.9f, 11.0f}) {
      const float a = v.fGetAngleTo(v * k);
      EXPECT_GT(a, 0.0f) << "degree " << i << ", factor " << k;
      EXPECT_LE(a, TWO_PI) << "degree " << i << ", factor " << k;
    }
  }
}

TEST(MS_VECTOR2, WritesThreeDecimals) {
  EXPECT_STREQ(MS_VECTOR2(1.5f, 2.0f).fToText(), "1.500 2.000");
  // A tiny negative keeps its minus sign as -0.000, and 1234.5678 rounds to 1234.568.
  EXPECT_STREQ(MS_VECTOR2(-0.0004f, 1234.5678f).fToText(), "-0.000 1234.568");
  // The largest float prints in full fixed notation, ending in .000.
  std::string big = MS_VECTOR2(-MAX_FLOAT, MAX_FLOAT).fToText();
  EXPECT_EQ(big.substr(0, 4), "-339");
  EXPECT_EQ(big.substr(big.size() - 4), ".000");
}

TEST(MS_VECTOR2, ReadsTwoPiecesOrLeavesTheVector) {
  struct Case {
    const char* text;
    MS_VECTOR2 expected;
  };
  // Fewer than two pieces leave the vector at 9. A double blank makes an empty second piece read
  // as 0. A non-number reads as 0, exponents parse, and a comma ends a number.
  const Case cases[] = {
      {"1.5 -2", {1.5f, -2.0f}}, {"1.5  2", {1.5f, 0.0f}}, {"3 4 5", {3.0f, 4.0f}},   {"7", {9.0f, 9.0f}},
      {"", {9.0f, 9.0f}},        {nullptr, {9.0f, 9.0f}},  {"x 1e2", {0.0f, 100.0f}}, {"1,5 2", {1.0f, 2.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(null)");
    MS_VECTOR2 v(9.0f);
    v.fFromText(c.text);
    EXPECT_EQ(v, c.expected);
  }
}

}  // namespace
}  // namespace MRV
