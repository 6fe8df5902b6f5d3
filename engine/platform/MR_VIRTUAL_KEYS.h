#pragma once

// Virtual-key numbers the engine and the game use for keys and mouse buttons.
// They are the classic desktop numbers, so the game's data and controls can
// name keys by them (buttons 1/2/4, arrows 37-40, backspace 8, delete 46).
namespace MRV {

constexpr int VK_LBUTTON = 1;
constexpr int VK_RBUTTON = 2;
constexpr int VK_MBUTTON = 4;
constexpr int VK_BACK = 8;
constexpr int VK_TAB = 9;
constexpr int VK_RETURN = 13;
constexpr int VK_SHIFT = 16;
constexpr int VK_CONTROL = 17;
constexpr int VK_MENU = 18;
constexpr int VK_PAUSE = 19;
constexpr int VK_CAPITAL = 20;
constexpr int VK_ESCAPE = 27;
constexpr int VK_SPACE = 32;
constexpr int VK_PRIOR = 33;
constexpr int VK_NEXT = 34;
constexpr int VK_END = 35;
constexpr int VK_HOME = 36;
constexpr int VK_LEFT = 37;
constexpr int VK_UP = 38;
constexpr int VK_RIGHT = 39;
constexpr int VK_DOWN = 40;
constexpr int VK_SNAPSHOT = 44;
constexpr int VK_INSERT = 45;
constexpr int VK_DELETE = 46;
constexpr int VK_0 = 48;
constexpr int VK_A = 65;
constexpr int VK_LWIN = 91;
constexpr int VK_RWIN = 92;
constexpr int VK_APPS = 93;
constexpr int VK_NUMPAD0 = 96;
constexpr int VK_MULTIPLY = 106;
constexpr int VK_ADD = 107;
constexpr int VK_SUBTRACT = 109;
constexpr int VK_DECIMAL = 110;
constexpr int VK_DIVIDE = 111;
constexpr int VK_F1 = 112;
constexpr int VK_F4 = 115;
constexpr int VK_F10 = 121;
constexpr int VK_NUMLOCK = 144;
constexpr int VK_SCROLL = 145;
constexpr int VK_OEM_1 = 186;       // ;
constexpr int VK_OEM_PLUS = 187;    // =
constexpr int VK_OEM_COMMA = 188;   // ,
constexpr int VK_OEM_MINUS = 189;   // -
constexpr int VK_OEM_PERIOD = 190;  // .
constexpr int VK_OEM_2 = 191;       // /
constexpr int VK_OEM_3 = 192;       // `
constexpr int VK_OEM_4 = 219;       // [
constexpr int VK_OEM_5 = 220;       // backslash
constexpr int VK_OEM_6 = 221;       // ]
constexpr int VK_OEM_7 = 222;       // '
constexpr int VK_OEM_102 = 226;     // the extra key beside left Shift on non-US keyboards
// A character typed without a key of its own (a composed letter, text from
// an input method, a key without a number): pressed and released at once,
// the character as its typed text.
constexpr int VK_PACKET = 231;

// The virtual key of a physical key, given as the SDL scancode (US key positions);
// 0 for a key the game has no number for (such a key is not delivered).
int fVirtualKeyFromScancode(int scancode);

}  // namespace MRV
