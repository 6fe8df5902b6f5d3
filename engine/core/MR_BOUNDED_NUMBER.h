#pragma once

#include <string_view>

#include "engine/core/MS_POINT2I.h"
#include "engine/core/MS_VECTOR2.h"

// How every reader of game data takes a number it can only use within limits:
// a value that is not a number, not finite or outside the limits is refused
// where it is read, named on stderr with its file and field, and the reader's
// default stands in for it. The text and binary readers of one value pass the
// same limits, so a value means the same wherever it is stored.
namespace MRV {

// The longest time in seconds a data file may give a fade, delay or turn:
// a day, far past any the game shows.
inline constexpr float kLongestDataTime = 86400.0f;
// The fastest a data file may have anything move or sweep, in pixels a
// second: far past any the game shows.
inline constexpr float kFastestDataSpeed = 1e6f;
// The furthest from 0 a place, size or gap in pixels a data file gives may
// lie: far past any screen, and small enough that the few of them a control
// adds up stay within an int and are exact as floats.
inline constexpr int kLargestDataPixels = 1 << 16;
// The most of anything a data file may count (coins, a price, sound buffers,
// frames): far past any the game holds, and small enough that a few such
// counts added up stay within an int.
inline constexpr int kLargestDataCount = 1000000;

// The number the text starts with ("C" locale, as fTextToFloat reads it),
// when it lies within low..high; a fraction is cut toward 0. Absent (null)
// or empty text gives the fallback without a message.
int fBoundedInt(const char* text, int low, int high, int fallback, std::string_view file,
                std::string_view field);
float fBoundedFloat(const char* text, float low, float high, float fallback, std::string_view file,
                    std::string_view field);
// fBoundedInt for a file read again and again in one run (a font, which each
// label and box reads for itself): a refusal is named the first time only,
// however often the file gives the field that text again. Safe on any thread.
int fBoundedIntOnce(const char* text, int low, int high, int fallback, std::string_view file,
                    std::string_view field);

// "x y" read as two such numbers, each named "<field> x" or "<field> y"; a
// text of fewer than two gives the fallback whole, as the value types read it.
MS_POINT2I fBoundedPoint(const char* text, int low, int high, MS_POINT2I fallback, std::string_view file,
                         std::string_view field);
MS_VECTOR2 fBoundedVector(const char* text, float low, float high, MS_VECTOR2 fallback, std::string_view file,
                          std::string_view field);
// The same with limits of its own for each axis.
MS_VECTOR2 fBoundedVector(const char* text, MS_VECTOR2 low, MS_VECTOR2 high, MS_VECTOR2 fallback,
                          std::string_view file, std::string_view field);

// The same for a number a binary file holds.
int fBoundedInt(long long value, int low, int high, int fallback, std::string_view file,
                std::string_view field);

// A number a stored file of the player's holds (the players file), read with
// the limits its text reader passes, but brought to the nearer limit rather
// than replaced, so a slightly damaged save keeps what it can; a value that
// is not finite gives the fallback. Either way the change is named on stderr.
double fClampedFloat(double value, double low, double high, double fallback, std::string_view file,
                     std::string_view field);
int fClampedInt(long long value, int low, int high, std::string_view file, std::string_view field);

}  // namespace MRV
