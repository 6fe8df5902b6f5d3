/*
 * Tests MS_COLOR, a 4-byte packed ARGB colour with per-byte wrapping arithmetic, its decimal text
 * reader and fHexToColor, and MS_COLORF, a float colour that converts to and from the packed form
 * with clamping and rounding.
 */
#include "engine/core/MS_COLOR.h"

#include <gtest/gtest.h>

#include <cmath>

#include <cstring>

#include "engine/core/MS_COLORF.h"

namespace MRV {
namespace {

TEST(MS_COLOR, MemoryImageIsThePackedArgbValue) {
  static_assert(sizeof(MS_COLOR) == 4);
  MS_COLOR c(0x80ff4020u);
  std::uint32_t image = 0;
  // The object's four bytes, read as one uint32 in host byte order, equal the ARGB value.
  std::memcpy(&image, &c, sizeof image);
  EXPECT_EQ(image, 0x80ff4020u);
  EXPECT_EQ(c.a, 0x80);
  EXPECT_EQ(c.r, 0xff);
  EXPECT_EQ(c.g, 0x40);
  EXPECT_EQ(c.b, 0x20);
  // A default colour is opaque white.
  EXPECT_EQ(MS_COLOR().fToARGB(), 0xffffffffu);
}

TEST(MS_COLOR, ComponentConstructorTakesAlphaFirstAndKeepsLowBytes) {
  EXPECT_EQ(MS_COLOR(255, 255, 0, 0).fToARGB(), 0xffff0000u);
  // Only each argument's low byte is kept: 0x180 gives 0x80, -1 gives 0xff, 256 gives 0.
  EXPECT_EQ(MS_COLOR(0x180, -1, 256, 0x12).fToARGB(), 0x80ff0012u);
  MS_COLOR c;
  c.fSetARGB(0x01020304u);
  EXPECT_EQ(c, MS_COLOR(1, 2, 3, 4));
}

TEST(MS_COLOR, ArithmeticWrapsPerByte) {
  // Each byte wraps on its own with no carry: 0x80 + 0x80 in alpha and 0xff + 0x01 in red both
  // give 0.
  EXPECT_EQ((MS_COLOR(0x80ff0000u) + MS_COLOR(0x80010000u)).fToARGB(), 0u);
  EXPECT_EQ((MS_COLOR(0x00000001u) - MS_COLOR(0x00000002u)).fToARGB(), 0x000000ffu);
  EXPECT_EQ((MS_COLOR(0x80402010u) * 2u).fToARGB(), 0x00804020u);
  EXPECT_EQ((MS_COLOR(0xff804020u) / std::uint8_t{2}).fToARGB(), 0x7f402010u);
}

TEST(MS_COLOR, ReadsDecimalAlphaRedGreenBlue) {
  struct Case {
    const char* text;
    std::uint32_t expected;
  };
  // The text holds alpha, red, green and blue in decimal; a fifth number is ignored, fewer than
  // four leave the colour as it was, and each value keeps its low byte.
  const Case cases[] = {
      {"255 255 0 0", 0xffff0000u}, {"128 255 0 0 9", 0x80ff0000u},
      {"255 0 0", 0x12345678u},     {"", 0x12345678u},
      {nullptr, 0x12345678u},       {"0  7 8", 0x00000708u},
      {"256 -1 0 1", 0x00ff0001u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(null)");
    MS_COLOR color(0x12345678u);
    color.fFromText(c.text);
    EXPECT_EQ(color.fToARGB(), c.expected);
  }
}

TEST(MS_COLOR, ReadsHexadecimalAsUnsigned32Bits) {
  struct Case {
    const char* text;
    std::uint32_t expected;
  };
  // Overlong values saturate at 0xffffffff; a minus sign or a bare 0x gives 0.
  const Case cases[] = {
      {"ff808080", 0xff808080u},
      {"0xFF808080", 0xff808080u},
      {"80ff0000", 0x80ff0000u},
      {"ff", 0xffu},
      {"12zz", 0x12u},
      {"", 0u},
      {"zz", 0u},
      {"-1", 0u},
      {nullptr, 0u},
      {"0x", 0u},
      {"1ffffffff", 0xffffffffu},
      {"ffffffffffffffffff", 0xffffffffu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(null)");
    EXPECT_EQ(fHexToColor(c.text), c.expected);
  }
}

TEST(MS_COLORF, DefaultsToTransparentBlackAndReadsPackedBytes) {
  EXPECT_EQ(MS_COLORF(), MS_COLORF(0.0f, 0.0f, 0.0f, 0.0f));
  // Each byte is divided by 255.
  MS_COLORF c(0x80ff0033u);
  EXPECT_FLOAT_EQ(c.a, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(c.r, 1.0f);
  EXPECT_FLOAT_EQ(c.g, 0.0f);
  EXPECT_FLOAT_EQ(c.b, 0.2f);
  EXPECT_EQ(c.fToARGB(), 0x80ff0033u);
}

TEST(MS_COLORF, PackingClampsAndRounds) {
  struct Case {
    MS_COLORF c;
    std::uint32_t expected;
  };
  // Components are listed red, green, blue, alpha, unlike MS_COLOR's alpha first. Each is clamped
  // to [0, 1] and rounded to the nearest byte: 0.5 gives 0x80, 0.002 * 255 = 0.51 gives 1, and NaN
  // gives 0.
  const Case cases[] = {
      {{1.2f, 0.5f, -0.1f, 1.0f}, 0xffff8000u},
      {{0.0f, 0.0f, 0.0f, 0.0f}, 0x00000000u},
      {{0.998f, 0.002f, 0.001f, 2.0f}, 0xfffe0100u},
      {{std::nanf(""), 1.0f, 1.0f, 1.0f}, 0xff00ffffu},
  };
  for (const Case& c : cases) EXPECT_EQ(c.c.fToARGB(), c.expected);
}

TEST(MS_COLORF, ArithmeticIsPerComponentWithoutClamping) {
  MS_COLORF a(0.5f, 0.25f, 1.0f, 0.75f);
  MS_COLORF b(0.75f, 0.25f, 0.5f, 0.5f);
  EXPECT_EQ(a + b, MS_COLORF(1.25f, 0.5f, 1.5f, 1.25f));
  EXPECT_EQ(a - b, MS_COLORF(-0.25f, 0.0f, 0.5f, 0.25f));
  EXPECT_EQ(a * b, MS_COLORF(0.375f, 0.0625f, 0.5f, 0.375f));
  EXPECT_EQ(a * 2.0f, MS_COLORF(1.0f, 0.5f, 2.0f, 1.5f));
  EXPECT_EQ(a / 0.5f, MS_COLORF(1.0f, 0.5f, 2.0f, 1.5f));
  a += b;
  a -= MS_COLORF(0.25f, 0.0f, 0.0f, 0.0f);
  a *= 2.0f;
  // After += b the colour is (1.25, 0.5, 1.5, 1.25), after -= it is (1.0, 0.5, 1.5, 1.25), and
  // doubling gives (2, 1, 3, 2.5).
  EXPECT_EQ(a, MS_COLORF(2.0f, 1.0f, 3.0f, 2.5f));
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace MRV
