#pragma once

#include "engine/core/MS_VECTOR3.h"

// The engine's 4 by 4 float matrix in the device layout: rows stored one after
// another, points are row vectors multiplied on the left (p' = p * M), so the
// translation sits in m[3][0..2]. A plain value type.
//
// Operand order: A * B is the matrix that applies B first and A after it
// (mathematically B.A), and every in-place builder (fTranslate, fRotateZ, ...)
// does M = M * X, so the newest step acts first on a point.
namespace MRV {

struct MS_TRANSFORM3;

struct MS_MATRIX4 {
  float m[4][4];

  // The identity.
  MS_MATRIX4();
  // Sixteen values given column by column: the first four fill column 0.
  MS_MATRIX4(float c00, float c10, float c20, float c30, float c01, float c11, float c21, float c31,
             float c02, float c12, float c22, float c32, float c03, float c13, float c23, float c33);

  float& operator()(int row, int column) { return m[row][column]; }
  float operator()(int row, int column) const { return m[row][column]; }
  // The sixteen elements, for the device.
  explicit operator const float*() const { return &m[0][0]; }
  explicit operator float*() { return &m[0][0]; }

  void fSetIdentity();

  MS_MATRIX4 operator+(const MS_MATRIX4& o) const;
  MS_MATRIX4 operator-(const MS_MATRIX4& o) const;
  MS_MATRIX4 operator*(float s) const;
  MS_MATRIX4 fGetTransposed() const;
  // R(r, c) = sum over k of B(r, k) * A(k, c): B acts first.
  MS_MATRIX4 operator*(const MS_MATRIX4& b) const;
  MS_MATRIX4& operator*=(const MS_MATRIX4& b);
  bool operator==(const MS_MATRIX4& o) const;
  bool operator!=(const MS_MATRIX4& o) const { return !(*this == o); }

  // Builders: each starts from the identity.
  void fSetTranslation(const MS_VECTOR3& t);
  void fSetTranslationX(float x);
  void fSetTranslationY(float y);
  void fSetTranslationZ(float z);
  void fSetScaling(const MS_VECTOR3& s);
  void fSetRotationX(float angle);
  void fSetRotationY(float angle);
  void fSetRotationZ(float angle);
  // Normalises the caller's axis in place.
  void fSetRotationAxis(float angle, MS_VECTOR3& axis);

  // In-place steps, M = M * X: X acts first on a point.
  void fTranslate(float x, float y, float z);
  void fTranslateX(float x);
  void fTranslateY(float y);
  void fTranslateZ(float z);
  void fTranslate(const MS_TRANSFORM3& t);
  void fScale(float x, float y, float z);
  void fScaleX(float x);
  void fScaleY(float y);
  void fScaleZ(float z);
  void fScale(const MS_TRANSFORM3& t);
  void fRotateX(float angle);
  void fRotateY(float angle);
  void fRotateZ(float angle);
  // fRotateX, then fRotateY, then fRotateZ; zero angles are skipped.
  void fRotate(float ax, float ay, float az);
  void fRotate(const MS_TRANSFORM3& t);
  // Translate by the position, rotate, scale, then translate by minus the
  // pivot (x and y): a point is pivot-shifted, scaled, rotated and moved.
  void fApplyTransform(const MS_TRANSFORM3& t);

  // Row-vector point (w = 1) and direction (w = 0), in place.
  void fTransformPoint(MS_VECTOR3& v) const;
  void fTransformNormal(MS_VECTOR3& v) const;
  // Column-vector convention, by value.
  MS_VECTOR3 fTransformColumn(const MS_VECTOR3& v) const;

 private:
  // M = M * x
  void fCompose(const MS_MATRIX4& x);
  // A turn in the plane of axes a and b that takes axis a towards axis b.
  void fSetPlaneRotation(int a, int b, float angle);
  void fComposePlaneRotation(int a, int b, float angle);
};

}  // namespace MRV
