#include "engine/platform/MR_DISPLAY_LOSS.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <thread>

#include "engine/platform/MR_X11_WINDOW.h"

// Xlib's inside, for the count it keeps of the waits for an event and for
// the connection's lock; it defines min and max as macros, so it comes after
// the standard library.
#include <X11/Xlibint.h>
#include <X11/Xproto.h>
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

// How often the watch looks for a wait that cannot end, and how many looks in
// a row must find one: a wait that has its event queued already ends at once.
constexpr std::chrono::milliseconds kWaitLook{50};
constexpr int kWaitLooks = 3;

// Whether a thread waits inside Xlib for one given event on the connection
// (XIfEvent). Read from another thread than the waiter's, outside Xlib's lock:
// a count the waiter alone changes.
bool fWaitsForAnEvent(Display* display) {
  return __atomic_load_n(&display->in_ifevent, __ATOMIC_RELAXED) != 0;
}

// Once the window or its connection is gone, one kind of call never returns:
// SDL waits for its window to be shown or hidden by waiting for the event
// that tells so (XIfEvent), which can no longer come: on a dead connection
// Xlib looks for it for ever. The frame loop cannot end the game then; this
// watch ends it, keeping what it saved before, and without the process's
// exit handlers, which would close the sound under its still running thread.
[[noreturn]] void fEndAnEndlessWait(Display* display) {
  for (int looks = 0;; looks = fWaitsForAnEvent(display) ? looks + 1 : 0) {
    if (looks == kWaitLooks) {
      std::fprintf(stderr,
                   "The game waits for its window, which cannot come any more: it ends at once, without "
                   "that save; what it saved before is kept.\n");
      std::fflush(stderr);
      // The system's own end of every thread, as _exit asks for it: a thread
      // sanitizer's _exit would report the game's threads never joined, as
      // none can be on this end.
      syscall(SYS_exit_group, EXIT_FAILURE);
    }
    std::this_thread::sleep_for(kWaitLook);
  }
}

// Said once, from inside Xlib: a plain write to standard error. Without a
// thread to spare for the watch, a wait for the window after the loss stays.
void fNoteLost(const char* what) {
  if (gLost.exchange(true)) return;
  std::fprintf(stderr, "The game's window is gone (%s): the game saves the players and ends.\n", what);
  std::fflush(stderr);
  try {
    std::thread(fEndAnEndlessWait, gDisplay.load()).detach();
  } catch (const std::system_error&) {
  }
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
  if (display != gDisplay.load())
    return gOtherConnectionErrors != nullptr ? gOtherConnectionErrors(display) : 0;
  fNoteLost("the connection to the X server was lost");
  return 0;
}

// Returning carries on with the connection marked dead: every later call on
// it fails at once, without waiting for the server (but see fEndAnEndlessWait).
// Xlib let go of the connection's lock before it called the handlers, and the
// call that met the loss lets go of it once more as it returns: the lock is
// taken back here for that.
void fCarryOnWithoutTheConnection(Display* display, void*) { LockDisplay(display); }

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
