#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a key press types under X11, worked out from the symbols (keysyms)
// its key was mapped to, by the platform's own reader of the keyboard's
// mapping (MC_KEY_MAP_WATCH), which knows what the key was at the moment of
// the press when Xlib knows only what it is now.
namespace MRV {

// The symbol a press with that modifier state picks from its key's symbols
// (a row as the server's core keyboard mapping gives it, trailing empty
// places left out), by the X protocol's core rule: the keyboard group of the
// state (XKB's bits 13 and 14) chooses the row's first pair or its second
// (the first again where the row has no second, as XKB wraps a group the key
// lacks), Shift the pair's second symbol, Lock (taken as Caps Lock) the
// upper case of a lower-case letter. A pair with a lone letter is that
// letter's lower and upper case. 0 (NoSymbol) for a key with none.
std::uint32_t fSymbolOfPress(const std::vector<std::uint32_t>& row, unsigned int state);

// The text a symbol types, in UTF-8; empty for one that types none or types
// a control character (Return, Tab, Backspace), which is a key's own
// business and never text.
std::string fTextOfSymbol(std::uint32_t symbol);

}  // namespace MRV
