/*
 * Converts between packed ARGB and float colours: each byte is scaled by 1/255 one way, and
 * clamped and rounded back to a byte the other way.
 */
#include "engine/core/MS_COLORF.h"

namespace MRV {

namespace {

constexpr float kByteToUnit = 0.003921569f;  // 1/255

float fByteToUnit(std::uint32_t argb, int shift) {
  return static_cast<float>((argb >> shift) & 0xffu) * kByteToUnit;
}

std::uint32_t fUnitToByte(float c) {
  if (c >= 1.0f) return 255;
  if (!(c > 0.0f)) return 0;  // also a NaN
  // Rounds to nearest: 0.5 gives 128.
  return static_cast<std::uint32_t>(c * 255.0f + 0.5f);
}

}  // namespace

MS_COLORF::MS_COLORF(std::uint32_t argb)
    : r(fByteToUnit(argb, 16)), g(fByteToUnit(argb, 8)), b(fByteToUnit(argb, 0)), a(fByteToUnit(argb, 24)) {}

std::uint32_t MS_COLORF::fToARGB() const {
  return (fUnitToByte(a) << 24) | (fUnitToByte(r) << 16) | (fUnitToByte(g) << 8) | fUnitToByte(b);
}

}  // namespace MRV
