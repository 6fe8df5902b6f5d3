#include "engine/core/MR_BOUNDED_NUMBER.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/MR_NUMBER_TEXT.h"
#include "engine/core/MR_STRINGS.h"

namespace MRV {

namespace {

std::string fNumberText(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.10g", value);
  return buffer;
}

// Whether a refusal is named each time it is met or once a run.
enum class eSaying { Each, Once };

// The most refusals remembered as said: far more than the fonts of the game
// could all give, and few enough that a reader fed endless new values (a
// fuzzer) does not grow without bound; past it a new refusal is said each time.
constexpr std::size_t kMostRemembered = 1 << 16;

// True the first time the line is asked about in the run. Fonts are read on
// the loader's thread as well as the main one.
bool fFirstTime(const std::string& line) {
  static std::mutex lock;
  static std::set<std::string> said;
  const std::lock_guard<std::mutex> guard(lock);
  if (said.contains(line)) return false;
  if (said.size() < kMostRemembered) said.insert(line);
  return true;
}

void fRefuse(std::string_view file, std::string_view field, std::string_view shown, std::string_view why,
             std::string_view fallback, eSaying saying = eSaying::Each) {
  std::string line(file);
  line.append(": ").append(field).append(" \"").append(shown).append("\" ").append(why);
  line.append("; ").append(fallback).append(" is used\n");
  if (saying == eSaying::Once && !fFirstTime(line)) return;
  std::fwrite(line.data(), 1, line.size(), stderr);
}

// Empty when the value lies within low..high, else why not. NaN lies nowhere.
std::string fOutside(double value, double low, double high) {
  if (!std::isfinite(value)) return "is not finite";
  if (value >= low && value <= high) return {};
  return "is outside " + fNumberText(low) + ".." + fNumberText(high);
}

// The value when it lies within the limits, else the fallback after the
// message; `shown` is what the file holds.
double fWithin(double value, double low, double high, double fallback, std::string_view shown,
               std::string_view file, std::string_view field, eSaying saying = eSaying::Each) {
  const std::string why = fOutside(value, low, high);
  if (why.empty()) return value;
  fRefuse(file, field, shown, why, fNumberText(fallback), saying);
  return fallback;
}

template <class T>
T fBoundedText(const char* text, T low, T high, T fallback, std::string_view file, std::string_view field,
               eSaying saying = eSaying::Each) {
  if (text == nullptr || *text == '\0') return fallback;
  const std::optional<double> value = fLeadingNumber(text);
  if (!value) {
    fRefuse(file, field, text, "is not a number", fNumberText(fallback), saying);
    return fallback;
  }
  return static_cast<T>(fWithin(*value, low, high, fallback, text, file, field, saying));
}

// The number at `axis` (0 for x, 1 for y) of the text "x y"; a text of fewer
// numbers gives the fallback, as the value types read it.
template <class T>
T fBoundedPair(const char* text, std::size_t axis, T low, T high, T fallback, std::string_view file,
               std::string_view field) {
  const std::vector<std::string> xy = fSplitText(text);
  if (xy.size() < 2) return fallback;
  return fBoundedText(xy[axis].c_str(), low, high, fallback, file,
                      std::string(field) + (axis == 0 ? " x" : " y"));
}

}  // namespace

int fBoundedInt(const char* text, int low, int high, int fallback, std::string_view file,
                std::string_view field) {
  return fBoundedText(text, low, high, fallback, file, field);
}

int fBoundedIntOnce(const char* text, int low, int high, int fallback, std::string_view file,
                    std::string_view field) {
  return fBoundedText(text, low, high, fallback, file, field, eSaying::Once);
}

float fBoundedFloat(const char* text, float low, float high, float fallback, std::string_view file,
                    std::string_view field) {
  return fBoundedText(text, low, high, fallback, file, field);
}

MS_POINT2I fBoundedPoint(const char* text, int low, int high, MS_POINT2I fallback, std::string_view file,
                         std::string_view field) {
  MS_POINT2I point;
  point.fSet(fBoundedPair<int>(text, 0, low, high, fallback.x, file, field),
             fBoundedPair<int>(text, 1, low, high, fallback.y, file, field));
  return point;
}

MS_VECTOR2 fBoundedVector(const char* text, float low, float high, MS_VECTOR2 fallback, std::string_view file,
                          std::string_view field) {
  return fBoundedVector(text, MS_VECTOR2(low, low), MS_VECTOR2(high, high), fallback, file, field);
}

MS_VECTOR2 fBoundedVector(const char* text, MS_VECTOR2 low, MS_VECTOR2 high, MS_VECTOR2 fallback,
                          std::string_view file, std::string_view field) {
  return MS_VECTOR2(fBoundedPair<float>(text, 0, low.x, high.x, fallback.x, file, field),
                    fBoundedPair<float>(text, 1, low.y, high.y, fallback.y, file, field));
}

int fBoundedInt(long long value, int low, int high, int fallback, std::string_view file,
                std::string_view field) {
  if (value >= low && value <= high) return static_cast<int>(value);
  return static_cast<int>(
      fWithin(static_cast<double>(value), low, high, fallback, std::to_string(value), file, field));
}

double fClampedFloat(double value, double low, double high, double fallback, std::string_view file,
                     std::string_view field) {
  const std::string why = fOutside(value, low, high);
  if (why.empty()) return value;
  const double kept = !std::isfinite(value) ? fallback : value < low ? low : high;
  fRefuse(file, field, fNumberText(value), why, fNumberText(kept));
  return kept;
}

int fClampedInt(long long value, int low, int high, std::string_view file, std::string_view field) {
  if (value >= low && value <= high) return static_cast<int>(value);
  const int kept = value < low ? low : high;
  fRefuse(file, field, std::to_string(value), fOutside(static_cast<double>(value), low, high),
          std::to_string(kept));
  return kept;
}

}  // namespace MRV
