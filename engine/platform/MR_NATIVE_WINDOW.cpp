#include "engine/platform/MR_NATIVE_WINDOW.h"

#include <SDL2/SDL.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/platform/MC_X11_WINDOW_EVENTS.h"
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

// A property's 32-bit items (atoms, windows), at most `longest` of them;
// none when the window has no such property of that type, or is gone.
std::vector<unsigned long> fItems(Display* display, Window window, Atom property, Atom type, long longest) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> items;
  if (XGetWindowProperty(display, window, property, 0, longest, False, type, &actualType, &format, &count,
                         &after, &data) != Success ||
      data == nullptr) {
    return items;
  }
  if (format == 32) {
    const unsigned long* read = reinterpret_cast<const unsigned long*>(data);
    items.assign(read, read + count);
  }
  XFree(data);
  return items;
}

// The window's states (_NET_WM_STATE), in their order.
std::vector<Atom> fStates(Display* display, Window window, Atom state) {
  return fItems(display, window, state, XA_ATOM, 64);
}

bool fHasState(Display* display, Window window, Atom state, Atom wanted) {
  const std::vector<Atom> states = fStates(display, window, state);
  return std::find(states.begin(), states.end(), wanted) != states.end();
}

// Writes the window's states with the one state in or out.
void fSetState(Display* display, Window window, Atom state, Atom which, bool in) {
  std::vector<Atom> states = fStates(display, window, state);
  states.erase(std::remove(states.begin(), states.end(), which), states.end());
  if (in) states.push_back(which);
  XChangeProperty(display, window, state, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(states.data()), static_cast<int>(states.size()));
}

// Errors met while looking at another client's window, which may be gone
// by the time it is looked at.
int gLookErrors = 0;
int fCountLookError(Display*, XErrorEvent*) {
  ++gLookErrors;
  return 0;
}

// The window a window property names; None without one.
Window fWindowNamedBy(Display* display, Window window, Atom property) {
  const std::vector<unsigned long> named = fItems(display, window, property, XA_WINDOW, 1);
  return named.size() == 1 ? named.front() : None;
}

// A window manager that runs names a window of its own on the root window,
// and that window names itself: a name left behind by one that ended names
// a window that is gone, or another client's. The look at that window may
// fail; its error is this look's alone, so the program's own handler is put
// back after it (and the errors before it were taken under that handler).
bool fWindowManagerRuns(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  const Window named = fWindowNamedBy(display, DefaultRootWindow(display), check);
  if (named == None) return false;
  XSync(display, False);
  gLookErrors = 0;
  XErrorHandler previous = XSetErrorHandler(fCountLookError);
  const Window itself = fWindowNamedBy(display, named, check);
  XSync(display, False);
  XSetErrorHandler(previous);
  return gLookErrors == 0 && itself == named;
}

bool fUnmapped(Display* display, Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsUnmapped;
}

// Whether the window manager lists the hint among those it supports.
bool fSupports(Display* display, const char* hint) {
  const std::vector<unsigned long> supported = fItems(
      display, DefaultRootWindow(display), XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM, 4096);
  return std::find(supported.begin(), supported.end(), XInternAtom(display, hint, False)) != supported.end();
}

// The frame the window manager has told for the window; false while it has
// told none.
bool fToldFrame(Display* display, Window window, MS_FRAME_EXTENTS& frame) {
  const std::vector<unsigned long> sides =
      fItems(display, window, XInternAtom(display, "_NET_FRAME_EXTENTS", False), XA_CARDINAL, 4);
  if (sides.size() != 4) return false;
  frame = {static_cast<int>(sides[0]), static_cast<int>(sides[1]), static_cast<int>(sides[2]),
           static_cast<int>(sides[3])};
  return true;
}

// The answer comes as a property of the window; it is read until it is
// there rather than awaited among the window's events, which are SDL's.
bool fRequestFrame(Display* display, Window window, MS_FRAME_EXTENTS& frame) {
  constexpr auto kAnswerWait = std::chrono::seconds(2);
  constexpr auto kLookEvery = std::chrono::milliseconds(5);
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = window;
  request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
  request.xclient.format = 32;
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &request);
  const auto deadline = std::chrono::steady_clock::now() + kAnswerWait;
  while (!fToldFrame(display, window, frame)) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kLookEvery);
  }
  return true;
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
  if (!fX11WindowOf(handle, display, window) || !fUnmapped(display, window)) return;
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
  out.holder = fGetX11WindowEvents().fHolderNow(display, window);
  return true;
}

void fFollowTheWindowsEvents(MT_WINDOW_HANDLE handle) {
  Display* display = nullptr;
  Window window = 0;
  if (fX11WindowOf(handle, display, window)) fGetX11WindowEvents().fFollow(display, window);
}

bool fIsPointerBack(const SDL_Event& event, MS_POINT2I& at) {
  return MC_X11_WINDOW_EVENTS::fIsPointerBack(event, at);
}

bool fAskTheXServerTheSize(MT_WINDOW_HANDLE handle, MS_POINT2I& size) {
  Display* display = nullptr;
  Window window = 0;
  if (!fX11WindowOf(handle, display, window)) return false;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0) return false;
  size = MS_POINT2I(attributes.width, attributes.height);
  return true;
}

bool fAskTheFrame(MT_WINDOW_HANDLE handle, MS_FRAME_EXTENTS& frame) {
  Display* display = nullptr;
  Window window = 0;
  if (!fX11WindowOf(handle, display, window)) return false;
  frame = {};
  if (!fWindowManagerRuns(display) || fToldFrame(display, window, frame)) return true;
  if (fUnmapped(display, window) && fSupports(display, "_NET_REQUEST_FRAME_EXTENTS") &&
      fRequestFrame(display, window, frame))
    return true;
  frame = kUntoldFrame;
  return true;
}

// One area of four numbers for each desktop, the one shown named apart.
bool fAskTheWorkArea(MT_WINDOW_HANDLE handle, MS_DISPLAY_BOUNDS& area) {
  Display* display = nullptr;
  Window window = 0;
  if (!fX11WindowOf(handle, display, window) || !fWindowManagerRuns(display)) return false;
  const Window root = DefaultRootWindow(display);
  const std::vector<unsigned long> areas =
      fItems(display, root, XInternAtom(display, "_NET_WORKAREA", False), XA_CARDINAL, 4 * 64);
  const std::vector<unsigned long> shown =
      fItems(display, root, XInternAtom(display, "_NET_CURRENT_DESKTOP", False), XA_CARDINAL, 1);
  if (areas.size() < 4) return false;
  std::size_t at = shown.size() == 1 ? 4 * static_cast<std::size_t>(shown.front()) : 0;
  if (at + 4 > areas.size()) at = 0;
  area = {static_cast<int>(areas[at]), static_cast<int>(areas[at + 1]), static_cast<int>(areas[at + 2]),
          static_cast<int>(areas[at + 3])};
  return area.width > 0 && area.height > 0;
}

// A client may change its window's states itself only while nobody manages
// the window; so may it place and size it.
void fStandInForAWindowManager(MT_WINDOW_HANDLE handle, bool fullScreen, const MS_DISPLAY_BOUNDS& place) {
  Display* display = nullptr;
  Window window = 0;
  if (!fX11WindowOf(handle, display, window) || fWindowManagerRuns(display)) return;
  fSetState(display, window, XInternAtom(display, "_NET_WM_STATE", False),
            XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False), fullScreen);
  if (fullScreen && place.width > 0 && place.height > 0) {
    XMoveResizeWindow(display, window, place.left, place.top, static_cast<unsigned>(place.width),
                      static_cast<unsigned>(place.height));
    XRaiseWindow(display, window);
  }
  XFlush(display);
}

}  // namespace MRV
