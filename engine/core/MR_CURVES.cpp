/*
 * Evaluates points on a line, on quadratic, cubic and n-point Bezier curves, and on a damped sine.
 * Each public function forwards to a template that serves MS_VECTOR2, MS_VECTOR3 and float alike,
 * so a type fits when it adds, subtracts, scales by a float and default-constructs to zero.
 */
#include "engine/core/MR_CURVES.h"

#include <cmath>

#include "engine/core/MR_CONSTANTS.h"

namespace MRV {

namespace {

template <typename V>
V fLerp(const V& a, const V& b, float t) {
  // Only the line clamps t; the curve templates below let t outside 0..1 extrapolate.
  if (t <= 0.0f) return a;
  if (t >= 1.0f) return b;
  return a + (b - a) * t;
}

template <typename V>
V fQuad(const V& p0, const V& p1, const V& p2, float t) {
  // Exact end points at 0 and 1, free of the rounding of the weighted sum.
  if (t == 0.0f) return p0;
  if (t == 1.0f) return p2;
  float u = 1.0f - t;
  return p0 * (u * u) + p1 * (2.0f * u * t) + p2 * (t * t);
}

template <typename V>
V fCube(const V& p0, const V& p1, const V& p2, const V& p3, float t) {
  if (t == 0.0f) return p0;
  if (t == 1.0f) return p3;
  float u = 1.0f - t;
  return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

// The Bernstein sum, walking the binomial coefficient and both powers along.
template <typename V>
V fBernstein(const V* points, int n, float t) {
  if (n <= 0) return V();
  if (t == 0.0f) return points[0];
  // Needed, not only exact: the loop divides k by 1 - t, which is 0 here.
  if (t == 1.0f) return points[n - 1];
  // c is the binomial coefficient C(n-1, i), k is (1-t)^(n-1-i) and e is t^i; for n = 3 and t =
  // 0.5 the weights come out 0.25, 0.5, 0.25.
  float c = 1.0f;
  float k = static_cast<float>(std::pow(1.0f - t, static_cast<float>(n - 1)));
  float e = 1.0f;
  V sum = V();
  for (int i = 0; i < n; ++i) {
    sum = sum + points[i] * (c * k * e);
    c = c * static_cast<float>(n - 1 - i) / static_cast<float>(i + 1);
    k = k / (1.0f - t);
    e = e * t;
  }
  return sum;
}

}  // namespace

MS_VECTOR2 fLerpVector2(const MS_VECTOR2& a, const MS_VECTOR2& b, float t) { return fLerp(a, b, t); }

MS_VECTOR3 fLerpVector3(const MS_VECTOR3& a, const MS_VECTOR3& b, float t) { return fLerp(a, b, t); }

MS_VECTOR2 fQuadBezierVector2(const MS_VECTOR2& p0, const MS_VECTOR2& p1, const MS_VECTOR2& p2, float t) {
  return fQuad(p0, p1, p2, t);
}

MS_VECTOR3 fQuadBezierVector3(const MS_VECTOR3& p0, const MS_VECTOR3& p1, const MS_VECTOR3& p2, float t) {
  return fQuad(p0, p1, p2, t);
}

MS_VECTOR2 fCubeBezierVector2(const MS_VECTOR2& p0, const MS_VECTOR2& p1, const MS_VECTOR2& p2,
                              const MS_VECTOR2& p3, float t) {
  return fCube(p0, p1, p2, p3, t);
}

MS_VECTOR3 fCubeBezierVector3(const MS_VECTOR3& p0, const MS_VECTOR3& p1, const MS_VECTOR3& p2,
                              const MS_VECTOR3& p3, float t) {
  return fCube(p0, p1, p2, p3, t);
}

MS_VECTOR2 fBezierVector2(const MS_VECTOR2* points, int n, float t) { return fBernstein(points, n, t); }

MS_VECTOR2 fBezierVector2(const std::vector<MS_VECTOR2>& points, float t) {
  return fBernstein(points.data(), static_cast<int>(points.size()), t);
}

MS_VECTOR3 fBezierVector3(const MS_VECTOR3* points, int n, float t) { return fBernstein(points, n, t); }

MS_VECTOR3 fBezierVector3(const std::vector<MS_VECTOR3>& points, float t) {
  return fBernstein(points.data(), static_cast<int>(points.size()), t);
}

float fBezierFloat(const float* values, int n, float t) { return fBernstein(values, n, t); }

float fDampedSine(float t, float frequency, float amplitude, float damping) {
  // Worked in double, then narrowed; with damping * t >= 0, e is at least 1, so the cutoff below
  // is met only when 2*pi*damping*t < ln 0.001 (about -6.9), e.g. damping 1 at t = -2.
  float e = static_cast<float>(std::exp(static_cast<double>(TWO_PI * damping * t)));
  if (std::fabs(e) < FLOAT_TOLERANCE) return 0.0f;
  return amplitude * std::sin(TWO_PI * frequency * t) / e;
}

}  // namespace MRV
