#pragma once

#include <cstdint>

// A float colour (nominal range 0..1 per component) for colour fades and
// blending arithmetic; converted to the packed form when drawn. Defaults to
// transparent black, unlike MS_COLOR.
namespace MRV {

struct MS_COLORF {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  MS_COLORF() = default;
  // From a packed 0xAARRGGBB value, each byte times 1/255.
  explicit MS_COLORF(std::uint32_t argb);
  MS_COLORF(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}

  // Each component clamped to 0..1 and rounded to a byte.
  std::uint32_t fToARGB() const;

  MS_COLORF operator+(const MS_COLORF& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  MS_COLORF operator-(const MS_COLORF& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  MS_COLORF operator*(const MS_COLORF& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  MS_COLORF operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  MS_COLORF operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
  MS_COLORF& operator+=(const MS_COLORF& o) { return *this = *this + o; }
  MS_COLORF& operator-=(const MS_COLORF& o) { return *this = *this - o; }
  MS_COLORF& operator*=(float s) { return *this = *this * s; }

  bool operator==(const MS_COLORF& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  bool operator!=(const MS_COLORF& o) const { return !(*this == o); }
};

}  // namespace MRV
