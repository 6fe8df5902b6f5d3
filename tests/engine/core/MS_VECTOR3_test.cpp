/*
 * Pins MS_VECTOR3's arithmetic, cross product and length comparisons, its transform by an
 * MS_MATRIX4, and its text form, where fewer than three pieces leave the vector unchanged.
 */
#include "engine/core/MS_VECTOR3.h"

#include <gtest/gtest.h>

#include "engine/core/MS_MATRIX4.h"
#include "support/CoreExpect.h"

namespace MRV {
namespace {

TEST(MS_VECTOR3, KeepsTheLayoutOfThreeFloats) {
  static_assert(sizeof(MS_VECTOR3) == 3 * sizeof(float));
  EXPECT_EQ(MS_VECTOR3(2.0f), MS_VECTOR3(2.0f, 2.0f, 2.0f));
}

TEST(MS_VECTOR3, ArithmeticIsPerComponent) {
  MS_VECTOR3 a(1.0f, 2.0f, 3.0f);
  EXPECT_EQ(a + 1.0f, MS_VECTOR3(2.0f, 3.0f, 4.0f));
  EXPECT_EQ(a - MS_VECTOR3(1.0f, 1.0f, 1.0f), MS_VECTOR3(0.0f, 1.0f, 2.0f));
  EXPECT_EQ(a * MS_VECTOR3(2.0f, 0.0f, -1.0f), MS_VECTOR3(2.0f, 0.0f, -3.0f));
  EXPECT_EQ(a / 2.0f, MS_VECTOR3(0.5f, 1.0f, 1.5f));
  EXPECT_EQ(-a, MS_VECTOR3(-1.0f, -2.0f, -3.0f));
  a -= 1.0f;
  EXPECT_EQ(a, MS_VECTOR3(0.0f, 1.0f, 2.0f));
  EXPECT_EQ(a[2], 2.0f);
  // Any index past 2 reads as 0.
  EXPECT_EQ(MS_VECTOR3(1.0f, 2.0f, 3.0f)[3], 0.0f);
  EXPECT_EQ(a.fGetMin(), 0.0f);
  EXPECT_EQ(a.fGetMax(), 2.0f);
  EXPECT_FALSE(!a);
  a = 0.0f;
  EXPECT_TRUE(!a);
}

TEST(MS_VECTOR3, CrossProductFollowsTheLeftHandedAxes) {
  MS_VECTOR3 x(1.0f, 0.0f, 0.0f), y(0.0f, 1.0f, 0.0f), z(0.0f, 0.0f, 1.0f);
  EXPECT_EQ(x.fCross(y), z);
  EXPECT_EQ(y.fCross(z), x);
  EXPECT_EQ(z.fCross(x), y);
  // Swapping the operands negates the result.
  EXPECT_EQ(y.fCross(x), -z);
  // The result is a new vector, so an operand may receive it.
  x = x.fCross(y);
  EXPECT_EQ(x, z);
}

TEST(MS_VECTOR3, MeasuresComparesAndNormalises) {
  MS_VECTOR3 v(2.0f, 3.0f, 6.0f);
  EXPECT_FLOAT_EQ(v.fGetLength(), 7.0f);
  EXPECT_FLOAT_EQ(v.fDot(MS_VECTOR3(1.0f, 1.0f, 1.0f)), 11.0f);
  // The perpendicular turns x and y a quarter and keeps z.
  EXPECT_EQ(v.fGetPerpendicular(), MS_VECTOR3(-3.0f, 2.0f, 6.0f));
  // Lengths 7 and 10 differ by 3.
  EXPECT_FLOAT_EQ(v.fGetLengthDifference(MS_VECTOR3(0.0f, 10.0f, 0.0f)), 3.0f);
  EXPECT_TRUE(v == 7);
  EXPECT_TRUE(v < 8);
  EXPECT_TRUE(v > MS_VECTOR3(6.0f, 0.0f, 0.0f));
  EXPECT_FLOAT_EQ(v.fNormalize(), 7.0f);
  EXPECT_NEAR(v.fGetLength(), 1.0f, 1e-6f);
  MS_VECTOR3 zero;
  EXPECT_EQ(zero.fNormalize(), 0.0f);
  EXPECT_TRUE(!zero);
}

TEST(MS_VECTOR3, TransformUsesTheRowVectorConvention) {
  MS_MATRIX4 m;
  m.fSetTranslation(MS_VECTOR3(10.0f, 20.0f, 30.0f));
  m.m[0][1] = 2.0f;   // x feeds into y
  m.m[0][3] = 99.0f;  // the fourth column is ignored
  MS_VECTOR3 v(1.0f, 2.0f, 3.0f);
  v.fTransform(m);
  // Row vector times matrix: x = 1 + 10, y = 1*2 + 2 + 20 = 24, z = 3 + 30, and the 99 is never
  // divided out.
  EXPECT_EQ(v, MS_VECTOR3(11.0f, 24.0f, 33.0f));
}

TEST(MS_VECTOR3, TextFormRoundTripsAndShortTextLeavesTheVector) {
  // Three decimals, so 0.0625 prints as 0.062.
  EXPECT_STREQ(MS_VECTOR3(1.5f, -2.0f, 0.0625f).fToText(), "1.500 -2.000 0.062");
  struct Case {
    const char* text;
    MS_VECTOR3 expected;
  };
  // A double blank gives an empty middle piece read as 0, and a fourth number is ignored.
  const Case cases[] = {
      {"1 2 3", {1.0f, 2.0f, 3.0f}},
      {"1  3", {1.0f, 0.0f, 3.0f}},
      {"1 2", {5.0f, 5.0f, 5.0f}},
      {"", {5.0f, 5.0f, 5.0f}},
      {"0.5 0.25 -4 8", {0.5f, 0.25f, -4.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    MS_VECTOR3 v(5.0f);
    v.fFromText(c.text);
    EXPECT_EQ(v, c.expected);
  }
}

}  // namespace
}  // namespace MRV
