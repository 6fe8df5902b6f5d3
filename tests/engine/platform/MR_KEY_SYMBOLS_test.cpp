// The letter of a press of a key remapped since, as the core rule of the X
// protocol reads it from the key's symbols, and the text each symbol types.
#include "engine/platform/MR_KEY_SYMBOLS.h"

// GoogleTest first: Xlib's headers define names it uses.
#include <gtest/gtest.h>
#include <X11/X.h>
#include <X11/keysym.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace MRV;

namespace {

constexpr unsigned int kSecondGroup = 1u << 13;

TEST(KeySymbols, ShiftLockAndTheGroupChooseTheSymbol) {
  const std::vector<std::uint32_t> loneLetter{XK_eacute};
  const std::vector<std::uint32_t> digit{XK_1, XK_exclam};
  const std::vector<std::uint32_t> twoGroups{XK_a, XK_A, XK_Cyrillic_ef, XK_Cyrillic_EF};
  const struct {
    const std::vector<std::uint32_t>& row;
    unsigned int state;
    std::uint32_t symbol;
  } cases[] = {
      {loneLetter, 0, XK_eacute},
      {loneLetter, ShiftMask, XK_Eacute},  // a lone letter's pair is its two cases
      {loneLetter, LockMask, XK_Eacute},
      {loneLetter, ShiftMask | LockMask, XK_Eacute},
      {digit, LockMask, XK_1},  // Caps Lock leaves what is not a letter
      {digit, ShiftMask | LockMask, XK_exclam},
      {twoGroups, kSecondGroup, XK_Cyrillic_ef},
      {twoGroups, kSecondGroup | ShiftMask, XK_Cyrillic_EF},
      {loneLetter, kSecondGroup, XK_eacute},  // a group the key lacks is its first
      {{}, ShiftMask, NoSymbol},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fSymbolOfPress(c.row, c.state), c.symbol) << "state " << c.state << ", first " << c.row.size();
}

TEST(KeySymbols, ASymbolTypesItsCharacterAndAControlSymbolNone) {
  EXPECT_EQ(fTextOfSymbol(XK_eacute), "\xc3\xa9");
  EXPECT_EQ(fTextOfSymbol(XK_Cyrillic_ef), "\xd1\x84");
  EXPECT_EQ(fTextOfSymbol(0x1000141), "\xc5\x81");  // Ł by its Unicode number
  EXPECT_EQ(fTextOfSymbol(XK_Return), "");
  EXPECT_EQ(fTextOfSymbol(XK_BackSpace), "");
  EXPECT_EQ(fTextOfSymbol(XK_Shift_L), "");
  EXPECT_EQ(fTextOfSymbol(NoSymbol), "");
}

}  // namespace
