#include "engine/platform/MR_KEY_SYMBOLS.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <xkbcommon/xkbcommon.h>

namespace MRV {

namespace {

// A keyboard group's two symbols: unshifted and shifted.
struct MS_PAIR {
  KeySym plain = NoSymbol;
  KeySym shifted = NoSymbol;
};

std::uint32_t fAt(const std::vector<std::uint32_t>& row, std::size_t place) {
  return place < row.size() ? row[place] : NoSymbol;
}

// The pair of the group the state names, by the core rule's filling in.
MS_PAIR fPairOf(const std::vector<std::uint32_t>& row, unsigned int state) {
  const std::size_t groups = row.size() > 2 ? 2 : 1;
  const std::size_t group = ((state >> 13) & 3u) % groups;
  MS_PAIR pair{fAt(row, 2 * group), fAt(row, 2 * group + 1)};
  if (pair.shifted != NoSymbol) return pair;
  KeySym lower = NoSymbol;
  KeySym upper = NoSymbol;
  XConvertCase(pair.plain, &lower, &upper);
  return lower != upper ? MS_PAIR{lower, upper} : MS_PAIR{pair.plain, pair.plain};
}

// A lower-case letter's upper case; any other symbol as it is.
KeySym fUpper(KeySym symbol) {
  KeySym lower = NoSymbol;
  KeySym upper = NoSymbol;
  XConvertCase(symbol, &lower, &upper);
  return symbol == lower ? upper : symbol;
}

}  // namespace

std::uint32_t fSymbolOfPress(const std::vector<std::uint32_t>& row, unsigned int state) {
  const MS_PAIR pair = fPairOf(row, state);
  const KeySym chosen = (state & ShiftMask) != 0 ? pair.shifted : pair.plain;
  return static_cast<std::uint32_t>((state & LockMask) != 0 ? fUpper(chosen) : chosen);
}

std::string fTextOfSymbol(std::uint32_t symbol) {
  char text[8] = {};
  if (symbol == NoSymbol || xkb_keysym_to_utf8(symbol, text, sizeof text) <= 0) return {};
  const auto first = static_cast<unsigned char>(text[0]);
  if (first < 0x20 || first == 0x7f) return {};
  return text;
}

}  // namespace MRV
