#include "engine/core/MS_VECTOR2.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MR_CONSTANTS.h"
#include "engine/core/MR_NUMBER_TEXT.h"
#include "engine/core/MR_STRINGS.h"

namespace MRV {

MS_VECTOR2& MS_VECTOR2::fSet(float px, float py) {
  x = px;
  y = py;
  return *this;
}

MS_VECTOR2& MS_VECTOR2::operator=(float value) { return fSet(value, value); }

void MS_VECTOR2::fClear() { fSet(0.0f, 0.0f); }

float MS_VECTOR2::operator[](unsigned index) const {
  if (index == 0) return x;
  if (index == 1) return y;
  return 0.0f;
}

float MS_VECTOR2::fGetLength() const { return std::sqrt(fGetLengthSq()); }

float MS_VECTOR2::fNormalize() {
  float length = fGetLength();
  if (length == 0.0f) return 0.0f;
  x /= length;
  y /= length;
  return length;
}

float MS_VECTOR2::fGetAngle() const {
  if (x > 0.0f) {
    float a = std::atan(y / x);
    return y >= 0.0f ? a : a + TWO_PI;
  }
  if (x < 0.0f) return std::atan(y / x) + PI;
  if (y > 0.0f) return HALF_PI;
  if (y < 0.0f) return 3.0f * HALF_PI;
  return 0.0f;
}

float MS_VECTOR2::fGetAngleTo(const MS_VECTOR2& o) const {
  float p = fGetLength() * o.fGetLength();
  if (p == 0.0f) return TWO_PI;
  // Rounding can push the cosine of (anti)parallel vectors just past 1.
  float cosine = std::clamp(fDot(o) / p, -1.0f, 1.0f);
  float a = std::acos(cosine);
  float cross = x * o.y - y * o.x;
  // Same-direction vectors may round to a zero angle with a positive cross
  // product; zero is reported as a full turn, as for every other such pair.
  return cross > 0.0f && a > 0.0f ? a : TWO_PI - a;
}

const char* MS_VECTOR2::fToText() const {
  // Two floats up to 3.4e38 with three decimals each.
  static char buffer[112];
  fFormatText(buffer, sizeof buffer, "%.*f %.*f", 3, static_cast<double>(x), 3, static_cast<double>(y));
  return buffer;
}

void MS_VECTOR2::fFromText(const char* text) {
  std::vector<std::string> pieces = fSplitText(text);
  if (pieces.size() < 2) return;
  x = fTextToFloat(pieces[0].c_str());
  y = fTextToFloat(pieces[1].c_str());
}

}  // namespace MRV
