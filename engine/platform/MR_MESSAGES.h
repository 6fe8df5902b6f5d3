#pragma once

#include <cstdint>
#include <string>

// The message record the engine's pump and window procedure work with, and its
// message numbers. The platform fills these records from its own events, so the
// engine code above handles desktop-style messages whatever it runs on.
namespace MRV {

struct MS_MESSAGE {
  int msg = 0;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
  std::wstring text;  // characters the key produced (key-down messages only)
};

constexpr int WM_NULL = 0x0000;
constexpr int WM_ACTIVATE = 0x0006;
constexpr int WM_SETFOCUS = 0x0007;
constexpr int WM_KILLFOCUS = 0x0008;
constexpr int WM_CLOSE = 0x0010;
// wParam 0: the window went out of sight (hidden or minimised); 1: it is on
// the screen again with the keyboard's focus it kept.
constexpr int WM_SHOWWINDOW = 0x0018;
// wParam: a mouse button's virtual key; that button's release went elsewhere.
constexpr int WM_CANCELMODE = 0x001F;
constexpr int WM_KEYDOWN = 0x0100;
constexpr int WM_KEYUP = 0x0101;
constexpr int WM_SYSKEYDOWN = 0x0104;
constexpr int WM_SYSKEYUP = 0x0105;
constexpr int WM_MOUSEMOVE = 0x0200;
constexpr int WM_LBUTTONDOWN = 0x0201;
constexpr int WM_LBUTTONUP = 0x0202;
constexpr int WM_RBUTTONDOWN = 0x0204;
constexpr int WM_RBUTTONUP = 0x0205;
constexpr int WM_MBUTTONDOWN = 0x0207;
constexpr int WM_MBUTTONUP = 0x0208;

// WM_ACTIVATE's wParam: the state in the low word, "minimised" in the high word.
constexpr uintptr_t WA_INACTIVE = 0;
constexpr uintptr_t WA_ACTIVE = 1;
constexpr uintptr_t WA_CLICKACTIVE = 2;
constexpr uintptr_t WA_MINIMIZED = 0x10000;
constexpr uintptr_t WA_STATE_MASK = 0xffff;

// A pointer position packed into lParam: x in the low 16 bits, y in the next 16, both signed.
intptr_t fPackPoint(int x, int y);
int fPointX(intptr_t lParam);
int fPointY(intptr_t lParam);

}  // namespace MRV
