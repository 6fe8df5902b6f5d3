/*
 * Finds the Xlib display and window behind an SDL window.
 */
#include "engine/platform/MR_X11_WINDOW.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include "engine/platform/MR_VIDEO.h"

namespace MRV {

bool fX11WindowOf(MT_WINDOW_HANDLE handle, Display*& display, Window& window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  // The driver name is checked before SDL is asked for its info. The outputs are written only on
  // success.
  if (handle == nullptr || fGetVideoDriverName() != "x11" ||
      SDL_GetWindowWMInfo(static_cast<SDL_Window*>(handle), &info) != SDL_TRUE ||
      info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  display = info.info.x11.display;
  window = info.info.x11.window;
  return true;
}

}  // namespace MRV
