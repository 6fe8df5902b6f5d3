/*
 * Pins MS_POINT2I's integer arithmetic, indexing, comparisons and text form. Ordering compares x +
 * y, while equality compares components. fFromText reads back what fToText writes, and a table
 * lists how it handles short or odd input.
 */
#include "engine/core/MS_POINT2I.h"
#include "support/CoreExpect.h"

#include <gtest/gtest.h>

#include <string>

namespace MRV {
namespace {

TEST(MS_POINT2I, ArithmeticIsPerComponentAndDivisionTruncatesTowardZero) {
  MS_POINT2I p(-7, 7);
  // -7 / 2 gives -3, not -4, because integer division truncates toward zero.
  EXPECT_EQ(p / 2, MS_POINT2I(-3, 3));
  EXPECT_EQ(p + MS_POINT2I(1, 2), MS_POINT2I(-6, 9));
  EXPECT_EQ(p - 1, MS_POINT2I(-8, 6));
  EXPECT_EQ(p * MS_POINT2I(2, -1), MS_POINT2I(-14, -7));
  EXPECT_EQ(-p, MS_POINT2I(7, -7));
  MS_POINT2I q(10, 20);
  // Compound assignment returns the point itself, so calls can chain.
  EXPECT_EQ(&(q += 5), &q);
  EXPECT_EQ(q, MS_POINT2I(15, 25));
  q /= MS_POINT2I(4, 5);
  EXPECT_EQ(q, MS_POINT2I(3, 5));
  q = 9;
  EXPECT_EQ(q, MS_POINT2I(9, 9));
  q.fClear();
  EXPECT_TRUE(!q);
  EXPECT_FALSE(!MS_POINT2I(0, 1));
}

TEST(MS_POINT2I, IndexOutsideTheComponentsYieldsZero) {
  MS_POINT2I p(3, 4);
  EXPECT_EQ(p[0], 3);
  EXPECT_EQ(p[1], 4);
  EXPECT_EQ(p[2], 0);
  // Any index past 1, however large, reads as 0.
  EXPECT_EQ(p[1000000u], 0);
}

TEST(MS_POINT2I, OrderingComparesSumsButEqualityComparesComponents) {
  struct Case {
    MS_POINT2I a, b;
    bool less, greater, lessEqual, equal;
  };
  // Sums decide the order: (5, 0) sums to 5 against 6, so it is less. (0, 5) and (5, 0) tie, so <=
  // holds while == fails.
  const Case cases[] = {
      {{5, 0}, {1, 5}, true, false, true, false},  {{7, 0}, {2, 4}, false, true, false, false},
      {{0, 5}, {5, 0}, false, false, true, false}, {{1, 1}, {2, 0}, false, false, true, false},
      {{2, 0}, {2, 0}, false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a.fToText()) + " vs " + c.b.fToText());
    EXPECT_EQ(c.a < c.b, c.less);
    EXPECT_EQ(c.a > c.b, c.greater);
    EXPECT_EQ(c.a <= c.b, c.lessEqual);
    // >= is checked as the exact negation of < in every case.
    EXPECT_EQ(c.a >= c.b, !c.less);
    EXPECT_EQ(c.a == c.b, c.equal);
    EXPECT_EQ(c.a != c.b, !c.equal);
  }
}

TEST(MS_POINT2I, DistanceToAPoint) {
  EXPECT_FLOAT_EQ(MS_POINT2I(1, 1).fGetDistance(4, 5), 5.0f);
  EXPECT_FLOAT_EQ(MS_POINT2I(-2, 0).fGetDistance(-2, 0), 0.0f);
}

TEST(MS_POINT2I, WritesAtLeastThreeDigits) {
  struct Case {
    MS_POINT2I p;
    const char* text;
  };
  // Each number is zero-padded to three digits after any minus sign; longer numbers, up to the int
  // limits, print whole.
  const Case cases[] = {
      {{5, 12}, "005 012"},
      {{-5, 1234}, "-005 1234"},
      {{0, 0}, "000 000"},
      {{-2147483647 - 1, 2147483647}, "-2147483648 2147483647"},
  };
  for (const Case& c : cases) EXPECT_STREQ(c.p.fToText(), c.text);
}

TEST(MS_POINT2I, ReadsTwoPiecesOrLeavesThePoint) {
  struct Case {
    const char* text;
    MS_POINT2I expected;
  };
  // Pieces split at single blanks, so "12  7" gives an empty second piece read as 0, and a leading
  // blank does the same to the first. Digits stop at the first non-digit, overflow clamps to the
  // int maximum, and fewer than two pieces leave the point as it was.
  const Case cases[] = {
      {"3 4", {3, 4}},       {"12  7", {12, 0}},
      {"-8 9 100", {-8, 9}}, {"12", {-1, -1}},
      {"", {-1, -1}},        {nullptr, {-1, -1}},
      {"abc 5", {0, 5}},     {" 5 6", {0, 5}},
      {"7x 2.9", {7, 2}},    {"99999999999 1", {2147483647, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(null)");
    MS_POINT2I p(-1, -1);
    p.fFromText(c.text);
    EXPECT_EQ(p, c.expected);
  }
}

TEST(MS_POINT2I, WrittenTextReadsBack) {
  MS_POINT2I p;
  p.fFromText(MS_POINT2I(-42, 1234).fToText());
  EXPECT_EQ(p, MS_POINT2I(-42, 1234));
}

}  // namespace
}  // namespace MRV
