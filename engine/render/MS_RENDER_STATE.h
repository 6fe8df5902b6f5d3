/*
 * Packs one draw's render state into a 32-bit value, with named bits and small fields read and
 * written through masks; equality ignores bit 18 and above.
 */
#pragma once

#include <cstdint>

namespace MRV {

// The 32-bit render-state key every submission carries: blending, filter,
// depth, texturing, lighting, primitive type, addressing, view mode and
// anti-aliasing packed into bits. Two keys are equal when bits 0-17 agree.
struct MS_RENDER_STATE {
  // Blend bits take 0-2 and bit 3 is unused; the filter then takes bits 4-7, and bit 8 is free.
  static constexpr uint32_t OPAQUE = 1u << 0;
  static constexpr uint32_t ALPHA = 1u << 1;
  static constexpr uint32_t ADDITIVE = 1u << 2;
  static constexpr int FILTER_SHIFT = 4;
  static constexpr uint32_t FILTER_MASK = 0xfu << FILTER_SHIFT;
  static constexpr uint32_t DEPTH = 1u << 9;
  static constexpr uint32_t TEXTURED = 1u << 10;
  static constexpr uint32_t LIGHTING = 1u << 11;
  static constexpr int TYPE_SHIFT = 12;
  static constexpr uint32_t TYPE_MASK = 0x7u << TYPE_SHIFT;
  static constexpr int ADDRESS_SHIFT = 15;
  static constexpr uint32_t ADDRESS_MASK = 0x3u << ADDRESS_SHIFT;
  static constexpr uint32_t SCREEN_SPACE = 1u << 17;
  static constexpr uint32_t ANTIALIAS = 1u << 18;
  // Bits 0-17, so keys that differ only in ANTIALIAS compare equal.
  static constexpr uint32_t COMPARED = (1u << 18) - 1;

  // Primitive types of bits 12-14.
  static constexpr int TYPE_POINTS = 0;
  static constexpr int TYPE_LINES = 1;
  static constexpr int TYPE_TRIANGLES = 2;
  static constexpr int TYPE_POINT_SPRITES = 3;

  uint32_t value = 0;

  MS_RENDER_STATE() = default;
  explicit MS_RENDER_STATE(uint32_t bits) : value(bits) {}

  void fClear() { value = 0; }
  bool operator==(const MS_RENDER_STATE& o) const { return ((value ^ o.value) & COMPARED) == 0; }
  bool operator!=(const MS_RENDER_STATE& o) const { return !(*this == o); }

  bool fHas(uint32_t bit) const { return (value & bit) != 0; }
  // Sets or clears every bit of the mask given, so several flags can change at once.
  void fSet(uint32_t bit, bool on) { value = on ? (value | bit) : (value & ~bit); }
  int fGetFilter() const { return static_cast<int>((value & FILTER_MASK) >> FILTER_SHIFT); }
  void fSetFilter(int filter) {
    // Only the low four bits are kept: fSetFilter(17) stores 1.
    value = (value & ~FILTER_MASK) | ((static_cast<uint32_t>(filter) & 0xf) << FILTER_SHIFT);
  }
  int fGetType() const { return static_cast<int>((value & TYPE_MASK) >> TYPE_SHIFT); }
  void fSetType(int type) {
    // Three bits hold values 0-7; only 0-3 are named above.
    value = (value & ~TYPE_MASK) | ((static_cast<uint32_t>(type) & 0x7) << TYPE_SHIFT);
  }
  int fGetAddressing() const { return static_cast<int>((value & ADDRESS_MASK) >> ADDRESS_SHIFT); }
  void fSetAddressing(int mode) {
    // Two bits hold values 0-3.
    value = (value & ~ADDRESS_MASK) | ((static_cast<uint32_t>(mode) & 0x3) << ADDRESS_SHIFT);
  }
};

}  // namespace MRV
