#pragma once

#include <cstdint>

// An 8-bit colour whose memory image is the packed 0xAARRGGBB value the
// vertices carry (bytes blue, green, red, alpha). Defaults to opaque white so
// that new vertices and sprites show their texture unchanged.
namespace MRV {

struct MS_COLOR {
  std::uint8_t b = 255;
  std::uint8_t g = 255;
  std::uint8_t r = 255;
  std::uint8_t a = 255;

  MS_COLOR() = default;
  // From a packed 0xAARRGGBB value.
  MS_COLOR(std::uint32_t argb) { fSetARGB(argb); }
  // Alpha first; each value keeps only its low 8 bits.
  MS_COLOR(int alpha, int red, int green, int blue);

  void fSetARGB(std::uint32_t argb);
  std::uint32_t fToARGB() const;

  // Per byte, modulo 256: no saturation.
  MS_COLOR operator+(const MS_COLOR& o) const;
  MS_COLOR operator-(const MS_COLOR& o) const;
  MS_COLOR operator*(unsigned int factor) const;
  MS_COLOR operator/(std::uint8_t divisor) const;

  bool operator==(const MS_COLOR& o) const { return fToARGB() == o.fToARGB(); }
  bool operator!=(const MS_COLOR& o) const { return !(*this == o); }

  // Reads "A R G B" in decimal (the colour attributes of the data files);
  // with fewer than four pieces the colour stays.
  void fFromText(const char* text);
};

// Reads eight hexadecimal digits AARRGGBB (an optional 0x prefix is allowed;
// values past 32 bits saturate). Text that does not start with a hexadecimal
// digit gives 0, transparent black.
std::uint32_t fHexToColor(const char* text);

}  // namespace MRV
