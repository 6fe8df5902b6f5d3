/*
 * Checks MC_RANDOM, a linear congruential generator, against fReferenceAdvance, the same rule
 * computed independently. Each draw advances the 32-bit state once and derives its result from it:
 * fNext keeps the low 31 bits, fGetInt takes a remainder, fGetFloat and fNextSigned use the upper
 * 16 bits, fGetBool the low bit. Expected values follow by hand from the first states after seed
 * 0.
 */
#include "engine/core/MC_RANDOM.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

using namespace MRV;

// The generator's rule written out on its own: state * 1664525 + 1013904223 mod 2^32.
std::uint32_t fReferenceAdvance(std::uint32_t state) {
  // The product is formed in 64 bits, so state * 1664525 does not wrap before the modulus is
  // applied.
  return static_cast<std::uint32_t>((static_cast<std::uint64_t>(state) * 1664525u + 1013904223u) %
                                    4294967296u);
}

TEST(Random, SeedZeroSequence) {
  MC_RANDOM random(0);
  EXPECT_EQ(random.fNext(), 1013904223);
  EXPECT_EQ(random.fGetState(), 1013904223u);
  EXPECT_EQ(random.fNext(), 1196435762);
  EXPECT_EQ(random.fGetState(), 1196435762u);
  // The third state has its top bit set; fNext masks it off.
  EXPECT_EQ(random.fNext(), 1372387049);
  EXPECT_EQ(random.fGetState(), 3519870697u);

  std::uint32_t reference = random.fGetState();
  for (int i = 0; i < 1000; ++i) {
    reference = fReferenceAdvance(reference);
    // fNext returns the state with its top bit cleared, as an int, so the reference is masked the
    // same way.
    ASSERT_EQ(random.fNext(), static_cast<int>(reference & 0x7fffffffu)) << "draw " << i;
  }
}

TEST(Random, ConstructorMakesTheNewestGeneratorCurrent) {
  MC_RANDOM first(0);
  // mcRANDOM points at the most recently constructed generator.
  EXPECT_EQ(mcRANDOM, &first);
  MC_RANDOM second(99);
  EXPECT_EQ(mcRANDOM, &second);
  EXPECT_EQ(second.fGetState(), 99u);
  second.fSetSeed(0);
  EXPECT_EQ(second.fNext(), 1013904223);
}

struct IntCase {
  const char* label;
  unsigned seed;
  int low, high;
  int expected;
  bool advances;
};

void PrintTo(const IntCase& c, std::ostream* os) { *os << c.label; }

class RandomInt : public ::testing::TestWithParam<IntCase> {};

TEST_P(RandomInt, DrawsFromLowToBelowHigh) {
  const IntCase& c = GetParam();
  MC_RANDOM random(c.seed);
  EXPECT_EQ(random.fGetInt(c.low, c.high), c.expected);
  // Only the equal-bounds case leaves the state as seeded; every other case advances it exactly
  // once.
  EXPECT_EQ(random.fGetState(), c.advances ? fReferenceAdvance(c.seed) : c.seed);
}

// From seed 0 the first masked state is 1013904223.
INSTANTIATE_TEST_SUITE_P(
    Cases, RandomInt,
    ::testing::Values(IntCase{"equalBoundsNoAdvance", 0, 5, 5, 5, false},
                      IntCase{"singleValueStillAdvances", 0, 0, 1, 0, true},
                      IntCase{"tenToTwenty", 0, 10, 20, 13, true}, IntCase{"negativeLow", 0, -5, 5, -2, true},
                      // Reversed bounds count upwards from low: 5 + 1013904223 % 3.
                      IntCase{"reversedBounds", 0, 5, 2, 6, true},
                      IntCase{"fullIntRange", 0, INT_MIN, INT_MAX, INT_MIN + 1013904223, true},
                      // The next state, 3519870697, has its top bit set: masked off before the remainder.
                      IntCase{"topBitIgnored", 1196435762, 0, 1000, 1372387049 % 1000, true}),
    [](const auto& info) { return std::string(info.param.label); });

// Seeds whose next state has upper 16 bits 0x0000 and 0xFFFF.
constexpr unsigned kSeedToZero = 634785765u;
constexpr unsigned kSeedToTop = 3440447461u;

TEST(Random, FloatCoversBothEndsInclusive) {
  MC_RANDOM random(kSeedToZero);
  // With the divisor 65535, upper bits 0 give low exactly and 0xFFFF gives high.
  EXPECT_EQ(random.fGetFloat(2.0f, 7.0f), 2.0f);
  random.fSetSeed(kSeedToTop);
  EXPECT_EQ(random.fGetFloat(0.0f, 1.0f), 1.0f);
  random.fSetSeed(kSeedToTop);
  EXPECT_FLOAT_EQ(random.fGetFloat(2.0f, 7.0f), 7.0f);
}

TEST(Random, FloatUsesTheUpperSixteenBits) {
  MC_RANDOM random(0);
  // 1013904223 >> 16 = 15470.
  EXPECT_FLOAT_EQ(random.fGetFloat(0.0f, 1.0f), 15470.0f / 65535.0f);
  const unsigned before = random.fGetState();
  EXPECT_EQ(random.fGetFloat(2.0f, 2.0f), 2.0f);
  // Unlike fGetInt, equal bounds still draw, so the state moves.
  EXPECT_NE(random.fGetState(), before);
}

TEST(Random, SignedSpansMinusToPlusTenThousand) {
  MC_RANDOM random(kSeedToZero);
  // The same 16-bit fraction is mapped onto -10000..10000: 0 gives -10000, 0xFFFF gives 10000.
  EXPECT_EQ(random.fNextSigned(), -10000.0f);
  random.fSetSeed(kSeedToTop);
  EXPECT_FLOAT_EQ(random.fNextSigned(), 10000.0f);
  random.fSetSeed(0);
  EXPECT_FLOAT_EQ(random.fNextSigned(), 15470.0f / 65535.0f * 20000.0f - 10000.0f);
}

TEST(Random, BoolFollowsTheLowBit) {
  MC_RANDOM random(0);
  EXPECT_TRUE(random.fGetBool());   // 1013904223 is odd
  EXPECT_FALSE(random.fGetBool());  // 1196435762 is even
  EXPECT_EQ(random.fGetState(), 1196435762u);
}

TEST(Random, PointInRectDrawsXFirst) {
  MC_RANDOM random(0);
  // x is drawn from 0 to below 100 first, then y from 10 to below 20, each from its own state.
  const MS_POINT2I p = random.fGetPointInRect(0, 10, 100, 20);
  EXPECT_EQ(p.x, 1013904223 % 100);
  EXPECT_EQ(p.y, 10 + 1196435762 % 10);

  // A flat x range draws nothing for x, so y takes the first value.
  random.fSetSeed(0);
  // Equal x bounds skip the draw as in fGetInt, so the first state goes to y.
  const MS_POINT2I q = random.fGetPointInRect(4, 0, 4, 10);
  EXPECT_EQ(q.x, 4);
  EXPECT_EQ(q.y, 1013904223 % 10);
}

}  // namespace
