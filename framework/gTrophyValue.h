#pragma once

#include <cstdint>
#include <cstring>

namespace MRV_GF {

// The four bytes of a trophy threshold or of a value the game reports, read as
// the type the condition names: int, unsigned int, float, or a bool in the first
// byte. Copied through memcpy, so reading another type than was written only
// reinterprets the bits.
struct gTrophyValue {
  unsigned char bytes[4] = {0, 0, 0, 0};

  static gTrophyValue fFromInt(int32_t v) { return fFrom(v); }
  static gTrophyValue fFromUInt(uint32_t v) { return fFrom(v); }
  static gTrophyValue fFromFloat(float v) { return fFrom(v); }
  static gTrophyValue fFromBool(bool v) {
    gTrophyValue value;
    value.bytes[0] = v ? 1 : 0;
    return value;
  }

  int32_t fAsInt() const { return fAs<int32_t>(); }
  uint32_t fAsUInt() const { return fAs<uint32_t>(); }
  float fAsFloat() const { return fAs<float>(); }
  unsigned char fAsByte() const { return bytes[0]; }

 private:
  template <class T>
  static gTrophyValue fFrom(T v) {
    static_assert(sizeof(T) == 4);
    gTrophyValue value;
    std::memcpy(value.bytes, &v, 4);
    return value;
  }
  template <class T>
  T fAs() const {
    T v;
    std::memcpy(&v, bytes, 4);
    return v;
  }
};

}  // namespace MRV_GF
