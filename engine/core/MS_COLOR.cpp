/*
 * Packs and unpacks 8-bit ARGB colours, does per-byte arithmetic on them and reads them from
 * decimal or hexadecimal text. Every path that builds a colour from wider numbers keeps only the
 * low byte of each value through fLowByte, so results wrap instead of saturating.
 */
#include "engine/core/MS_COLOR.h"

#include <cctype>

#include "engine/core/MR_NUMBER_TEXT.h"
#include "engine/core/MR_STRINGS.h"

namespace MRV {

namespace {

std::uint8_t fLowByte(unsigned int value) { return static_cast<std::uint8_t>(value & 0xffu); }

int fHexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Each argument keeps its low byte only: 256 becomes 0 and -1 becomes 255.
MS_COLOR::MS_COLOR(int alpha, int red, int green, int blue)
    : b(fLowByte(static_cast<unsigned int>(blue))),
      g(fLowByte(static_cast<unsigned int>(green))),
      r(fLowByte(static_cast<unsigned int>(red))),
      a(fLowByte(static_cast<unsigned int>(alpha))) {}

void MS_COLOR::fSetARGB(std::uint32_t argb) {
  b = fLowByte(argb);
  g = fLowByte(argb >> 8);
  r = fLowByte(argb >> 16);
  a = fLowByte(argb >> 24);
}

std::uint32_t MS_COLOR::fToARGB() const {
  return (std::uint32_t{a} << 24) | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | std::uint32_t{b};
}

// Bytes are added as int and then cut, so 200 + 100 gives 44.
MS_COLOR MS_COLOR::operator+(const MS_COLOR& o) const { return MS_COLOR(a + o.a, r + o.r, g + o.g, b + o.b); }

MS_COLOR MS_COLOR::operator-(const MS_COLOR& o) const { return MS_COLOR(a - o.a, r - o.r, g - o.g, b - o.b); }

// The product wraps the same way: a byte of 128 times 2 gives 0.
MS_COLOR MS_COLOR::operator*(unsigned int factor) const {
  MS_COLOR c;
  c.b = fLowByte(b * factor);
  c.g = fLowByte(g * factor);
  c.r = fLowByte(r * factor);
  c.a = fLowByte(a * factor);
  return c;
}

MS_COLOR MS_COLOR::operator/(std::uint8_t divisor) const {
  return MS_COLOR(a / divisor, r / divisor, g / divisor, b / divisor);
}

// Pieces after the fourth are ignored; each piece is read by fTextToInt and cut to a byte by the
// constructor.
void MS_COLOR::fFromText(const char* text) {
  std::vector<std::string> pieces = fSplitText(text);
  if (pieces.size() < 4) return;
  *this = MS_COLOR(fTextToInt(pieces[0].c_str()), fTextToInt(pieces[1].c_str()),
                   fTextToInt(pieces[2].c_str()), fTextToInt(pieces[3].c_str()));
}

std::uint32_t fHexToColor(const char* text) {
  if (text == nullptr) return 0;
  // The prefix is skipped only when a hexadecimal digit follows it, so "0x" alone reads the '0'
  // and gives 0.
  if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X') && fHexDigit(text[2]) >= 0) text += 2;
  std::uint64_t value = 0;
  for (int digit = fHexDigit(*text); digit >= 0; digit = fHexDigit(*++text)) {
    value = value * 16 + static_cast<std::uint64_t>(digit);
    // Returns at the first digit that takes the value past 32 bits: "1FFFFFFFF" gives 0xffffffff,
    // and any digits after it are not read.
    if (value > 0xffffffffull) return 0xffffffffu;
  }
  return static_cast<std::uint32_t>(value);
}

}  // namespace MRV
