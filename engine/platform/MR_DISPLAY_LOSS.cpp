#include "engine/platform/MR_DISPLAY_LOSS.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <atomic>
#include <cstdio>

#include "engine/platform/MR_X11_WINDOW.h"

namespace MRV {

namespace {

// The connection and window watched; set once, before the handlers that read
// them are installed.
std::atomic<Display*> gDisplay{nullptr};
std::atomic<Window> gWindow{0};
std::atomic<bool> gLost{false};
XErrorHandler gOtherErrors = nullptr;
XIOErrorHandler gOtherConnectionErrors = nullptr;

// Said in the handlers, which run inside Xlib: a plain write to standard error.
void fNoteLost(const char* what) {
  if (gLost.exchange(true)) return;
  std::fprintf(stderr, "The game's window is gone (%s): the game saves the players and ends.\n", what);
  std::fflush(stderr);
}

// A request on a window that no longer exists fails with the window's id:
// the core errors of a missing window or drawable, or an extension's (the
// GL's swap names its drawable so).
bool fTellsOfAMissingWindow(const XErrorEvent& error) {
  return error.error_code == BadWindow || error.error_code == BadDrawable || error.error_code >= 128;
}

int fOnError(Display* display, XErrorEvent* error) {
  if (display == gDisplay.load() && error->resourceid == gWindow.load() && fTellsOfAMissingWindow(*error)) {
    fNoteLost("destroyed by another program");
    return 0;
  }
  return gOtherErrors != nullptr ? gOtherErrors(display, error) : 0;
}

// Xlib's own handler for a lost connection would print its message and end
// the process: only another connection's loss still goes to it.
int fOnConnectionError(Display* display) {
  if (display == gDisplay.load()) {
    fNoteLost("the connection to the X server was lost");
    return 0;
  }
  return gOtherConnectionErrors != nullptr ? gOtherConnectionErrors(display) : 0;
}

// Returning carries on with the connection marked dead: every later call on
// it fails at once, without waiting for the server.
void fCarryOnWithoutTheConnection(Display*, void*) {}

}  // namespace

// The handlers are Xlib's for the whole process: those they replace are kept
// once, so a second watch (or the video layer's restoring its own) never
// makes one hand on to itself.
void fWatchForDisplayLoss(MT_WINDOW_HANDLE handle) {
  Display* display = nullptr;
  Window window = 0;
  if (!fX11WindowOf(handle, display, window)) return;
  gWindow.store(window);
  gDisplay.store(display);
  XSetIOErrorExitHandler(display, fCarryOnWithoutTheConnection, nullptr);
  const XIOErrorHandler connectionErrors = XSetIOErrorHandler(fOnConnectionError);
  if (connectionErrors != fOnConnectionError) gOtherConnectionErrors = connectionErrors;
  const XErrorHandler errors = XSetErrorHandler(fOnError);
  if (errors != fOnError) gOtherErrors = errors;
}

bool fIsDisplayLost() { return gLost.load(); }

}  // namespace MRV
