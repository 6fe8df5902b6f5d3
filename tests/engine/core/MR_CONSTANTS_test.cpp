#include "engine/core/MR_CONSTANTS.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace MRV {
namespace {

// Sort keys and limits are compared bit for bit across modules, so each
// constant must be exactly the float its decimal literal gives.
TEST(MR_CONSTANTS, HoldTheirExactBitPatterns) {
  struct Case {
    const char* name;
    float value;
    std::uint32_t bits;
  };
  const Case cases[] = {
      {"MAX_FLOAT", MAX_FLOAT, 0x7f7fc99eu},
      {"MIN_FLOAT", MIN_FLOAT, 0x0082ab1eu},
      {"FLOAT_TOLERANCE", FLOAT_TOLERANCE, 0x3a83126fu},
      {"FLOAT_EPSILON", FLOAT_EPSILON, 0x34000000u},
      {"PI", PI, 0x40490fdbu},
      {"HALF_PI", HALF_PI, 0x3fc90fdbu},
      {"QUARTER_PI", QUARTER_PI, 0x3f490fdbu},
      {"EIGHTH_PI", EIGHTH_PI, 0x3ec90fdbu},
      {"TWO_PI", TWO_PI, 0x40c90fdbu},
      {"FOUR_PI", FOUR_PI, 0x41490fdbu},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(c.value), c.bits) << c.name;
  }
}

}  // namespace
}  // namespace MRV
