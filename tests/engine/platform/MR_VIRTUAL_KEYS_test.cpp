/*
 * Checks that fVirtualKeyFromScancode turns SDL scancodes into the game's desktop key numbers.
 * Letters map to their capital's character code (A is 65, Z is 90), digits to theirs (0 is 48), F1
 * to F12 to 112 to 123, and keypad digits to 96 to 105. Left and right Shift, and left and right
 * Ctrl, share one number, as do Return and keypad Enter. Keys without a number, and scancodes
 * outside SDL's range, give 0.
 */
#include "engine/platform/MR_VIRTUAL_KEYS.h"

#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

using namespace MRV;

namespace {

TEST(VirtualKeys, ScancodesMapToTheDesktopNumbers) {
  // Each row pairs a scancode with the number expected. The rows expecting 0 include -1 and
  // SDL_NUM_SCANCODES, the values just past each end of the range, so neither end may yield a
  // table entry.
  const struct {
    int scancode;
    int key;
  } cases[] = {
      {SDL_SCANCODE_A, 65},
      {SDL_SCANCODE_Z, 90},
      {SDL_SCANCODE_0, 48},
      {SDL_SCANCODE_1, 49},
      {SDL_SCANCODE_9, 57},
      {SDL_SCANCODE_F1, 112},
      {SDL_SCANCODE_F10, 121},
      {SDL_SCANCODE_F12, 123},
      {SDL_SCANCODE_KP_0, 96},
      {SDL_SCANCODE_KP_9, 105},
      {SDL_SCANCODE_KP_MULTIPLY, 106},
      {SDL_SCANCODE_KP_PLUS, 107},
      {SDL_SCANCODE_KP_MINUS, 109},
      {SDL_SCANCODE_KP_PERIOD, 110},
      {SDL_SCANCODE_KP_DIVIDE, 111},
      {SDL_SCANCODE_BACKSPACE, 8},
      {SDL_SCANCODE_TAB, 9},
      {SDL_SCANCODE_RETURN, 13},
      {SDL_SCANCODE_KP_ENTER, 13},
      {SDL_SCANCODE_LSHIFT, 16},
      {SDL_SCANCODE_RSHIFT, 16},
      {SDL_SCANCODE_LCTRL, 17},
      {SDL_SCANCODE_RCTRL, 17},
      {SDL_SCANCODE_LALT, 18},
      {SDL_SCANCODE_PAUSE, 19},
      {SDL_SCANCODE_CAPSLOCK, 20},
      {SDL_SCANCODE_ESCAPE, 27},
      {SDL_SCANCODE_SPACE, 32},
      {SDL_SCANCODE_PAGEUP, 33},
      {SDL_SCANCODE_PAGEDOWN, 34},
      {SDL_SCANCODE_END, 35},
      {SDL_SCANCODE_HOME, 36},
      {SDL_SCANCODE_LEFT, 37},
      {SDL_SCANCODE_UP, 38},
      {SDL_SCANCODE_RIGHT, 39},
      {SDL_SCANCODE_DOWN, 40},
      {SDL_SCANCODE_PRINTSCREEN, 44},
      {SDL_SCANCODE_INSERT, 45},
      {SDL_SCANCODE_DELETE, 46},
      {SDL_SCANCODE_LGUI, 91},
      {SDL_SCANCODE_RGUI, 92},
      {SDL_SCANCODE_APPLICATION, 93},
      {SDL_SCANCODE_NUMLOCKCLEAR, 144},
      {SDL_SCANCODE_SCROLLLOCK, 145},
      {SDL_SCANCODE_SEMICOLON, 186},
      {SDL_SCANCODE_EQUALS, 187},
      {SDL_SCANCODE_COMMA, 188},
      {SDL_SCANCODE_MINUS, 189},
      {SDL_SCANCODE_PERIOD, 190},
      {SDL_SCANCODE_SLASH, 191},
      {SDL_SCANCODE_GRAVE, 192},
      {SDL_SCANCODE_LEFTBRACKET, 219},
      {SDL_SCANCODE_BACKSLASH, 220},
      {SDL_SCANCODE_RIGHTBRACKET, 221},
      {SDL_SCANCODE_APOSTROPHE, 222},
      {SDL_SCANCODE_NONUSBACKSLASH, 226},
      // keys the game has no number for
      {SDL_SCANCODE_UNKNOWN, 0},
      {SDL_SCANCODE_F13, 0},
      {SDL_SCANCODE_MUTE, 0},
      {SDL_SCANCODE_NONUSHASH, 0},
      {-1, 0},
      {SDL_NUM_SCANCODES, 0},
  };
  for (const auto& c : cases) {
    // The scancode goes into the failure message so a wrong row is named. EXPECT lets every row
    // run even after one fails.
    EXPECT_EQ(fVirtualKeyFromScancode(c.scancode), c.key) << "scancode " << c.scancode;
  }
}

}  // namespace
