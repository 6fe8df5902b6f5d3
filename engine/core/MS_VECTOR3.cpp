/*
 * Out-of-line members of the 3D float vector: component access, length taken in double precision,
 * cross product, normalization, matrix transformation handed to MS_MATRIX4, and text conversion
 * through the engine's shared formatting and splitting helpers.
 */
#include "engine/core/MS_VECTOR3.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MR_NUMBER_TEXT.h"
#include "engine/core/MR_STRINGS.h"
#include "engine/core/MS_MATRIX4.h"

namespace MRV {

MS_VECTOR3& MS_VECTOR3::fSet(float px, float py, float pz) {
  x = px;
  y = py;
  z = pz;
  return *this;
}

MS_VECTOR3& MS_VECTOR3::operator=(float value) { return fSet(value, value, value); }

void MS_VECTOR3::fClear() { fSet(0.0f, 0.0f, 0.0f); }

float MS_VECTOR3::operator[](unsigned index) const {
  if (index == 0) return x;
  if (index == 1) return y;
  if (index == 2) return z;
  return 0.0f;
}

float MS_VECTOR3::fGetMin() const { return std::min({x, y, z}); }

float MS_VECTOR3::fGetMax() const { return std::max({x, y, z}); }

float MS_VECTOR3::fGetLength() const {
  // The squared length is formed in float; only the square root is taken in double before
  // narrowing back.
  return static_cast<float>(std::sqrt(static_cast<double>(fGetLengthSq())));
}

MS_VECTOR3 MS_VECTOR3::fCross(const MS_VECTOR3& o) const {
  // Right-handed component formula: (1, 0, 0) crossed with (0, 1, 0) gives (0, 0, 1).
  return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
}

float MS_VECTOR3::fGetLengthDifference(const MS_VECTOR3& o) const {
  return std::fabs(fGetLength() - o.fGetLength());
}

// (3, 4, 0) returns 5 and becomes (0.6, 0.8, 0); a zero vector returns 0 before any division.
float MS_VECTOR3::fNormalize() {
  float length = fGetLength();
  if (length == 0.0f) return 0.0f;
  x /= length;
  y /= length;
  z /= length;
  return length;
}

void MS_VECTOR3::fTransform(const MS_MATRIX4& m) { m.fTransformPoint(*this); }

const char* MS_VECTOR3::fToText() const {
  // Three floats up to 3.4e38 with three decimals each.
  static char buffer[160];
  fFormatText(buffer, sizeof buffer, "%.*f %.*f %.*f", 3, static_cast<double>(x), 3, static_cast<double>(y),
              3, static_cast<double>(z));
  return buffer;
}

void MS_VECTOR3::fFromText(const char* text) {
  std::vector<std::string> pieces = fSplitText(text);
  if (pieces.size() < 3) return;
  x = fTextToFloat(pieces[0].c_str());
  y = fTextToFloat(pieces[1].c_str());
  z = fTextToFloat(pieces[2].c_str());
}

}  // namespace MRV
