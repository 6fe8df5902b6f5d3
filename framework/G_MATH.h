#pragma once

#include "engine/core/MS_TRANSFORM3.h"

// The framework's interpolation and hit-test helpers. Animators rely on the
// exact end points: t == 0 gives a and t == 1 gives b bit for bit.
namespace MRV_GF {

// a at t == 0, b at t == 1, else a + t * (b - a) in extended precision;
// no clamping, so t outside 0..1 extrapolates.
float fLerp(float a, float b, float t);

// Blends the twelve floats of a transform (pivot, rotation, scale, position);
// the parent pointer of `out` is never touched. t <= 0 copies a, t >= 1
// copies b. In between, a float that is equal in a and b keeps out's own
// value: a switch that only moves leaves the scale someone else animates.
void fLerpTransform(MRV::MS_TRANSFORM3& out, const MRV::MS_TRANSFORM3& a,
                    const MRV::MS_TRANSFORM3& b, float t);

// Strictly inside: points on an edge are outside.
bool fPointInRect(const int point[2], int left, int top, int right, int bottom);

}  // namespace MRV_GF
