#pragma once

#include "engine/core/MT_LENGTH_ORDERED.h"

// A float 2D vector: screen positions, offsets, directions and sizes. A plain
// value type; XML readers fill it from "x y".
namespace MRV {

struct MS_VECTOR2 : MT_LENGTH_ORDERED<MS_VECTOR2> {
  float x = 0.0f;
  float y = 0.0f;

  MS_VECTOR2() = default;
  explicit MS_VECTOR2(float value) : x(value), y(value) {}
  MS_VECTOR2(float px, float py) : x(px), y(py) {}

  MS_VECTOR2& fSet(float px, float py);
  MS_VECTOR2& operator=(float value);
  void fClear();

  MS_VECTOR2 operator+(const MS_VECTOR2& o) const { return {x + o.x, y + o.y}; }
  MS_VECTOR2 operator-(const MS_VECTOR2& o) const { return {x - o.x, y - o.y}; }
  MS_VECTOR2 operator*(const MS_VECTOR2& o) const { return {x * o.x, y * o.y}; }
  MS_VECTOR2 operator/(const MS_VECTOR2& o) const { return {x / o.x, y / o.y}; }
  MS_VECTOR2 operator+(float s) const { return {x + s, y + s}; }
  MS_VECTOR2 operator-(float s) const { return {x - s, y - s}; }
  MS_VECTOR2 operator*(float s) const { return {x * s, y * s}; }
  MS_VECTOR2 operator/(float s) const { return {x / s, y / s}; }
  MS_VECTOR2 operator-() const { return {-x, -y}; }

  MS_VECTOR2& operator+=(const MS_VECTOR2& o) { return *this = *this + o; }
  MS_VECTOR2& operator-=(const MS_VECTOR2& o) { return *this = *this - o; }
  MS_VECTOR2& operator*=(const MS_VECTOR2& o) { return *this = *this * o; }
  MS_VECTOR2& operator/=(const MS_VECTOR2& o) { return *this = *this / o; }
  MS_VECTOR2& operator+=(float s) { return *this = *this + s; }
  MS_VECTOR2& operator-=(float s) { return *this = *this - s; }
  MS_VECTOR2& operator*=(float s) { return *this = *this * s; }
  MS_VECTOR2& operator/=(float s) { return *this = *this / s; }

  // Component 0 is x, 1 is y; any other index yields 0.
  float operator[](unsigned index) const;
  bool operator!() const { return x == 0.0f && y == 0.0f; }
  bool operator==(const MS_VECTOR2& o) const { return x == o.x && y == o.y; }
  bool operator!=(const MS_VECTOR2& o) const { return !(*this == o); }

  // Ordering by length comes from MT_LENGTH_ORDERED.
  bool fHasEqualLength(const MS_VECTOR2& o) const { return fGetLength() == o.fGetLength(); }

  float fGetMin() const { return x < y ? x : y; }
  float fGetMax() const { return x > y ? x : y; }
  float fGetLengthSq() const { return x * x + y * y; }
  float fGetLength() const;
  float fDot(const MS_VECTOR2& o) const { return x * o.x + y * o.y; }
  // A quarter turn: (-y, x).
  MS_VECTOR2 fGetPerpendicular() const { return {-y, x}; }
  float fGetDistance(const MS_VECTOR2& o) const { return (*this - o).fGetLength(); }
  // Scales to unit length and returns the former length; a zero vector stays.
  float fNormalize();
  // Direction angle in [0, 2*pi), from +x towards +y.
  float fGetAngle() const;
  // Angle from this vector to the other, in (0, 2*pi]: the same direction
  // gives 2*pi, and so does a zero vector.
  float fGetAngleTo(const MS_VECTOR2& o) const;

  // "x.xxx y.yyy" in a buffer shared by all 2D vectors.
  const char* fToText() const;
  // Reads "x y"; with fewer than two pieces the vector stays.
  void fFromText(const char* text);
};

}  // namespace MRV
