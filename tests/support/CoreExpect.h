#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/MS_POINT2I.h"
#include "engine/core/MS_VECTOR2.h"
#include "engine/core/MS_VECTOR3.h"

// Test-side helpers for the core value types: readable failure output and
// component-wise comparison within a tolerance.
namespace MRV {

inline void PrintTo(const MS_POINT2I& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
inline void PrintTo(const MS_VECTOR2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const MS_VECTOR3& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

inline void ExpectNear(const MS_VECTOR3& actual, const MS_VECTOR3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace MRV
