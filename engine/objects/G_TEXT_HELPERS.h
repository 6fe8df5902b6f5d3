#pragma once

#include <cmath>
#include <cstdio>
#include <string>

// Small text helpers: anchor names (the sprite reader's), times as text and
// the platform letters of the editions file. They keep no state and may be
// called from any thread.
namespace MRV_GF {

// "HS_UL" 0 .. "HS_DR" 8, compared with case; any other text gives 4 (HS_MID).
inline int fHotSpotFromName(const std::string& name) {
  static const char* const kNames[9] = {"HS_UL", "HS_MU", "HS_UR", "HS_ML", "HS_MID",
                                        "HS_MR", "HS_DL", "HS_MD", "HS_DR"};
  for (int code = 0; code < 9; ++code)
    if (name == kNames[code]) return code;
  return 4;
}

// Whole hours, minutes and seconds of a duration. Negative and non-finite
// durations count as 0, so a countdown that overshoots never prints "00:-5";
// durations past what an int holds are capped there.
inline void fSplitSeconds(float seconds, int& hours, int& minutes, int& secs) {
  double s = std::isfinite(seconds) && seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
  if (s > 2147483647.0) s = 2147483647.0;
  hours = static_cast<int>(s / 3600.0);
  const int rest = static_cast<int>(s) % 3600;
  minutes = rest / 60;
  secs = rest % 60;
}

// "mm:ss", or "hh:mm:ss" once there are hours; every field at least two digits.
inline std::wstring fTimeToText(float seconds) {
  int hours = 0, minutes = 0, secs = 0;
  fSplitSeconds(seconds, hours, minutes, secs);
  char text[48];
  if (hours != 0)
    std::snprintf(text, sizeof text, "%0*i:%0*i:%0*i", 2, hours, 2, minutes, 2, secs);
  else
    std::snprintf(text, sizeof text, "%0*i:%0*i", 2, minutes, 2, secs);
  return std::wstring(text, text + std::char_traits<char>::length(text));
}

// By the first letter: A/a 3 (and), I/i 2 (ios), O/o 1 (osx), anything else 0 (win).
inline int fPlatformFromLetter(const char* text) {
  if (!text) return 0;
  switch (text[0]) {
    case 'A':
    case 'a':
      return 3;
    case 'I':
    case 'i':
      return 2;
    case 'O':
    case 'o':
      return 1;
    default:
      return 0;
  }
}

inline std::string fPlatformName(int code) {
  switch (code) {
    case 1:
      return "osx";
    case 2:
      return "ios";
    case 3:
      return "and";
    default:
      return "win";
  }
}

}  // namespace MRV_GF
