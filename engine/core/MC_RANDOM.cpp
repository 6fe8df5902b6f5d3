#include "engine/core/MC_RANDOM.h"

namespace MRV {

MC_RANDOM* mcRANDOM = nullptr;

namespace {
constexpr std::uint32_t kMultiplier = 1664525u;
constexpr std::uint32_t kIncrement = 1013904223u;
constexpr float kInverse65535 = 1.0f / 65535.0f;
}  // namespace

MC_RANDOM::MC_RANDOM(unsigned seed) : state(seed) { mcRANDOM = this; }

void MC_RANDOM::fSetSeed(unsigned seed) { state = seed; }

void MC_RANDOM::fAdvance() {
  state = state * kMultiplier + kIncrement;  // modulo 2^32 by unsigned arithmetic
}

float MC_RANDOM::fUnit() const { return static_cast<float>(state >> 16) * kInverse65535; }

int MC_RANDOM::fNext() {
  fAdvance();
  return static_cast<int>(state & 0x7fffffffu);
}

int MC_RANDOM::fGetInt(int low, int high) {
  if (low == high) {
    return low;
  }
  fAdvance();
  // 64-bit, so even the widest range cannot overflow; the remainder takes the
  // sign of the dividend, which is never negative, so high < low counts up from low.
  const std::int64_t range = static_cast<std::int64_t>(high) - low;
  const std::int64_t offset = static_cast<std::int64_t>(state & 0x7fffffffu) % range;
  return static_cast<int>(low + offset);
}

float MC_RANDOM::fGetFloat(float low, float high) {
  fAdvance();
  return low + fUnit() * (high - low);
}

float MC_RANDOM::fNextSigned() {
  fAdvance();
  return fUnit() * 20000.0f - 10000.0f;
}

bool MC_RANDOM::fGetBool() { return fGetInt(0, 2) != 0; }

MS_POINT2I MC_RANDOM::fGetPointInRect(int left, int top, int right, int bottom) {
  const int x = fGetInt(left, right);
  const int y = fGetInt(top, bottom);
  return MS_POINT2I(x, y);
}

}  // namespace MRV
