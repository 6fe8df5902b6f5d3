/*
 * Asks the X server directly for the pointer's place and held buttons for one SDL window under
 * X11, turning X's button masks into SDL's left, middle and right masks.
 */
#include "engine/platform/MR_X11_POINTER.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace MRV {

bool fAskTheXServer(void* sdlWindow, MS_X11_POINTER& out) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  // A null window, a failed info call or another subsystem returns false and leaves out untouched.
  if (sdlWindow == nullptr || SDL_GetWindowWMInfo(static_cast<SDL_Window*>(sdlWindow), &info) != SDL_TRUE ||
      info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  Window root = 0;
  Window child = 0;
  int rootX = 0;
  int rootY = 0;
  int x = 0;
  int y = 0;
  unsigned int mask = 0;
  // False means the pointer is on another screen.
  out.sameScreen = XQueryPointer(info.info.x11.display, info.info.x11.window, &root, &child, &rootX, &rootY,
                                 &x, &y, &mask) == True;
  out.x = x;
  out.y = y;
  out.buttons = ((mask & Button1Mask) != 0 ? SDL_BUTTON_LMASK : 0) |
                ((mask & Button2Mask) != 0 ? SDL_BUTTON_MMASK : 0) |
                ((mask & Button3Mask) != 0 ? SDL_BUTTON_RMASK : 0);
  return true;
}

}  // namespace MRV
