/*
 * Implements a row-vector 4 by 4 matrix. Builders reset it to a single transform, and in-place
 * steps multiply a new transform in through fCompose. Because of the operand order of operator*,
 * the newest step acts first on a point, so a chain of calls applies to a point in reverse order.
 * fApplyTransform strings these steps together for an MS_TRANSFORM3, and the transform methods
 * then carry points or directions through the result.
 */
#include "engine/core/MS_MATRIX4.h"

#include <cmath>

#include "engine/core/MS_TRANSFORM3.h"

namespace MRV {

MS_MATRIX4::MS_MATRIX4() { fSetIdentity(); }

// Arguments arrive column by column and are stored by rows, so the fourth argument, c30, lands in
// m[3][0], the x translation.
MS_MATRIX4::MS_MATRIX4(float c00, float c10, float c20, float c30, float c01, float c11, float c21, float c31,
                       float c02, float c12, float c22, float c32, float c03, float c13, float c23, float c33)
    : m{{c00, c01, c02, c03}, {c10, c11, c12, c13}, {c20, c21, c22, c23}, {c30, c31, c32, c33}} {}

void MS_MATRIX4::fSetIdentity() {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) m[r][c] = r == c ? 1.0f : 0.0f;
  }
}

MS_MATRIX4 MS_MATRIX4::operator+(const MS_MATRIX4& o) const {
  MS_MATRIX4 result;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) result.m[r][c] = m[r][c] + o.m[r][c];
  }
  return result;
}

// Subtraction is addition of o scaled by -1.
MS_MATRIX4 MS_MATRIX4::operator-(const MS_MATRIX4& o) const { return *this + o * -1.0f; }

MS_MATRIX4 MS_MATRIX4::operator*(float s) const {
  MS_MATRIX4 result;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) result.m[r][c] = m[r][c] * s;
  }
  return result;
}

MS_MATRIX4 MS_MATRIX4::fGetTransposed() const {
  MS_MATRIX4 result;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) result.m[r][c] = m[c][r];
  }
  return result;
}

// R = B then A: with B a translation by (1, 0, 0) and A a scaling by 2, the origin goes to (1, 0,
// 0) and then to (2, 0, 0).
MS_MATRIX4 MS_MATRIX4::operator*(const MS_MATRIX4& b) const {
  MS_MATRIX4 result;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += b.m[r][k] * m[k][c];
      result.m[r][c] = sum;
    }
  }
  return result;
}

MS_MATRIX4& MS_MATRIX4::operator*=(const MS_MATRIX4& b) { return *this = *this * b; }

bool MS_MATRIX4::operator==(const MS_MATRIX4& o) const {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      if (m[r][c] != o.m[r][c]) return false;
    }
  }
  return true;
}

// Replaces the whole matrix, not only the translation row; every fSet builder starts from the
// identity the same way.
void MS_MATRIX4::fSetTranslation(const MS_VECTOR3& t) {
  fSetIdentity();
  m[3][0] = t.x;
  m[3][1] = t.y;
  m[3][2] = t.z;
}

void MS_MATRIX4::fSetTranslationX(float x) { fSetTranslation({x, 0.0f, 0.0f}); }

void MS_MATRIX4::fSetTranslationY(float y) { fSetTranslation({0.0f, y, 0.0f}); }

void MS_MATRIX4::fSetTranslationZ(float z) { fSetTranslation({0.0f, 0.0f, z}); }

void MS_MATRIX4::fSetScaling(const MS_VECTOR3& s) {
  fSetIdentity();
  m[0][0] = s.x;
  m[1][1] = s.y;
  m[2][2] = s.z;
}

// The row vector along axis a turns towards axis b: for fSetRotationZ (a 0, b 1) with a quarter
// turn, (1, 0, 0) becomes (0, 1, 0).
void MS_MATRIX4::fSetPlaneRotation(int a, int b, float angle) {
  fSetIdentity();
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  m[a][a] = c;
  m[a][b] = s;
  m[b][a] = -s;
  m[b][b] = c;
}

void MS_MATRIX4::fSetRotationX(float angle) { fSetPlaneRotation(1, 2, angle); }

void MS_MATRIX4::fSetRotationY(float angle) { fSetPlaneRotation(2, 0, angle); }

void MS_MATRIX4::fSetRotationZ(float angle) { fSetPlaneRotation(0, 1, angle); }

// The axis is normalised first, so its length does not matter, and the caller's vector stays
// normalised afterwards. Only the 3 by 3 block is set; the last row and column keep the identity.
void MS_MATRIX4::fSetRotationAxis(float angle, MS_VECTOR3& axis) {
  axis.fNormalize();
  fSetIdentity();
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  const float C = 1.0f - c;
  const float x = axis.x;
  const float y = axis.y;
  const float z = axis.z;
  m[0][0] = c + x * x * C;
  m[0][1] = x * y * C + z * s;
  m[0][2] = x * z * C - y * s;
  m[1][0] = x * y * C - z * s;
  m[1][1] = c + y * y * C;
  m[1][2] = y * z * C + x * s;
  m[2][0] = x * z * C + y * s;
  m[2][1] = y * z * C - x * s;
  m[2][2] = c + z * z * C;
}

void MS_MATRIX4::fCompose(const MS_MATRIX4& x) { *this *= x; }

void MS_MATRIX4::fTranslate(float x, float y, float z) {
  MS_MATRIX4 step;
  step.fSetTranslation({x, y, z});
  fCompose(step);
}

void MS_MATRIX4::fTranslateX(float x) { fTranslate(x, 0.0f, 0.0f); }

void MS_MATRIX4::fTranslateY(float y) { fTranslate(0.0f, y, 0.0f); }

void MS_MATRIX4::fTranslateZ(float z) { fTranslate(0.0f, 0.0f, z); }

void MS_MATRIX4::fTranslate(const MS_TRANSFORM3& t) { fTranslate(t.position.x, t.position.y, t.position.z); }

void MS_MATRIX4::fScale(float x, float y, float z) {
  MS_MATRIX4 step;
  step.fSetScaling({x, y, z});
  fCompose(step);
}

void MS_MATRIX4::fScaleX(float x) { fScale(x, 1.0f, 1.0f); }

void MS_MATRIX4::fScaleY(float y) { fScale(1.0f, y, 1.0f); }

void MS_MATRIX4::fScaleZ(float z) { fScale(1.0f, 1.0f, z); }

void MS_MATRIX4::fScale(const MS_TRANSFORM3& t) { fScale(t.scale.x, t.scale.y, t.scale.z); }

void MS_MATRIX4::fRotateX(float angle) { fComposePlaneRotation(1, 2, angle); }

void MS_MATRIX4::fRotateY(float angle) { fComposePlaneRotation(2, 0, angle); }

void MS_MATRIX4::fRotateZ(float angle) { fComposePlaneRotation(0, 1, angle); }

void MS_MATRIX4::fComposePlaneRotation(int a, int b, float angle) {
  MS_MATRIX4 step;
  step.fSetPlaneRotation(a, b, angle);
  fCompose(step);
}

// Composed as X, then Y, then Z, so on a point Z acts first, then Y, then X; a zero angle skips
// its multiply.
void MS_MATRIX4::fRotate(float ax, float ay, float az) {
  if (ax != 0.0f) fRotateX(ax);
  if (ay != 0.0f) fRotateY(ay);
  if (az != 0.0f) fRotateZ(az);
}

void MS_MATRIX4::fRotate(const MS_TRANSFORM3& t) { fRotate(t.rotation.x, t.rotation.y, t.rotation.z); }

// M = M * T(position) * R * S * T(-pivot): a point is first moved by minus the pivot, then scaled,
// rotated, and moved by the position. The pivot's z is not used.
void MS_MATRIX4::fApplyTransform(const MS_TRANSFORM3& t) {
  fTranslate(t);
  fRotate(t);
  fScale(t);
  fTranslate(-t.pivot.x, -t.pivot.y, 0.0f);
}

// p is a copy, so each output reads the original components; the fourth column is not read and
// nothing is divided by w.
void MS_MATRIX4::fTransformPoint(MS_VECTOR3& v) const {
  MS_VECTOR3 p = v;
  v.x = p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0];
  v.y = p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1];
  v.z = p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2];
}

// The same sum without the last row, so translation does not move a direction.
void MS_MATRIX4::fTransformNormal(MS_VECTOR3& v) const {
  MS_VECTOR3 p = v;
  v.x = p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0];
  v.y = p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1];
  v.z = p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2];
}

// Reads the rows against a column vector, so the translation is taken from m[0..2][3], while the
// builders here put it in m[3][0..2].
MS_VECTOR3 MS_MATRIX4::fTransformColumn(const MS_VECTOR3& v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3],
          m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3],
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3]};
}

}  // namespace MRV
