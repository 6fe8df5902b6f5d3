#include "engine/platform/MR_NATIVE_WINDOW.h"

#include <SDL2/SDL.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>

#include "engine/platform/MR_PROGRAM_ICON.h"
#include "engine/platform/MR_X11_WINDOW.h"

namespace MRV {

namespace {

// The large icon of a desktop that takes one size only.
constexpr int kOneIconSide = 32;

// The picture nearest the one size.
const MS_ICON_PICTURE* fOneIcon(const std::vector<MS_ICON_PICTURE>& pictures) {
  const MS_ICON_PICTURE* nearest = nullptr;
  for (const MS_ICON_PICTURE& picture : pictures) {
    if (nearest == nullptr ||
        std::abs(picture.width - kOneIconSide) < std::abs(nearest->width - kOneIconSide)) {
      nearest = &picture;
    }
  }
  return nearest;
}

void fGiveOneIcon(SDL_Window* window) {
  const MS_ICON_PICTURE* picture = fOneIcon(fProgramIcon());
  if (picture == nullptr) return;
  // SDL copies the pixels; the surface only lends them.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(picture->argb.data()), picture->width,
                                         picture->height, 32, picture->width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

// Whether the atom is among the window's states.
bool fHasState(Display* display, Window window, Atom state, Atom wanted) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, state, 0, 64, False, XA_ATOM, &type, &format, &count, &after,
                         &data) != Success ||
      data == nullptr) {
    return false;
  }
  const Atom* states = reinterpret_cast<const Atom*>(data);
  bool found = false;
  for (unsigned long i = 0; i < count && format == 32; ++i) found = found || states[i] == wanted;
  XFree(data);
  return found;
}

}  // namespace

void fGiveProgramIcon(MT_WINDOW_HANDLE handle) {
  Display* display = nullptr;
  Window window = 0;
  if (!fX11WindowOf(handle, display, window)) {
    if (handle != nullptr) fGiveOneIcon(static_cast<SDL_Window*>(handle));
    return;
  }
  fPutProgramIcon(display, window);
  XFlush(display);
}

// A client may set its window's states only while the window is not mapped;
// SDL's own word on that is its record of what it asked, so the server is
// asked instead. The states SDL wrote stay.
void fMarkFullScreenBeforeShowing(MT_WINDOW_HANDLE handle) {
  Display* display = nullptr;
  Window window = 0;
  if (!fX11WindowOf(handle, display, window)) return;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsUnmapped) return;
  const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
  const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
  if (fHasState(display, window, state, fullScreen)) return;
  XChangeProperty(display, window, state, XA_ATOM, 32, PropModeAppend,
                  reinterpret_cast<const unsigned char*>(&fullScreen), 1);
  XFlush(display);
}

bool fAskTheXServer(MT_WINDOW_HANDLE handle, MS_X11_POINTER& out) {
  Display* display = nullptr;
  Window window = 0;
  if (!fX11WindowOf(handle, display, window)) return false;
  Window root = 0;
  Window child = 0;
  int rootX = 0;
  int rootY = 0;
  unsigned int mask = 0;
  out.sameScreen =
      XQueryPointer(display, window, &root, &child, &rootX, &rootY, &out.at.x, &out.at.y, &mask) == True;
  out.buttons = ((mask & Button1Mask) != 0 ? SDL_BUTTON_LMASK : 0) |
                ((mask & Button2Mask) != 0 ? SDL_BUTTON_MMASK : 0) |
                ((mask & Button3Mask) != 0 ? SDL_BUTTON_RMASK : 0);
  return true;
}

}  // namespace MRV
