/*
 * Checks the string helpers: splitting that consumes its input, replacement, space counting, wide
 * and narrow conversion one character at a time, hex parsing, number-to-wide-text formatting and
 * trimming.
 */
#include "engine/core/MR_STRINGS.h"

#include <gtest/gtest.h>

namespace MRV {
namespace {

using Pieces = std::vector<std::string>;

// With drop false each separator stays at the end of its piece. Two separators in a row give an
// empty piece between them, and a separator at the very end adds no piece after it, so "a " gives
// one piece and "a  " two.
TEST(MR_STRINGS, SplitKeepsEmptyPiecesButNoTrailingOne) {
  struct Case {
    std::string text;
    char separator;
    bool drop;
    Pieces expected;
  };
  const Case cases[] = {
      {"a  b", ' ', true, {"a", "", "b"}},
      {"1 2 3", ' ', false, {"1 ", "2 ", "3"}},
      {" a", ' ', true, {"", "a"}},
      {"a ", ' ', true, {"a"}},
      {"a  ", ' ', true, {"a", ""}},
      {"", ' ', true, {}},
      {" ", ' ', true, {""}},
      {" ", ' ', false, {" "}},
      {"data/share/main", '/', true, {"data", "share", "main"}},
      {"no separator", ',', true, {"no separator"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("[" + c.text + "]");
    std::string text = c.text;
    EXPECT_EQ(fSplitString(text, c.separator, c.drop), c.expected);
    // The split uses up its input: the caller's string is left empty.
    EXPECT_TRUE(text.empty());
  }
}

// Entries already in the output list stay in front of the new pieces.
TEST(MR_STRINGS, SplitIntoAppendsToTheCallersList) {
  std::string text = "x y";
  Pieces out{"kept"};
  fSplitStringInto(text, ' ', out, true);
  EXPECT_EQ(out, (Pieces{"kept", "x", "y"}));
  // Splits on spaces with the separators dropped; a null text gives no pieces.
  EXPECT_EQ(fSplitText("1  2"), (Pieces{"1", "", "2"}));
  EXPECT_EQ(fSplitText(nullptr), Pieces{});
}

TEST(MR_STRINGS, CountSpaces) {
  // Only ' ' counts, not tabs or newlines.
  EXPECT_EQ(fCountSpaces("a b  c"), 3);
  EXPECT_EQ(fCountSpaces(""), 0);
  EXPECT_EQ(fCountSpaces("\t\n"), 0);
}

TEST(MR_STRINGS, ReplaceAllSearchesOnAfterTheInsertedText) {
  struct Case {
    std::string text;
    const char* what;
    const char* with;
    std::string expected;
  };
  // Searching goes on after each inserted text, so replacing "a" by "aa" in "aaa" stops at six
  // a's. An empty or null search text changes nothing, and a null replacement removes each match.
  const Case cases[] = {
      {"C:\\dir\\file", "\\", "/", "C:/dir/file"},
      {"aaa", "a", "aa", "aaaaaa"},
      {"abcabc", "bc", "", "aa"},
      {"abc", "", "x", "abc"},
      {"abc", nullptr, "x", "abc"},
      {"abc", "b", nullptr, "ac"},
      {"xyz", "q", "r", "xyz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = c.text;
    // -1 comes back in every case here, whether or not anything was replaced.
    EXPECT_EQ(fReplaceAll(text, c.what, c.with), -1);
    EXPECT_EQ(text, c.expected);
  }
  std::string path = "a\\b\\\\c";
  // Each backslash becomes one slash, so a doubled backslash stays doubled.
  fNormalizeSlashes(path);
  EXPECT_EQ(path, "a/b//c");
}

TEST(MR_STRINGS, WideAndNarrowConvertOneCharacterEach) {
  EXPECT_EQ(fWideToNarrow(L"abc"), "abc");
  // Only the low byte of each wide character is kept: 0x1e9 becomes 0xe9.
  EXPECT_EQ(fWideToNarrow(std::wstring(1, static_cast<wchar_t>(0x1e9))), std::string(1, '\xe9'));
  EXPECT_EQ(fNarrowToWide("ab"), L"ab");
  // The byte 0xe9 widens to 0xe9, taken as unsigned rather than sign-extended.
  EXPECT_EQ(fNarrowToWide("\xe9"), std::wstring(1, static_cast<wchar_t>(0xe9)));
  EXPECT_EQ(fNarrowToWide(""), L"");
}

TEST(MR_STRINGS, HexStringToInt) {
  struct Case {
    const char* text;
    int expected;
  };
  // Parsing stops at the first non-hex character, accepts a 0x prefix and keeps the 32 bits as a
  // signed int, so "ffffffff" is -1; more digits than 32 bits hold also give -1.
  const Case cases[] = {
      {"ff", 255},      {"FF", 255},
      {"1a2b", 0x1a2b}, {"12zz", 0x12},
      {"", 0},          {"zz", 0},
      {"0x10", 0x10},   {"ff808080", static_cast<int>(0xff808080u)},
      {"ffffffff", -1}, {"123456789abc", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(fHexStringToInt(c.text), c.expected);
  }
}

TEST(MR_STRINGS, NumbersToWideTextUseDefaultStreamFormatting) {
  struct Case {
    float value;
    const wchar_t* text;
  };
  // Six significant digits, no trailing zeros, and exponent form once more digits would be needed,
  // as a default wide stream prints.
  const Case cases[] = {
      {2.5f, L"2.5"}, {100.0f, L"100"},     {1234567.0f, L"1.23457e+06"},
      {0.0f, L"0"},   {-0.125f, L"-0.125"}, {0.0001f, L"0.0001"},
  };
  for (const Case& c : cases) EXPECT_EQ(fFloatToWideString(c.value), c.text);
  EXPECT_EQ(fIntToWideString(-42), L"-42");
  EXPECT_EQ(fIntToWideString(1234567), L"1234567");
}

// Spaces and no-break spaces go from both ends; whatever stands between the
// first and the last other character stays.
TEST(MR_STRINGS, TrimSpacesLeavesOutTheSpacesAtBothEnds) {
  struct Case {
    const wchar_t* text;
    const wchar_t* trimmed;
  };
  // No-break spaces are trimmed like spaces; tabs are not.
  const Case cases[] = {
      {L"Zo\u00eb ", L"Zo\u00eb"}, {L"   Ana", L"Ana"}, {L" a  b ", L"a  b"},
      {L"\u00a0x\u00a0 ", L"x"},   {L"   ", L""},       {L"", L""},
      {L"\ttab\t", L"\ttab\t"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fTrimSpaces(c.text), c.trimmed) << ::testing::PrintToString(std::wstring(c.text));
}

}  // namespace
}  // namespace MRV
