#include "engine/platform/MR_DISPLAY_LOSS.h"

#include <dlfcn.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <thread>

#include "engine/platform/MR_X11_WINDOW.h"

// Xlib's inside, for the connection's lock alone (LockDisplay), which no
// public call leaves taken: libX11 1.7.0 or later, as the build checks. It
// defines min and max as macros, so it comes after the standard library.
#include <X11/Xlibint.h>
#undef min
#undef max

namespace MRV {

namespace {

// The connection and window watched; set before the handlers that read them
// are installed.
std::atomic<Display*> gDisplay{nullptr};
std::atomic<Window> gWindow{0};
std::atomic<bool> gLost{false};
XErrorHandler gOtherErrors = nullptr;
XIOErrorHandler gOtherConnectionErrors = nullptr;

// The frame loop's passes so far, and whether it goes on.
std::atomic<unsigned long> gFramePasses{0};
std::atomic<bool> gFramesGoOn{true};

// How often the watch looks at the frame loop, and how many looks in a row
// must find no pass: a frame that met the loss comes back well within that
// (every later call on the dead connection fails at once), even on a busy
// machine, and the game still ends within a few seconds.
constexpr std::chrono::milliseconds kFrameLook{500};
constexpr int kStillLooks = 10;

// Once the window or its connection is gone, a frame may never come back:
// SDL waits for its window to be shown or hidden by waiting for the event
// that tells so, which can no longer come, and the software GL takes the
// size of a window it can no longer ask about from a failed call, and may
// clear gigabytes for it. The frame loop cannot end the game then; this watch
// ends it, keeping what it saved before, and without the process's exit
// handlers, which would close the sound under its still running thread.
[[noreturn]] void fEndAStuckFrameLoop() {
  unsigned long seen = gFramePasses.load();
  for (int still = 0;;) {
    std::this_thread::sleep_for(kFrameLook);
    const unsigned long passes = gFramePasses.load();
    still = passes == seen && gFramesGoOn.load() ? still + 1 : 0;
    seen = passes;
    if (still == kStillLooks) {
      std::fprintf(stderr,
                   "The game's frame does not come back since its window went: it ends at once, without "
                   "that save; what it saved before is kept.\n");
      std::fflush(stderr);
      // The system's own end of every thread, as _exit asks for it: a thread
      // sanitizer's _exit would report the game's threads never joined, as
      // none can be on this end.
      syscall(SYS_exit_group, EXIT_FAILURE);
    }
  }
}

// Said once, from inside Xlib: a plain write to standard error. Without a
// thread to spare for the watch, a frame that cannot come back stays.
void fNoteLost(const char* what) {
  if (gLost.exchange(true)) return;
  std::fprintf(stderr, "The game's window is gone (%s): the game saves the players and ends.\n", what);
  std::fflush(stderr);
  try {
    std::thread(fEndAStuckFrameLoop).detach();
  } catch (const std::system_error&) {
  }
}

// A request on a window that no longer exists fails with the window's id:
// the core errors of a missing window or drawable, or an extension's (the
// GL's swap names its drawable so).
bool fTellsOfAMissingWindow(const XErrorEvent& error) {
  return error.error_code == BadWindow || error.error_code == BadDrawable || error.error_code >= 128;
}

// After the loss, the calls on the connection fail on the window that is gone
// and on whatever the failed calls left behind (SDL goes on with ids from a
// query that failed): each such error is part of the loss, which Xlib's own
// handler would end the process for, without the exit save.
int fOnError(Display* display, XErrorEvent* error) {
  if (display == gDisplay.load()) {
    if (gLost.load()) return 0;
    if (error->resourceid == gWindow.load() && fTellsOfAMissingWindow(*error)) {
      fNoteLost("destroyed by another program");
      return 0;
    }
  }
  return gOtherErrors != nullptr ? gOtherErrors(display, error) : 0;
}

// Xlib's own handler for a lost connection would print its message and end
// the process: only another connection's loss still goes to it.
int fOnConnectionError(Display* display) {
  if (display != gDisplay.load())
    return gOtherConnectionErrors != nullptr ? gOtherConnectionErrors(display) : 0;
  fNoteLost("the connection to the X server was lost");
  return 0;
}

// Returning carries on with the connection marked dead: every later call on
// it fails at once, without waiting for the server (but see
// fEndAStuckFrameLoop). Xlib let go of the connection's lock before it called
// the handlers, and the call that met the loss lets go of it once more as it
// returns: the lock is taken back here for that. No public call takes it and
// leaves it taken (XLockDisplay takes another, the one for the caller).
void fCarryOnWithoutTheConnection(Display* display, void*) { LockDisplay(display); }

// SDL follows the root window's property changes for a new colour profile,
// which the game does not use, by asking the server each property's name and
// reading the answer unchecked: a loss met in that ask (a window manager
// that ends with the server changes the root's properties as it goes) makes
// it read a name that is not there, and crash. The game's connection takes
// no such change.
void fLeaveTheRootsProperties(Display* display) {
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, root, &attributes) == 0) return;
  XSelectInput(display, root, attributes.your_event_mask & ~PropertyChangeMask);
}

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
  fLeaveTheRootsProperties(display);
}

bool fIsDisplayLost() { return gLost.load(); }

// The window's attributes are asked for: the round trip brings every error
// of the requests before it, and fails on a window that is gone.
bool fIsWindowStillThere(MT_WINDOW_HANDLE handle) {
  Display* display = nullptr;
  Window window = 0;
  if (!fIsDisplayLost() && fX11WindowOf(handle, display, window)) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
  }
  return !fIsDisplayLost();
}

void fNoteFramePass(bool goingOn) {
  gFramesGoOn.store(goingOn);
  gFramePasses.fetch_add(1);
}

}  // namespace MRV

// The software GL (Mesa's GLX 22.3, as Debian 12 has it) asks the window's size with
// XGetGeometry at the first drawing after each swap and uses what it gets
// unchecked: once the window or its connection is gone the call fails and
// leaves the answer as it found it, stack leftovers, and the GL may spend
// minutes clearing a buffer of that size, a frame that never comes back and
// an end without the exit save. The program's own XGetGeometry, which the
// libraries it loads call in place of Xlib's, starts every answer at zero: a
// failed call then gives an empty window, the frame comes back at once, and
// the loss ends the game through its frame loop.
extern "C" Status XGetGeometry(Display* display, Drawable drawable, Window* root, int* x, int* y,
                               unsigned int* width, unsigned int* height, unsigned int* border,
                               unsigned int* depth) {
  using MT_XLIBS = Status (*)(Display*, Drawable, Window*, int*, int*, unsigned int*, unsigned int*,
                              unsigned int*, unsigned int*);
  static const MT_XLIBS xlibs = reinterpret_cast<MT_XLIBS>(dlsym(RTLD_NEXT, "XGetGeometry"));
  *root = None;
  *x = 0;
  *y = 0;
  *width = 0;
  *height = 0;
  *border = 0;
  *depth = 0;
  return xlibs != nullptr ? xlibs(display, drawable, root, x, y, width, height, border, depth) : 0;
}
