#pragma once

// The engine's shared float constants. Every module uses these values rather
// than literals of its own, so sort keys, limits and angles agree bit for bit.
namespace MRV {

inline constexpr float MAX_FLOAT = 3.4e38f;  // "no limit"; the sort key of every animator
inline constexpr float MIN_FLOAT = 1.2e-38f;
inline constexpr float FLOAT_TOLERANCE = 0.001f;       // threshold of the damped sine
inline constexpr float FLOAT_EPSILON = 1.1920929e-7f;  // 2 to the power -23
inline constexpr float PI = 3.1415927f;
inline constexpr float HALF_PI = 1.5707964f;
inline constexpr float QUARTER_PI = 0.7853982f;
inline constexpr float EIGHTH_PI = 0.3926991f;
inline constexpr float TWO_PI = 6.2831855f;
inline constexpr float FOUR_PI = 12.566371f;

}  // namespace MRV
