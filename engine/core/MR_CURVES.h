#pragma once

#include <vector>

#include "engine/core/MS_VECTOR2.h"
#include "engine/core/MS_VECTOR3.h"

// Interpolation along lines and Bezier curves (the path animators) and the
// damped sine (the wobble animator). Computed per component in float.
namespace MRV {

// a at t <= 0, b at t >= 1, else a + t * (b - a).
MS_VECTOR2 fLerpVector2(const MS_VECTOR2& a, const MS_VECTOR2& b, float t);
MS_VECTOR3 fLerpVector3(const MS_VECTOR3& a, const MS_VECTOR3& b, float t);

// The curves give their end points exactly at t == 0 and t == 1 and
// extrapolate for t outside 0..1.
MS_VECTOR2 fQuadBezierVector2(const MS_VECTOR2& p0, const MS_VECTOR2& p1, const MS_VECTOR2& p2, float t);
MS_VECTOR3 fQuadBezierVector3(const MS_VECTOR3& p0, const MS_VECTOR3& p1, const MS_VECTOR3& p2, float t);
MS_VECTOR2 fCubeBezierVector2(const MS_VECTOR2& p0, const MS_VECTOR2& p1, const MS_VECTOR2& p2,
                              const MS_VECTOR2& p3, float t);
MS_VECTOR3 fCubeBezierVector3(const MS_VECTOR3& p0, const MS_VECTOR3& p1, const MS_VECTOR3& p2,
                              const MS_VECTOR3& p3, float t);

// A Bezier curve through the control points of a list or array (n points).
// No points give the zero vector.
MS_VECTOR2 fBezierVector2(const MS_VECTOR2* points, int n, float t);
MS_VECTOR2 fBezierVector2(const std::vector<MS_VECTOR2>& points, float t);
MS_VECTOR3 fBezierVector3(const MS_VECTOR3* points, int n, float t);
MS_VECTOR3 fBezierVector3(const std::vector<MS_VECTOR3>& points, float t);
float fBezierFloat(const float* values, int n, float t);

// amplitude * sin(2*pi*frequency*t) / exp(2*pi*damping*t); 0 once the
// exponential falls below the tolerance.
float fDampedSine(float t, float frequency, float amplitude, float damping);

}  // namespace MRV
