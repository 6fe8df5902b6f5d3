/*
 * Tests two helpers for wide printf-style formats. fFormatArgumentKinds reduces a format to one
 * letter per argument it takes. fFormatIfMatching fills the format only when those letters equal
 * the expected kinds, and otherwise returns the format unchanged.
 */
#include "framework/G_SAFE_FORMAT.h"

#include <gtest/gtest.h>

using MRV_GF::fFormatArgumentKinds;
using MRV_GF::fFormatIfMatching;

TEST(SafeFormat, ConversionsAreReadAsTheFormatterReadsThem) {
  struct Case {
    const wchar_t* format;
    const char* kinds;
  } cases[] = {
      {L"plain", ""},        {L"Buy for %s?", "s"}, {L"%s and %s", "ss"}, {L"%i of %d", "dd"},
      {L"%05.2f %lu", "fu"}, {L"100%% %s", "s"},    {L"50% off", ""},     {L"%-5d", ""},
      {L"cut %", ""},        {L"cut %05", ""},      {L"%%s", ""},
  };
  // "%i" reads as "d". "%05.2f" and "%lu" give "f" and "u". "%%" is a literal percent. A stray or
  // unfinished "%", as in "50% off", "cut %" or "cut %05", and "%-5d" all give no kinds. The
  // streamed size only tells which case failed.
  for (const Case& c : cases)
    EXPECT_EQ(fFormatArgumentKinds(c.format), c.kinds) << std::wstring(c.format).size();
}

TEST(SafeFormat, OnlyAMatchingFormatIsFilledIn) {
  struct Case {
    const wchar_t* format;
    const wchar_t* shown;
  } cases[] = {
      {L"Buy for %s coins?", L"Buy for 250 coins?"},
      {L"[%5s]", L"[  250]"},
      // A translation asking for more, other or no arguments is shown as written.
      {L"%s costs %s", L"%s costs %s"},
      {L"%d coins", L"%d coins"},
      {L"Sure?", L"Sure?"},
  };
  // Every case offers the kinds "s" and the argument L"250". "[%5s]" shows that a width is
  // honoured.
  for (const Case& c : cases) EXPECT_EQ(fFormatIfMatching(c.format, "s", 512, L"250"), c.shown);
  // The filled text is cut at capacity - 1 characters.
  EXPECT_EQ(fFormatIfMatching(L"%s!", "s", 4, L"12345"), L"123");
  EXPECT_EQ(fFormatIfMatching(L"%d/%d", "dd", 16, 3, 7), L"3/7");
}
