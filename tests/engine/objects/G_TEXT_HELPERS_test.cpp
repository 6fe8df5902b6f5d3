/*
 * These tests check the free text helpers: exact hot-spot names with the middle as fallback,
 * splitting seconds into hours, minutes and seconds and formatting them, and turning platform
 * letters into codes and codes into names. The platform checks include a round trip between the
 * two.
 */
#include "engine/objects/G_TEXT_HELPERS.h"

#include <gtest/gtest.h>

#include <limits>

using namespace MRV_GF;

// The name table order is the hot-spot code. Near misses, lower case, trailing spaces and digit
// text all give 4, the middle.
TEST(TextHelpers, HotSpotNamesAreExactAndDefaultToTheMiddle) {
  const char* names[9] = {"HS_UL", "HS_MU", "HS_UR", "HS_ML", "HS_MID", "HS_MR", "HS_DL", "HS_MD", "HS_DR"};
  for (int code = 0; code < 9; ++code) EXPECT_EQ(fHotSpotFromName(names[code]), code) << names[code];
  for (const char* other : {"hs_ul", "", "HS_UL ", "HS_", "HS_DRX", "8"})
    EXPECT_EQ(fHotSpotFromName(other), 4) << other;
}

// Times under an hour show as minutes:seconds, and from 3600 on as hours:minutes:seconds. Hours
// are not limited to two digits. Fractions are dropped, so 59.9 gives 59.
TEST(TextHelpers, TimesAsText) {
  struct Case {
    float seconds;
    const wchar_t* text;
    int hours, minutes, secs;
  } cases[] = {
      {75.0f, L"01:15", 0, 1, 15},
      {3725.0f, L"01:02:05", 1, 2, 5},
      {59.9f, L"00:59", 0, 0, 59},
      {3600.0f, L"01:00:00", 1, 0, 0},
      {360000.0f, L"100:00:00", 100, 0, 0},
      {0.0f, L"00:00", 0, 0, 0},
      // A countdown past zero, or no number at all, shows zero.
      {-5.0f, L"00:00", 0, 0, 0},
      {std::numeric_limits<float>::quiet_NaN(), L"00:00", 0, 0, 0},
      {-std::numeric_limits<float>::infinity(), L"00:00", 0, 0, 0},
  };
  for (const Case& c : cases) {
    int hours = -1, minutes = -1, secs = -1;
    fSplitSeconds(c.seconds, hours, minutes, secs);
    EXPECT_EQ(hours, c.hours) << c.seconds;
    EXPECT_EQ(minutes, c.minutes) << c.seconds;
    EXPECT_EQ(secs, c.secs) << c.seconds;
    EXPECT_EQ(fTimeToText(c.seconds), c.text) << c.seconds;
  }
}

// Upper and lower case openings both map to the same code. Empty text, unknown text and a null
// pointer give 0.
TEST(TextHelpers, PlatformLettersAndNames) {
  struct Case {
    const char* text;
    int code;
  } cases[] = {{"ios", 2}, {"Iphone", 2}, {"and", 3}, {"Android", 3}, {"osx", 1},
               {"OSX", 1}, {"win", 0},    {"", 0},    {"x", 0}};
  for (const Case& c : cases) EXPECT_EQ(fPlatformFromLetter(c.text), c.code) << c.text;
  EXPECT_EQ(fPlatformFromLetter(nullptr), 0);
  EXPECT_EQ(fPlatformName(1), "osx");
  EXPECT_EQ(fPlatformName(2), "ios");
  EXPECT_EQ(fPlatformName(3), "and");
  EXPECT_EQ(fPlatformName(0), "win");
  // A code with no name falls back to the same name as code 0.
  EXPECT_EQ(fPlatformName(7), "win");
  // Letters and names go round.
  for (int code = 0; code < 4; ++code) EXPECT_EQ(fPlatformFromLetter(fPlatformName(code).c_str()), code);
}
