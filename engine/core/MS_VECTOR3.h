#pragma once

#include "engine/core/MT_LENGTH_ORDERED.h"

// A float 3D vector: positions with depth, rotations, scales and directions.
// A plain value type; XML readers fill it from "x y z".
namespace MRV {

struct MS_MATRIX4;

struct MS_VECTOR3 : MT_LENGTH_ORDERED<MS_VECTOR3> {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  MS_VECTOR3() = default;
  explicit MS_VECTOR3(float value) : x(value), y(value), z(value) {}
  MS_VECTOR3(float px, float py, float pz) : x(px), y(py), z(pz) {}

  MS_VECTOR3& fSet(float px, float py, float pz);
  MS_VECTOR3& operator=(float value);
  void fClear();

  MS_VECTOR3 operator+(const MS_VECTOR3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  MS_VECTOR3 operator-(const MS_VECTOR3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  MS_VECTOR3 operator*(const MS_VECTOR3& o) const { return {x * o.x, y * o.y, z * o.z}; }
  MS_VECTOR3 operator/(const MS_VECTOR3& o) const { return {x / o.x, y / o.y, z / o.z}; }
  MS_VECTOR3 operator+(float s) const { return {x + s, y + s, z + s}; }
  MS_VECTOR3 operator-(float s) const { return {x - s, y - s, z - s}; }
  MS_VECTOR3 operator*(float s) const { return {x * s, y * s, z * s}; }
  MS_VECTOR3 operator/(float s) const { return {x / s, y / s, z / s}; }
  MS_VECTOR3 operator-() const { return {-x, -y, -z}; }

  MS_VECTOR3& operator+=(const MS_VECTOR3& o) { return *this = *this + o; }
  MS_VECTOR3& operator-=(const MS_VECTOR3& o) { return *this = *this - o; }
  MS_VECTOR3& operator*=(const MS_VECTOR3& o) { return *this = *this * o; }
  MS_VECTOR3& operator/=(const MS_VECTOR3& o) { return *this = *this / o; }
  MS_VECTOR3& operator+=(float s) { return *this = *this + s; }
  MS_VECTOR3& operator-=(float s) { return *this = *this - s; }
  MS_VECTOR3& operator*=(float s) { return *this = *this * s; }
  MS_VECTOR3& operator/=(float s) { return *this = *this / s; }

  // Component 0 is x, 1 is y, 2 is z; any other index yields 0.
  float operator[](unsigned index) const;
  bool operator!() const { return x == 0.0f && y == 0.0f && z == 0.0f; }
  bool operator==(const MS_VECTOR3& o) const { return x == o.x && y == o.y && z == o.z; }
  bool operator!=(const MS_VECTOR3& o) const { return !(*this == o); }

  // Ordering by length comes from MT_LENGTH_ORDERED.

  float fGetMin() const;
  float fGetMax() const;
  float fGetLengthSq() const { return x * x + y * y + z * z; }
  float fGetLength() const;
  float fDot(const MS_VECTOR3& o) const { return x * o.x + y * o.y + z * o.z; }
  MS_VECTOR3 fCross(const MS_VECTOR3& o) const;
  // A quarter turn about the z axis: (-y, x, z).
  MS_VECTOR3 fGetPerpendicular() const { return {-y, x, z}; }
  // |length of this - length of other|
  float fGetLengthDifference(const MS_VECTOR3& o) const;
  // Scales to unit length and returns the former length; a zero vector stays.
  float fNormalize();
  // In place: (x, y, z, 1) times the matrix, row-vector convention.
  void fTransform(const MS_MATRIX4& m);

  // "x.xxx y.yyy z.zzz" in a buffer shared by all 3D vectors.
  const char* fToText() const;
  // Reads "x y z"; with fewer than three pieces the vector stays.
  void fFromText(const char* text);
};

}  // namespace MRV
