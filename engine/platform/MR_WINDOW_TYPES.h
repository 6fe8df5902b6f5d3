#pragma once

#include <cstdint>

// The small types the window's files share, so that the files speaking to
// the window system need not include the window class itself (MC_WINDOW),
// nor one another, for them.
namespace MRV {

// The native window as the device layer receives it (an SDL window). Code above
// the platform layer only passes it on.
using MT_WINDOW_HANDLE = void*;

// A display's place and size on the desktop.
struct MS_DISPLAY_BOUNDS {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  bool operator==(const MS_DISPLAY_BOUNDS& o) const = default;
};

// How far the frame a window manager puts around a window's inside reaches
// out on each side (its title bar above); all 0 where nothing frames it.
struct MS_FRAME_EXTENTS {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;

  bool operator==(const MS_FRAME_EXTENTS& o) const = default;
};

// Who has the pointer's events, as the game window's own X events tell.
enum class ePointerHolder : std::uint8_t {
  // No other client: they go to the window under the pointer (the game's
  // own holds on the pointer included).
  NO_OTHER_CLIENT,
  // Another client holds the pointer, taken with no button down (a
  // screenshot tool picking a region, another program's drag or menu): what
  // the device does is that client's.
  ANOTHER_CLIENT,
  // Another client holds a press made over the game's window, which it may
  // yet hand on to the window (a window manager's click on a window it
  // watches) or keep (a window dragged by its inside).
  ANOTHER_CLIENTS_PRESS,
};

}  // namespace MRV
