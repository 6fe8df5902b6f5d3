#include "tests/support/XvfbScreen.h"
#include "tests/support/WaitUntil.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace {

// Generous: a machine busy with builds starts a server slowly.
constexpr auto kServerStart = std::chrono::seconds(60);

Display* fX(void* display) { return static_cast<Display*>(display); }

// A window may be gone by the time it is looked at; that is no error here.
int fIgnoreErrors(Display*, XErrorEvent*) { return 0; }

// The property's bytes, empty when the window has none (or is gone).
std::string fProperty(Display* display, Window window, const char* name, Atom type) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const Atom property = XInternAtom(display, name, False);
  if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType, &format, &count,
                         &after, &data) != Success ||
      data == nullptr) {
    return {};
  }
  const std::size_t bytes = format == 32 ? count * sizeof(long) : count * static_cast<unsigned>(format) / 8;
  std::string value(reinterpret_cast<const char*>(data), bytes);
  XFree(data);
  return value;
}

// The window's title as a window manager shows it: the UTF-8 name first.
std::string fTitle(Display* display, Window window) {
  const std::string utf8 =
      fProperty(display, window, "_NET_WM_NAME", XInternAtom(display, "UTF8_STRING", False));
  return utf8.empty() ? fProperty(display, window, "WM_NAME", AnyPropertyType) : utf8;
}

pid_t fPid(Display* display, Window window) {
  const std::string value = fProperty(display, window, "_NET_WM_PID", XA_CARDINAL);
  if (value.size() < sizeof(long)) return 0;
  long pid = 0;
  value.copy(reinterpret_cast<char*>(&pid), sizeof(long));
  return static_cast<pid_t>(pid);
}

// Reads the display number the server writes once it takes connections;
// empty when it ended or did not answer in time.
std::string fReadDisplayNumber(int from) {
  std::string number;
  const auto end = std::chrono::steady_clock::now() + kServerStart;
  pollfd ready{from, POLLIN, 0};
  while (std::chrono::steady_clock::now() < end) {
    if (poll(&ready, 1, 100) <= 0) continue;
    char c = 0;
    if (read(from, &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  return number;
}

}  // namespace

XvfbScreen::XvfbScreen() {
  fStartServer();
  if (!mProblem.empty()) return;
  XSetErrorHandler(fIgnoreErrors);
  mDisplay = XOpenDisplay(fDisplayName().c_str());
  if (mDisplay == nullptr) {
    mProblem = "cannot connect to the Xvfb server on " + fDisplayName();
    return;
  }
  XSelectInput(fX(mDisplay), DefaultRootWindow(fX(mDisplay)), SubstructureNotifyMask);
  XSync(fX(mDisplay), False);
}

XvfbScreen::~XvfbScreen() {
  if (mDisplay != nullptr) XCloseDisplay(fX(mDisplay));
  if (mServer > 0) {
    kill(mServer, SIGTERM);
    waitpid(mServer, nullptr, 0);
  }
}

// The server picks a free display itself, so tests running side by side
// each get their own.
void XvfbScreen::fStartServer() {
  int number[2];
  if (pipe(number) != 0) {
    mProblem = "no pipe for the Xvfb server";
    return;
  }
  mServer = fork();
  if (mServer == 0) {
    close(number[0]);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    const std::string fd = std::to_string(number[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(number[1]);
  const std::string display = mServer > 0 ? fReadDisplayNumber(number[0]) : std::string();
  close(number[0]);
  if (display.empty()) {
    mProblem = "the Xvfb server did not start (scripts/install-deps.sh installs it)";
    return;
  }
  mDisplayNumber = std::stoi(display);
}

void XvfbScreen::fTakeEvents() {
  Display* display = fX(mDisplay);
  while (XPending(display) > 0) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == CreateNotify) {
      sWindow made;
      made.id = event.xcreatewindow.window;
      made.width = event.xcreatewindow.width;
      made.height = event.xcreatewindow.height;
      mSeen.push_back(made);
    } else if (event.type == DestroyNotify) {
      for (sWindow& window : mSeen)
        if (window.id == event.xdestroywindow.window) window.gone = true;
    }
  }
}

void XvfbScreen::fLookAt(sWindow& window) {
  Display* display = fX(mDisplay);
  XWindowAttributes attributes;
  if (window.gone || XGetWindowAttributes(display, window.id, &attributes) == 0) return;
  window.width = attributes.width;
  window.height = attributes.height;
  window.title = fTitle(display, window.id);
  window.pid = fPid(display, window.id);
}

void XvfbScreen::fMark() {
  fTakeEvents();
  mSeen.clear();
}

std::vector<XvfbScreen::sWindow> XvfbScreen::fWindows() {
  XSync(fX(mDisplay), False);
  fTakeEvents();
  for (sWindow& window : mSeen) fLookAt(window);
  return mSeen;
}

bool XvfbScreen::fWaitFor(const std::function<bool(const std::vector<sWindow>&)>& condition, double seconds) {
  return fWaitUntil([&] { return condition(fWindows()); }, seconds);
}

bool XvfbScreen::fHasWindow(pid_t pid, const std::string& title) { return fFindWindow(pid, title) != 0; }

unsigned long XvfbScreen::fFindWindow(pid_t pid, const std::string& title) {
  Display* display = fX(mDisplay);
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && found == 0; ++i)
    if (fPid(display, children[i]) == pid && fTitle(display, children[i]) == title) found = children[i];
  if (children != nullptr) XFree(children);
  return found;
}

void XvfbScreen::fPressKey(unsigned long window, const char* keyName) {
  Display* display = fX(mDisplay);
  XKeyEvent key{};
  key.display = display;
  key.window = window;
  key.root = DefaultRootWindow(display);
  key.time = CurrentTime;
  key.same_screen = True;
  key.keycode = XKeysymToKeycode(display, XStringToKeysym(keyName));
  for (const int type : {KeyPress, KeyRelease}) {
    key.type = type;
    XEvent event;
    event.xkey = key;
    XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
  }
  XFlush(display);
}

void XvfbScreen::fMovePointer(unsigned long window, int x, int y) {
  Display* display = fX(mDisplay);
  int rootX = 0;
  int rootY = 0;
  Window child = 0;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
  XTestFakeMotionEvent(display, DefaultScreen(display), rootX, rootY, CurrentTime);
  XSync(display, False);
}

void XvfbScreen::fSetButton(int button, bool down) {
  Display* display = fX(mDisplay);
  XTestFakeButtonEvent(display, static_cast<unsigned>(button), down ? True : False, CurrentTime);
  XSync(display, False);
}

void XvfbScreen::fUnmap(unsigned long window) {
  XUnmapWindow(fX(mDisplay), window);
  XSync(fX(mDisplay), False);
}

void XvfbScreen::fMap(unsigned long window) {
  XMapWindow(fX(mDisplay), window);
  XSync(fX(mDisplay), False);
}

void XvfbScreen::fFocus(unsigned long window) {
  XSetInputFocus(fX(mDisplay), window != 0 ? window : None, RevertToNone, CurrentTime);
  XSync(fX(mDisplay), False);
}
