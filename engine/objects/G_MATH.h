#pragma once

#include <array>
#include <cstddef>

#include "engine/core/MS_TRANSFORM3.h"

// Interpolation and hit-test helpers shared by the engine's animators and the
// framework above them. Animators rely on the exact end points: t == 0 gives a
// and t == 1 gives b bit for bit.
namespace MRV_GF {

// a at t == 0, b at t == 1, else a + t * (b - a) in extended precision;
// no clamping, so t outside 0..1 extrapolates.
inline float fLerp(float a, float b, float t) {
  if (t == 0.0f) return a;
  if (t == 1.0f) return b;
  const long double la = a;
  return static_cast<float>(la + static_cast<long double>(t) * (static_cast<long double>(b) - la));
}

// Blends the twelve floats of a transform (pivot, rotation, scale, position);
// the parent pointer of `out` is never touched. t <= 0 copies a, t >= 1
// copies b. In between, a float that is equal in a and b keeps out's own
// value: a switch that only moves leaves alone the scale someone else animates.
inline void fLerpTransform(MRV::MS_TRANSFORM3& out, const MRV::MS_TRANSFORM3& a, const MRV::MS_TRANSFORM3& b,
                           float t) {
  using MRV::MS_VECTOR3;
  const std::array<MS_VECTOR3*, 4> to = {&out.pivot, &out.rotation, &out.scale, &out.position};
  const std::array<const MS_VECTOR3*, 4> from = {&a.pivot, &a.rotation, &a.scale, &a.position};
  const std::array<const MS_VECTOR3*, 4> dest = {&b.pivot, &b.rotation, &b.scale, &b.position};
  auto blend = [t](float& o, float x, float y) {
    if (x != y) o = fLerp(x, y, t);
  };
  for (std::size_t i = 0; i < to.size(); ++i) {
    if (t <= 0.0f) {
      *to[i] = *from[i];
    } else if (t >= 1.0f) {
      *to[i] = *dest[i];
    } else {
      blend(to[i]->x, from[i]->x, dest[i]->x);
      blend(to[i]->y, from[i]->y, dest[i]->y);
      blend(to[i]->z, from[i]->z, dest[i]->z);
    }
  }
}

// Strictly inside: points on an edge are outside.
inline bool fPointInRect(const int point[2], int left, int top, int right, int bottom) {
  return left < point[0] && point[0] < right && top < point[1] && point[1] < bottom;
}

}  // namespace MRV_GF
