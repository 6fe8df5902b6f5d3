/*
 * Interpolates floats and transforms, and tests points against rectangles. fLerpTransform walks
 * the four vectors of each transform in step through fParts and blends each float with fLerp.
 */
#include "framework/G_MATH.h"

#include <array>

namespace MRV_GF {

using MRV::MS_TRANSFORM3;
using MRV::MS_VECTOR3;

float fLerp(float a, float b, float t) {
    if (t == 0.0f) return a;
    if (t == 1.0f) return b;
    // b - a and the product are computed in long double, and the result is rounded to float only
    // at the end; e.g. a 1, b 3, t 0.25 gives 1.5.
    const long double la = a;
    return static_cast<float>(la + static_cast<long double>(t) * (static_cast<long double>(b) - la));
}

namespace {

// The twelve blended fields of a transform, in their record order.
std::array<MS_VECTOR3*, 4> fParts(MS_TRANSFORM3& t) {
    return {&t.pivot, &t.rotation, &t.scale, &t.position};
}

std::array<const MS_VECTOR3*, 4> fParts(const MS_TRANSFORM3& t) {
    return {&t.pivot, &t.rotation, &t.scale, &t.position};
}

void fBlend(float& out, float a, float b, float t) {
    if (a != b) out = fLerp(a, b, t);
}

}  // namespace

void fLerpTransform(MS_TRANSFORM3& out, const MS_TRANSFORM3& a, const MS_TRANSFORM3& b, float t) {
    const auto to = fParts(out);
    const auto from = fParts(a);
    const auto dest = fParts(b);
    for (std::size_t i = 0; i < to.size(); ++i) {
        // t is tested again for each vector; a NaN t fails both tests and reaches the blend, which
        // then gives NaN for any float that differs between a and b.
        if (t <= 0.0f) {
            *to[i] = *from[i];
        } else if (t >= 1.0f) {
            *to[i] = *dest[i];
        } else {
            fBlend(to[i]->x, from[i]->x, dest[i]->x, t);
            fBlend(to[i]->y, from[i]->y, dest[i]->y, t);
            fBlend(to[i]->z, from[i]->z, dest[i]->z, t);
        }
    }
}

bool fPointInRect(const int point[2], int left, int top, int right, int bottom) {
    // E.g. point (0, 5) with left 0 is outside, because 0 < 0 fails.
    return left < point[0] && point[0] < right && top < point[1] && point[1] < bottom;
}

}  // namespace MRV_GF
