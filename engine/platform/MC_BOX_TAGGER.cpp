#include "engine/platform/MC_BOX_TAGGER.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <system_error>

#include "engine/platform/MR_PROGRAM_ICON.h"
#include "engine/platform/MR_VIDEO.h"

// Xlib's interface for extension writers holds the hook that takes a
// connection's errors before the process-wide handler; it defines min and
// max as macros.
#include <X11/Xlibint.h>
#undef min
#undef max

namespace MRV {

namespace {

Display* fX(void* display) { return static_cast<Display*>(display); }

// A window may be gone by the time it is looked at; that is no error here.
// Such errors are dropped on the tagger's own connection, before Xlib would
// hand them to the process-wide handler: that one stays the program's (SDL's
// box may use Xlib in the same process meanwhile), and Xlib's default there
// would end the program.
Bool fDropError(Display*, XErrorEvent*, xError*) { return False; }

void fDropEveryError(Display* display) {
  for (int code = 1; code < 256; ++code) XESetWireToError(display, code, fDropError);
}

// The class SDL gives the game's window under X11: the variable's value,
// else the program's file name.
std::string fWindowClass() {
  if (const char* chosen = std::getenv("SDL_VIDEO_X11_WMCLASS")) return chosen;
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "SDL_App";
  const std::string program(path, static_cast<std::size_t>(length));
  return program.substr(program.rfind('/') + 1);
}

// The window's title as SDL sets it: the UTF-8 name.
std::string fTitleOf(Display* display, Window window) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  if (XGetWindowProperty(display, window, name, 0, 4096, False, utf8, &type, &format, &count, &after,
                         &data) != Success ||
      data == nullptr) {
    return {};
  }
  std::string title(reinterpret_cast<const char*>(data), format == 8 ? count : 0);
  XFree(data);
  return title;
}

}  // namespace

MC_BOX_TAGGER::MC_BOX_TAGGER(const std::string& title) : mTitle(title) {
  if (!fConnect()) return;
  try {
    mWatcher = std::thread([this] { fWatch(); });
  } catch (const std::system_error&) {
    fDisconnect();
  }
}

// The watcher sees the stop between two events, however many other
// programs' events wait for it.
MC_BOX_TAGGER::~MC_BOX_TAGGER() {
  if (mWatcher.joinable()) {
    mStopping.store(true);
    const char stop = 1;
    [[maybe_unused]] const ssize_t written = ::write(mStop[1], &stop, 1);
    mWatcher.join();
  }
  fDisconnect();
}

// Watches the screen's top-level windows from before the box is made, so
// that its making is seen.
bool MC_BOX_TAGGER::fConnect() {
  const std::string driver = fGetVideoDriverName();
  if (!driver.empty() && driver != "x11") return false;
  if (::pipe2(mStop, O_CLOEXEC) != 0) return false;
  Display* display = XOpenDisplay(nullptr);
  mDisplay = display;
  if (display == nullptr) {
    fDisconnect();
    return false;
  }
  fDropEveryError(display);
  mTitleProperty = XInternAtom(display, "_NET_WM_NAME", False);
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  return true;
}

// Until the box is tagged or the tagger is done with. Each pass takes the
// events queued when it starts, and no more, so a stop is seen however
// fast other programs make windows.
void MC_BOX_TAGGER::fWatch() {
  Display* display = fX(mDisplay);
  pollfd watched[2] = {{ConnectionNumber(display), POLLIN, 0}, {mStop[0], POLLIN, 0}};
  while (!mStopping.load()) {
    const int queued = XEventsQueued(display, QueuedAfterReading);
    if (queued > 0) {
      if (fTakeEvents(queued)) break;
      continue;
    }
    if (::poll(watched, 2, -1) < 0 && errno != EINTR) break;
    if (watched[1].revents != 0) break;
  }
  fLetGo();
}

// Takes the events first and looks at the windows after, so a window made
// and destroyed again among them (another program's burst) costs no look.
// True once the box is tagged or the tagger is stopped.
bool MC_BOX_TAGGER::fTakeEvents(int count) {
  sPass pass;
  for (int taken = 0; taken < count; ++taken) {
    if (mStopping.load()) return true;
    XEvent event;
    XNextEvent(fX(mDisplay), &event);
    fNote(&event, pass);
  }
  return fLookAt(pass);
}

// Only a change of the title is looked at, once a pass.
void MC_BOX_TAGGER::fNote(const void* taken, sPass& pass) {
  const XEvent& event = *static_cast<const XEvent*>(taken);
  if (event.type == CreateNotify && !event.xcreatewindow.override_redirect) {
    pass.madeAt[event.xcreatewindow.window] = pass.made.size();
    pass.made.push_back(event.xcreatewindow.window);
  } else if (event.type == DestroyNotify) {
    const auto made = pass.madeAt.find(event.xdestroywindow.window);
    if (made != pass.madeAt.end()) {
      pass.made[made->second] = 0;
      pass.madeAt.erase(made);
    }
    mFollowed.erase(event.xdestroywindow.window);
  } else if (event.type == PropertyNotify && event.xproperty.atom == mTitleProperty &&
             event.xproperty.state == PropertyNewValue && mFollowed.count(event.xproperty.window) != 0 &&
             pass.retitled.insert(event.xproperty.window).second) {
    pass.retitledInOrder.push_back(event.xproperty.window);
  }
}

// A window made is followed for its title, which it may already have.
bool MC_BOX_TAGGER::fLookAt(sPass& pass) {
  for (const unsigned long window : pass.retitledInOrder) {
    if (mStopping.load()) return true;
    if (mFollowed.count(window) != 0 && fTagIfTitled(window)) return true;
  }
  for (const unsigned long window : pass.made) {
    if (window == 0) continue;
    if (mStopping.load()) return true;
    XSelectInput(fX(mDisplay), window, PropertyChangeMask);
    mFollowed.insert(window);
    if (fTagIfTitled(window)) return true;
  }
  return false;
}

bool MC_BOX_TAGGER::fTagIfTitled(unsigned long window) {
  Display* display = fX(mDisplay);
  if (fTitleOf(display, window) != mTitle) return false;
  std::string name = fWindowClass();
  XClassHint hint{name.data(), name.data()};
  XSetClassHint(display, window, &hint);
  fPutProgramIcon(display, window);
  XFlush(display);
  return true;
}

// Nothing of the screen is asked for any more and the connection closes
// here, on the watcher: no other program's window is queued for it from now
// on, and closing reads only what came before.
void MC_BOX_TAGGER::fLetGo() {
  Display* display = fX(mDisplay);
  XSelectInput(display, DefaultRootWindow(display), NoEventMask);
  for (const unsigned long window : mFollowed) XSelectInput(display, window, NoEventMask);
  mFollowed.clear();
  XCloseDisplay(display);
  mDisplay = nullptr;
}

void MC_BOX_TAGGER::fDisconnect() {
  if (mDisplay != nullptr) XCloseDisplay(fX(mDisplay));
  mDisplay = nullptr;
  for (int& end : mStop) {
    if (end >= 0) ::close(end);
    end = -1;
  }
}

}  // namespace MRV
