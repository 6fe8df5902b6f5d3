/*
 * Tests fWideVsprintf, the wide printf-like formatter that takes its arguments as a list of
 * MS_FORMAT_ARG values, and its variadic wrapper fWideSprintf. Each parameterised case gives a
 * capacity in wide characters, a format, the arguments, the expected text and the expected return
 * count. The test buffer is longer than the capacity and filled with '#', so any write at or past
 * the capacity is caught. Separate tests cover missing buffers or formats, the argument kinds the
 * variadic form accepts, very high precision and the decimal point under a comma locale.
 */
#include "engine/core/MR_WIDE_FORMAT.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/CommaLocale.h"

namespace {

using namespace MRV;

// One formatter call and its outcome; capacity counts the terminator, and result is what
// fWideVsprintf must return.
struct FormatCase {
  const char* label;
  int capacity;
  const wchar_t* format;
  std::vector<MS_FORMAT_ARG> args;
  std::wstring expected;
  int result;
};

// Lets gtest print a case by its label instead of its raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.label; }

// Turns a braced list of mixed values into arguments, each element converted to MS_FORMAT_ARG.
std::vector<MS_FORMAT_ARG> fArgs(std::initializer_list<MS_FORMAT_ARG> list) {
  return std::vector<MS_FORMAT_ARG>(list);
}

int fLength(const std::wstring& text) { return static_cast<int>(text.size()); }

// A case whose whole text fits: the result is its length.
FormatCase fFits(const char* label, const wchar_t* format, std::vector<MS_FORMAT_ARG> args,
                 std::wstring expected) {
  // 256 is larger than any of these texts, so nothing is cut.
  const int length = fLength(expected);
  return FormatCase{label, 256, format, std::move(args), std::move(expected), length};
}

class WideFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(WideFormat, WritesTheExpectedTextAndCount) {
  const FormatCase& c = GetParam();
  // Eight '#' slots lie past the capacity; the formatter may use indices 0 to capacity - 1, the
  // terminator included.
  std::vector<wchar_t> buffer(static_cast<size_t>(c.capacity) + 8, L'#');
  EXPECT_EQ(fWideVsprintf(buffer.data(), c.capacity, c.format, c.args), c.result);
  // Read up to the terminator, so the formatter must have written one inside the capacity.
  EXPECT_EQ(std::wstring(buffer.data()), c.expected);
  // Nothing is written past the capacity.
  for (size_t i = static_cast<size_t>(c.capacity); i < buffer.size(); ++i) {
    ASSERT_EQ(buffer[i], L'#') << "written past the capacity at " << i;
  }
}

// A null typed as a wide-text pointer, so the argument built from it is a text rather than an
// integer or a nullptr_t.
const wchar_t* const kNullText = nullptr;

// The minus sign goes before zero padding and after blank padding, a width never shortens a
// number, l and precision are ignored, and %u shows the int's bits as 32-bit unsigned, so -1 is
// 4294967295.
INSTANTIATE_TEST_SUITE_P(
    Integers, WideFormat,
    ::testing::Values(fFits("widthAndZeroFlag", L"%3i|%03i|%i", fArgs({7, 7, 1234}), L"  7|007|1234"),
                      fFits("negative", L"%d", fArgs({-5}), L"-5"),
                      fFits("negativeZeroPadded", L"%04d", fArgs({-5}), L"-005"),
                      fFits("minusBeforeZeros", L"%05d", fArgs({-42}), L"-0042"),
                      fFits("minusAfterBlanks", L"%5d", fArgs({-42}), L"  -42"),
                      fFits("zero", L"%d", fArgs({0}), L"0"),
                      fFits("widthShorterThanNumber", L"%2d", fArgs({123456}), L"123456"),
                      fFits("smallestInt", L"%i", fArgs({INT_MIN}), L"-2147483648"),
                      fFits("longFlagIgnored", L"%ld|%li", fArgs({12, -3}), L"12|-3"),
                      fFits("precisionIgnored", L"%.5d", fArgs({42}), L"42"),
                      fFits("unsignedOfMinusOne", L"%u", fArgs({-1}), L"4294967295"),
                      fFits("unsignedWidth", L"%05u", fArgs({42u}), L"00042"),
                      fFits("textAroundNumbers", L"Level %d of %d!", fArgs({3, 20}), L"Level 3 of 20!")),
    [](const auto& info) { return std::string(info.param.label); });

// Text is right-aligned, never cut by a precision and blank-padded even with the 0 flag. Reals
// round as printf does, %f accepts an integer argument, and infinity is padded with blanks despite
// the 0 flag.
INSTANTIATE_TEST_SUITE_P(
    TextsAndReals, WideFormat,
    ::testing::Values(fFits("textRightAligned", L"%5s", fArgs({L"ab"}), L"   ab"),
                      fFits("textNeverCutByPrecision", L"%.1s", fArgs({L"abc"}), L"abc"),
                      fFits("textIgnoresZeroFlag", L"%05s", fArgs({L"ab"}), L"   ab"),
                      fFits("emptyText", L"[%s]", fArgs({L""}), L"[]"),
                      fFits("realPrecision", L"%.2f", fArgs({3.14159}), L"3.14"),
                      fFits("realDefaultPrecision", L"%f", fArgs({1.5}), L"1.500000"),
                      fFits("realFloatArgument", L"%.1f", fArgs({0.25f}), L"0.2"),
                      fFits("realZeroPaddedNegative", L"%08.3f", fArgs({-3.14159}), L"-003.142"),
                      fFits("realBlankPadded", L"%7.1f", fArgs({2.75}), L"    2.8"),
                      fFits("realNoDecimals", L"%.f", fArgs({7.0}), L"7"),
                      fFits("realLongFlag", L"%lf", fArgs({0.5}), L"0.500000"),
                      fFits("realFromInteger", L"%.1f", fArgs({3}), L"3.0"),
                      fFits("infinityPaddedWithBlanks", L"%06f",
                            fArgs({std::numeric_limits<double>::infinity()}), L"   inf")),
    [](const auto& info) { return std::string(info.param.label); });

// A lone % at the end and a conversion cut off by the end of the format vanish. A character that
// is no known conversion, here '-' or 'c', is copied without its %, takes no argument, and what
// follows is plain text.
INSTANTIATE_TEST_SUITE_P(
    PercentsAndBadConversions, WideFormat,
    ::testing::Values(fFits("doublePercent", L"100%%", fArgs({}), L"100%"),
                      fFits("trailingPercent", L"abc%", fArgs({}), L"abc"),
                      fFits("endsInsideConversion", L"ab%05", fArgs({1}), L"ab"),
                      fFits("endsAfterLongFlag", L"x%l", fArgs({1}), L"x"),
                      fFits("unknownLetterCopied", L"%-5d", fArgs({1}), L"-5d"),
                      fFits("unknownLetterTakesNoArgument", L"%c%d", fArgs({9}), L"c9"),
                      // Formats come from data files: a wrong or missing argument
                      // leaves the conversion as written instead of reading garbage.
                      fFits("textWhereIntegerGiven", L"Hi %s!", fArgs({5}), L"Hi %s!"),
                      fFits("integerWhereTextGiven", L"%d coins", fArgs({L"ten"}), L"%d coins"),
                      fFits("realWhereTextGiven", L"%.2f", fArgs({L"x"}), L"%.2f"),
                      fFits("integerWhereRealGiven", L"%03d", fArgs({1.5}), L"%03d"),
                      fFits("missingArgument", L"%d and %5d", fArgs({1}), L"1 and %5d"),
                      fFits("mismatchUsesUpItsArgument", L"%s has %d", fArgs({3, 4}), L"%s has 4"),
                      fFits("extraArgumentsIgnored", L"%d", fArgs({1, 2}), L"1"),
                      fFits("noArgumentsAtAll", L"%s|%d|%f", fArgs({}), L"%s|%d|%f")),
    [](const auto& info) { return std::string(info.param.label); });

// The result is the count actually written, at most capacity - 1 since the terminator takes the
// last slot. A width too large for an int still stops at the capacity: 7 blanks and the
// terminator.
INSTANTIATE_TEST_SUITE_P(
    CapacityCuts, WideFormat,
    ::testing::Values(FormatCase{"numberCutMidway", 3, L"%i", fArgs({1234}), L"12", 2},
                      FormatCase{"capacityOneGivesEmptyText", 1, L"%i", fArgs({1234}), L"", 0},
                      FormatCase{"cutInsidePadding", 4, L"%10d", fArgs({5}), L"   ", 3},
                      FormatCase{"cutAfterMinus", 2, L"%05d", fArgs({-42}), L"-", 1},
                      FormatCase{"cutInsideText", 5, L"%s", fArgs({L"abcdefgh"}), L"abcd", 4},
                      FormatCase{"cutInsideReal", 3, L"%.2f", fArgs({3.14159}), L"3.", 2},
                      FormatCase{"cutInPlainText", 4, L"abcdef", fArgs({}), L"abc", 3},
                      FormatCase{"cutInsideLiteralConversion", 3, L"%s", fArgs({1}), L"%s", 2},
                      FormatCase{"exactFit", 5, L"%d", fArgs({1234}), L"1234", 4},
                      FormatCase{"hugeWidthStopsAtCapacity", 8, L"%99999999999999d", fArgs({1}), L"       ",
                                 7},
                      // A null text ends formatting: result 0, the text before it kept.
                      FormatCase{"nullTextEndsWithZero", 32, L"ab%scd%d", fArgs({kNullText, 5}), L"ab", 0}),
    [](const auto& info) { return std::string(info.param.label); });

// A zero or negative capacity, a null format or a null buffer writes nothing and returns 0; the
// buffer keeps "xyz".
TEST(WideFormat, NothingHappensWithoutRoomOrFormat) {
  wchar_t buffer[4] = {L'x', L'y', L'z', L'\0'};
  EXPECT_EQ(fWideSprintf(buffer, 0, L"%d", 5), 0);
  EXPECT_EQ(fWideSprintf(buffer, -3, L"%d", 5), 0);
  EXPECT_EQ(fWideSprintf(buffer, 4, nullptr, 5), 0);
  EXPECT_EQ(std::wstring(buffer), L"xyz");
  EXPECT_EQ(fWideSprintf(nullptr, 4, L"%d", 5), 0);
}

// The variadic form accepts std::wstring, wide literals, a mutable wide array, long long, an
// unsigned above INT_MAX, short, float and double.
TEST(WideFormat, VariadicFormTakesEveryArgumentKind) {
  wchar_t buffer[128];
  const std::wstring name = L"Anna";
  wchar_t mutableText[] = L"xy";
  const int written = fWideSprintf(buffer, 128, L"%s|%s|%s|%d|%u|%d|%.1f|%.2f", name, L"const", mutableText,
                                   7LL, 3000000000u, static_cast<short>(-2), 1.25f, 2.5);
  const std::wstring expected = L"Anna|const|xy|7|3000000000|-2|1.2|2.50";
  EXPECT_EQ(std::wstring(buffer), expected);
  EXPECT_EQ(written, static_cast<int>(expected.size()));

  // With no arguments the format is copied as plain text and its length returned.
  EXPECT_EQ(fWideSprintf(buffer, 128, L"plain"), 5);
  EXPECT_EQ(std::wstring(buffer), L"plain");
}

// Precision beyond what a double can hold still prints the zeros it asks for.
TEST(WideFormat, VeryHighPrecisionAppendsZeros) {
  std::vector<wchar_t> buffer(4096);
  // 0.5 is exact in binary, so every requested decimal after its one digit is 0.
  const int written = fWideSprintf(buffer.data(), 4096, L"%.1500f", 0.5);
  const std::wstring expected = L"0.5" + std::wstring(1499, L'0');
  EXPECT_EQ(written, static_cast<int>(expected.size()));
  EXPECT_EQ(std::wstring(buffer.data()), expected);

  const double largest = std::numeric_limits<double>::max();
  // The largest double has 309 digits before the point.
  EXPECT_EQ(fWideSprintf(buffer.data(), 4096, L"%.0f", largest), 309);
}

TEST(WideFormat, DecimalPointIgnoresTheUsersLocale) {
  const std::string comma = fFindCommaLocale();
  if (comma.empty()) {
    GTEST_SKIP() << "no comma-decimal locale is installed or can be built here";
  }
  ASSERT_NE(std::setlocale(LC_ALL, comma.c_str()), nullptr);
  wchar_t probe[32];
  // Makes sure the C runtime really prints a comma before the formatter is checked against it.
  std::swprintf(probe, 32, L"%.1f", 1.5);
  ASSERT_EQ(std::wstring(probe), L"1,5") << "the locale did not take effect";

  wchar_t buffer[32];
  fWideSprintf(buffer, 32, L"%.1f|%f", 1.5, 0.25);
  EXPECT_EQ(std::wstring(buffer), L"1.5|0.250000");
  // Restores the C locale so later tests see a point again.
  std::setlocale(LC_ALL, "C");
}

}  // namespace
