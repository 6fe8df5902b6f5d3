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

namespace MRV {

namespace {

Display* fX(void* display) { return static_cast<Display*>(display); }

// A window may be gone by the time it is looked at; that is no error here,
// and Xlib's own answer to an error would end the program.
int fIgnoreErrors(Display*, XErrorEvent*) { return 0; }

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

MC_BOX_TAGGER::~MC_BOX_TAGGER() {
  if (mWatcher.joinable()) {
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
  XSetErrorHandler(fIgnoreErrors);
  mDisplay = XOpenDisplay(nullptr);
  if (mDisplay == nullptr) {
    fDisconnect();
    return false;
  }
  XSelectInput(fX(mDisplay), DefaultRootWindow(fX(mDisplay)), SubstructureNotifyMask);
  XSync(fX(mDisplay), False);
  return true;
}

// Until the box is tagged or the tagger is done with.
void MC_BOX_TAGGER::fWatch() {
  Display* display = fX(mDisplay);
  pollfd watched[2] = {{ConnectionNumber(display), POLLIN, 0}, {mStop[0], POLLIN, 0}};
  for (;;) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (fTakeEvent(&event)) return;
    }
    if (::poll(watched, 2, -1) < 0 && errno != EINTR) return;
    if (watched[1].revents != 0) return;
  }
}

// A window made on the screen is watched for its title, which it may
// already have. True once the box is tagged.
bool MC_BOX_TAGGER::fTakeEvent(void* made) {
  const XEvent& event = *static_cast<XEvent*>(made);
  if (event.type == CreateNotify && !event.xcreatewindow.override_redirect) {
    XSelectInput(fX(mDisplay), event.xcreatewindow.window, PropertyChangeMask);
    return fTagIfTitled(event.xcreatewindow.window);
  }
  if (event.type == PropertyNotify && event.xproperty.state == PropertyNewValue)
    return fTagIfTitled(event.xproperty.window);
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

void MC_BOX_TAGGER::fDisconnect() {
  if (mDisplay != nullptr) XCloseDisplay(fX(mDisplay));
  mDisplay = nullptr;
  for (int& end : mStop) {
    if (end >= 0) ::close(end);
    end = -1;
  }
}

}  // namespace MRV
