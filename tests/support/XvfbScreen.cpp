#include "tests/support/XvfbScreen.h"
#include "tests/support/SignalsAsFromATerminal.h"
#include "tests/support/WaitUntil.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xrandr.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <utility>

namespace {

// Generous: a machine busy with builds starts a server slowly.
constexpr auto kServerStart = std::chrono::seconds(60);
constexpr double kWindowManagerStart = 60.0;

// The window managers' settings: a click gives a window the focus and
// raises it, as on most desktops; nothing else (no menus, and no panel but
// JWM's task bar where asked for). Openbox takes the rest from its own
// defaults, not from the settings of the machine's users.
constexpr const char* kJwmSettings =
    "<?xml version=\"1.0\"?>\n<JWM>\n  <FocusModel>click</FocusModel>\n</JWM>\n";
constexpr const char* kJwmWithTaskBarSettings =
    "<?xml version=\"1.0\"?>\n<JWM>\n  <FocusModel>click</FocusModel>\n"
    "  <Tray x=\"0\" y=\"-1\" height=\"32\"><TaskList maxwidth=\"320\"/></Tray>\n</JWM>\n";
constexpr const char* kOpenboxSettings =
    "<?xml version=\"1.0\"?>\n<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
    "  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>\n</openbox_config>\n";

const char* fSettingsOf(XvfbScreen::eWindowManager windowManager) {
  switch (windowManager) {
    case XvfbScreen::eWindowManager::JwmWithTaskBar:
      return kJwmWithTaskBarSettings;
    case XvfbScreen::eWindowManager::Openbox:
      return kOpenboxSettings;
    case XvfbScreen::eWindowManager::Jwm:
      break;
  }
  return kJwmSettings;
}

Display* fX(void* display) { return static_cast<Display*>(display); }

// A window may be gone by the time it is looked at; that is no error here.
int fIgnoreErrors(Display*, XErrorEvent*) { return 0; }

// The property's bytes, empty when the window has none (or is gone); at
// most `longest` items of 32 bits.
std::string fProperty(Display* display, Window window, const char* name, Atom type, long longest = 1024) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const Atom property = XInternAtom(display, name, False);
  if (XGetWindowProperty(display, window, property, 0, longest, False, type, &actualType, &format, &count,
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

// The first number of a property of 32-bit items; 0 without.
long fNumber(Display* display, Window window, const char* name, Atom type) {
  const std::string value = fProperty(display, window, name, type);
  if (value.size() < sizeof(long)) return 0;
  long number = 0;
  value.copy(reinterpret_cast<char*>(&number), sizeof(long));
  return number;
}

pid_t fPid(Display* display, Window window) {
  return static_cast<pid_t>(fNumber(display, window, "_NET_WM_PID", XA_CARDINAL));
}

// A window manager that has taken the screen names a window of its own on
// the root window, which names itself in turn.
bool fManaged(Display* display) {
  const Window check = static_cast<Window>(
      fNumber(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW));
  return check != 0 &&
         static_cast<Window>(fNumber(display, check, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW)) == check;
}

// Whether the window manager's room for windows (_NET_WORKAREA, of the
// first desktop) leaves part of the screen out.
bool fRoomLessThanTheScreen(Display* display) {
  const std::string area = fProperty(display, DefaultRootWindow(display), "_NET_WORKAREA", XA_CARDINAL, 4);
  if (area.size() < 4 * sizeof(long)) return false;
  long height = 0;
  area.copy(reinterpret_cast<char*>(&height), sizeof(long), 3 * sizeof(long));
  return height > 0 && height < DisplayHeight(display, DefaultScreen(display));
}

// Runs the program with its output thrown away; its process id, -1 when it
// could not start. The child takes no memory before the exec: another
// thread of the test may hold the allocator's lock. It starts with the
// signals as from a fresh terminal, so that the SIGTERM that ends it is
// heard however the test program was started.
pid_t fRunQuietly(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child == 0) {
    // A test killed outright (by the kernel, short of memory) leaves no
    // server or window manager behind.
    fTakeSignalsAsFromATerminal();
    if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent) _exit(127);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return child;
}

void fEnd(pid_t& process) {
  if (process <= 0) return;
  kill(process, SIGTERM);
  waitpid(process, nullptr, 0);
  process = -1;
}

// The pixel's colour as 0xRRGGBB, whatever the masks of the screen's format.
std::uint32_t fRgb(const XImage& image, unsigned long pixel) {
  std::uint32_t rgb = 0;
  for (const unsigned long mask : {image.red_mask, image.green_mask, image.blue_mask}) {
    unsigned long channel = pixel & mask;
    unsigned long top = mask;
    while (top > 0xff) {
      top >>= 1;
      channel >>= 1;
    }
    rgb = (rgb << 8) | static_cast<std::uint32_t>(channel);
  }
  return rgb;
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

// What a window's own events say of its place and showing; the frame a
// window manager reparents it into is itself a window made on the root,
// followed the same way. A window manager's own word on a place (a sent
// ConfigureNotify) is in screen coordinates and is left out.
void fFollow(XvfbScreen::sWindow& window, const XEvent& event, Window root) {
  if (event.type == ConfigureNotify && !event.xconfigure.send_event) {
    const XConfigureEvent& at = event.xconfigure;
    window.inParent = {at.x, at.y, at.width, at.height};
    window.border = at.border_width;
  } else if (event.type == ReparentNotify) {
    window.parent = event.xreparent.parent == root ? 0 : event.xreparent.parent;
    window.inParent.left = event.xreparent.x;
    window.inParent.top = event.xreparent.y;
  } else if (event.type == MapNotify) {
    window.shown = true;
    window.mapped = true;
  } else if (event.type == UnmapNotify) {
    window.mapped = false;
  }
}

// The window an event tells of (for a structure event, not the one it was
// reported to).
unsigned long fSubject(const XEvent& event) {
  switch (event.type) {
    case CreateNotify:
      return event.xcreatewindow.window;
    case DestroyNotify:
      return event.xdestroywindow.window;
    case ConfigureNotify:
      return event.xconfigure.window;
    case ReparentNotify:
      return event.xreparent.window;
    case MapNotify:
      return event.xmap.window;
    case UnmapNotify:
      return event.xunmap.window;
    default:
      return event.xany.window;
  }
}

// Whether a window manager has taken the window into a frame of its own
// already, as the server says now.
bool fInsideAnother(Display* display, Window window) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return false;  // gone already
  if (children != nullptr) XFree(children);
  return parent != root;
}

}  // namespace

XvfbScreen::XvfbScreen(int width, int height) {
  fStartServer(width, height);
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

XvfbScreen::~XvfbScreen() { fEndServer(); }

std::string XvfbScreen::fStartWindowManager(const std::filesystem::path& folder,
                                            eWindowManager windowManager) {
  const bool openbox = windowManager == eWindowManager::Openbox;
  const std::filesystem::path settings = folder / (openbox ? "openbox.xml" : "jwmrc");
  std::ofstream(settings) << fSettingsOf(windowManager);
  // Openbox takes its display from the environment only.
  mWindowManager = fRunQuietly(
      openbox ? std::vector<std::string>{"env", "DISPLAY=" + fDisplayName(), "openbox", "--sm-disable",
                                         "--config-file", settings.string()}
              : std::vector<std::string>{"jwm", "-display", fDisplayName(), "-f", settings.string()});
  bool ended = false;
  // A task bar is in place once it is kept out of the room for windows.
  const bool taskBar = windowManager == eWindowManager::JwmWithTaskBar;
  const bool managed = fWaitUntil(
      [&] {
        ended = waitpid(mWindowManager, nullptr, WNOHANG) != 0;
        return ended || (fManaged(fX(mDisplay)) && (!taskBar || fRoomLessThanTheScreen(fX(mDisplay))));
      },
      kWindowManagerStart);
  if (ended) mWindowManager = -1;
  return managed && !ended
             ? ""
             : std::string("the window manager did not start (scripts/install-deps.sh installs ") +
                   (openbox ? "openbox" : "jwm") + ")";
}

// The server picks a free display itself, so tests running side by side
// each get their own.
void XvfbScreen::fStartServer(int width, int height) {
  int number[2];
  if (pipe(number) != 0) {
    mProblem = "no pipe for the Xvfb server";
    return;
  }
  const std::string fd = std::to_string(number[1]);
  const std::string size = std::to_string(width) + "x" + std::to_string(height) + "x24";
  mServer = fRunQuietly({"Xvfb", "-displayfd", fd, "-screen", "0", size, "-nolisten", "tcp"});
  close(number[1]);
  const std::string display = mServer > 0 ? fReadDisplayNumber(number[0]) : std::string();
  close(number[0]);
  if (display.empty()) {
    mProblem = "the Xvfb server did not start (scripts/install-deps.sh installs it)";
    return;
  }
  mDisplayNumber = std::stoi(display);
}

// The monitors live as long as the server does not reset, which it does when
// its last client goes: this connection holds them. The screen's own output
// goes with the first one, so no monitor of the whole screen is listed
// beside them.
bool XvfbScreen::fSplitIntoMonitors(const std::vector<sPlace>& monitors) {
  Display* display = fX(mDisplay);
  const Window root = DefaultRootWindow(display);
  XRRScreenResources* resources = XRRGetScreenResources(display, root);
  const int outputs = resources != nullptr ? resources->noutput : 0;
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    XRRMonitorInfo* monitor = XRRAllocateMonitor(display, i == 0 ? outputs : 0);
    for (int output = 0; i == 0 && output < outputs; ++output)
      monitor->outputs[output] = resources->outputs[output];
    monitor->name = XInternAtom(display, ("monitor-" + std::to_string(i)).c_str(), False);
    monitor->primary = i == 0 ? True : False;
    monitor->x = monitors[i].left;
    monitor->y = monitors[i].top;
    monitor->width = monitors[i].width;
    monitor->height = monitors[i].height;
    // A size in millimetres as a monitor of about 96 dots an inch has.
    monitor->mwidth = monitors[i].width * 254 / 960;
    monitor->mheight = monitors[i].height * 254 / 960;
    XRRSetMonitor(display, root, monitor);
    XFree(monitor);
  }
  if (resources != nullptr) XRRFreeScreenResources(resources);
  int listed = 0;
  XRRMonitorInfo* active = XRRGetMonitors(display, root, True, &listed);
  int found = 0;
  for (int i = 0; i < listed; ++i)
    for (const sPlace& place : monitors)
      found += active[i].x == place.left && active[i].y == place.top && active[i].width == place.width &&
               active[i].height == place.height;
  if (active != nullptr) XRRFreeMonitors(active);
  return found == static_cast<int>(monitors.size()) && listed == found;
}

bool XvfbScreen::fMarkedFullScreen(unsigned long window) {
  Display* display = fX(mDisplay);
  const std::string states = fProperty(display, window, "_NET_WM_STATE", XA_ATOM);
  const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
  for (std::size_t at = 0; at + sizeof(long) <= states.size(); at += sizeof(long)) {
    long state = 0;
    states.copy(reinterpret_cast<char*>(&state), sizeof(long), at);
    if (static_cast<Atom>(state) == fullScreen) return true;
  }
  return false;
}

XvfbScreen::sWindow* XvfbScreen::fSeen(unsigned long window) {
  for (sWindow& seen : mSeen)
    if (seen.id == window) return &seen;
  return nullptr;
}

// Each window made is watched itself as well: a window manager takes it
// into a frame of its own, whose changes the root window no longer reports
// (while the root holds it, the root reports them all, from its making).
// Events come in the order the server made them, so a title set before the
// window went on the screen is never counted as one set after, and every
// place a window had on the screen is noted, however briefly it had it.
// Only the events there when it starts are taken: another program making
// windows faster than they are read cannot keep it here. How many of the
// windows left out it has read is told on (a flood of them waits for that).
void XvfbScreen::fTakeEvents() {
  Display* display = fX(mDisplay);
  const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
  const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
  for (int queued = XEventsQueued(display, QueuedAfterFlush); queued > 0; --queued) {
    XEvent event;
    XNextEvent(display, &event);
    if (mLeavingOut && (fSubject(event) & ~mLeftOutMask) == mLeftOutBase) {
      if (event.type == CreateNotify) ++mLeftOutMade;
      continue;
    }
    if (event.type == CreateNotify) {
      const XCreateWindowEvent& made = event.xcreatewindow;
      sWindow window;
      window.id = made.window;
      window.width = made.width;
      window.height = made.height;
      window.inParent = {made.x, made.y, made.width, made.height};
      window.border = made.border_width;
      window.leftOutMadeBefore = mLeftOutMade;
      mSeen.push_back(window);
      XSelectInput(display, made.window, StructureNotifyMask | PropertyChangeMask);
      mSeen.back().followedLate = fInsideAnother(display, made.window);
    } else if (event.type == DestroyNotify) {
      if (sWindow* window = fSeen(event.xdestroywindow.window)) window->gone = true;
    } else if (event.type == PropertyNotify &&
               (event.xproperty.atom == name || event.xproperty.atom == icon) &&
               event.xproperty.state == PropertyNewValue) {
      sWindow* window = fSeen(event.xproperty.window);
      if (window != nullptr && window->shown)
        ++(event.xproperty.atom == name ? window->titledShown : window->iconsGivenShown);
    } else if (event.type == ClientMessage && event.xclient.data.l[0] == static_cast<long>(ping)) {
      mAnswered.push_back(event.xclient.data.l[1]);
    } else if (sWindow* window = fSeen(fSubject(event))) {
      fFollow(*window, event, DefaultRootWindow(display));
    }
    fNotePlacesShown();
  }
  if (mLeftOutTaken) mLeftOutTaken(mLeftOutMade);
}

void XvfbScreen::fNotePlacesShown() {
  for (sWindow& window : mSeen) {
    sPlace place;
    if (!window.gone && fPlaceOnScreen(window, place) &&
        (window.placesShown.empty() || !(window.placesShown.back() == place))) {
      window.placesShown.push_back(place);
    }
  }
}

bool XvfbScreen::fPlaceOnScreen(const sWindow& window, sPlace& place) {
  place = window.inParent;
  place.left += window.border;
  place.top += window.border;
  for (const sWindow* inside = &window; inside->mapped;) {
    if (inside->parent == 0) return true;
    inside = fSeen(inside->parent);
    if (inside == nullptr) return false;
    place.left += inside->inParent.left + inside->border;
    place.top += inside->inParent.top + inside->border;
  }
  return false;
}

void XvfbScreen::fLookAt(sWindow& window) {
  Display* display = fX(mDisplay);
  XWindowAttributes attributes;
  if (window.gone || XGetWindowAttributes(display, window.id, &attributes) == 0) return;
  window.width = attributes.width;
  window.height = attributes.height;
  window.viewable = attributes.map_state == IsViewable;
  Window child = 0;
  XTranslateCoordinates(display, window.id, DefaultRootWindow(display), 0, 0, &window.left, &window.top,
                        &child);
  window.title = fTitle(display, window.id);
  window.pid = fPid(display, window.id);
  window.windowClass = fProperty(display, window.id, "WM_CLASS", XA_STRING);
}

void XvfbScreen::fMark() {
  fTakeEvents();
  mSeen.clear();
}

void XvfbScreen::fLeaveOut(unsigned long idBase, unsigned long idMask, std::function<void(long)> taken) {
  mLeavingOut = true;
  mLeftOutBase = idBase;
  mLeftOutMask = idMask;
  mLeftOutTaken = std::move(taken);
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

namespace {

// The window below `parent` (itself included), at most `depth` levels down,
// with that title and process.
Window fFindBelow(Display* display, Window parent, pid_t pid, const std::string& title, int depth) {
  if (fPid(display, parent) == pid && fTitle(display, parent) == title) return parent;
  if (depth == 0) return 0;
  Window root = 0;
  Window above = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, parent, &root, &above, &children, &count) == 0) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && found == 0; ++i)
    found = fFindBelow(display, children[i], pid, title, depth - 1);
  if (children != nullptr) XFree(children);
  return found;
}

}  // namespace

// The screen's windows, and inside them a window manager's frames' clients.
unsigned long XvfbScreen::fFindWindow(pid_t pid, const std::string& title) {
  Display* display = fX(mDisplay);
  return fFindBelow(display, DefaultRootWindow(display), pid, title, 3);
}

unsigned long XvfbScreen::fMakeWindow(int left, int top, int width, int height) {
  Display* display = fX(mDisplay);
  const Window window =
      XCreateSimpleWindow(display, DefaultRootWindow(display), left, top, static_cast<unsigned>(width),
                          static_cast<unsigned>(height), 0, BlackPixel(display, DefaultScreen(display)),
                          WhitePixel(display, DefaultScreen(display)));
  XStoreName(display, window, "Another program");
  // Placed where asked, not where a window manager would put it.
  XSizeHints hints{};
  hints.flags = USPosition | USSize;
  hints.x = left;
  hints.y = top;
  hints.width = width;
  hints.height = height;
  XSetWMNormalHints(display, window, &hints);
  XMapWindow(display, window);
  XSync(display, False);
  const bool shown = fWaitUntil(
      [&] {
        XWindowAttributes attributes;
        return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
      },
      kWindowManagerStart);
  return shown ? window : 0;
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

namespace {

void fPressAndLetGo(Display* display, unsigned int keycode, bool shifted = false) {
  const unsigned int shift = XKeysymToKeycode(display, XK_Shift_L);
  if (shifted) XTestFakeKeyEvent(display, shift, True, CurrentTime);
  XTestFakeKeyEvent(display, keycode, True, CurrentTime);
  XTestFakeKeyEvent(display, keycode, False, CurrentTime);
  if (shifted) XTestFakeKeyEvent(display, shift, False, CurrentTime);
}

void fGiveSymbol(Display* display, int keycode, const char* symbolName) {
  KeySym symbol = symbolName != nullptr ? XStringToKeysym(symbolName) : NoSymbol;
  XChangeKeyboardMapping(display, keycode, 1, &symbol, 1);
}

}  // namespace

void XvfbScreen::fTypeText(const std::string& text) {
  Display* display = fX(mDisplay);
  for (const char c : text) {
    const std::string name = c == ' ' ? "space" : std::string(1, c);
    const unsigned int keycode = XKeysymToKeycode(display, XStringToKeysym(name.c_str()));
    fPressAndLetGo(display, keycode, std::isupper(static_cast<unsigned char>(c)) != 0);
  }
  XSync(display, False);
}

void XvfbScreen::fTypeKey(int keycode, bool shifted) {
  fPressAndLetGo(fX(mDisplay), static_cast<unsigned int>(keycode), shifted);
  XSync(fX(mDisplay), False);
}

int XvfbScreen::fSpareKey() {
  Display* display = fX(mDisplay);
  int first = 0;
  int last = 0;
  XDisplayKeycodes(display, &first, &last);
  int perKey = 0;
  KeySym* symbols = XGetKeyboardMapping(display, static_cast<KeyCode>(first), last - first + 1, &perKey);
  int spare = 0;
  for (int keycode = last; keycode >= first && spare == 0 && symbols != nullptr; --keycode) {
    const KeySym* row = symbols + static_cast<std::ptrdiff_t>(keycode - first) * perKey;
    if (std::all_of(row, row + perKey, [](KeySym symbol) { return symbol == NoSymbol; })) spare = keycode;
  }
  if (symbols != nullptr) XFree(symbols);
  return spare;
}

void XvfbScreen::fMapKey(int keycode, const char* symbolName) {
  fGiveSymbol(fX(mDisplay), keycode, symbolName);
  XSync(fX(mDisplay), False);
}

void XvfbScreen::fMapAndTypeKey(int keycode, const char* symbolName) {
  fGiveSymbol(fX(mDisplay), keycode, symbolName);
  fPressAndLetGo(fX(mDisplay), static_cast<unsigned int>(keycode));
  XSync(fX(mDisplay), False);
}

void XvfbScreen::fMovePointer(unsigned long window, int x, int y) {
  Display* display = fX(mDisplay);
  const Window root = DefaultRootWindow(display);
  int rootX = 0;
  int rootY = 0;
  Window child = 0;
  XTranslateCoordinates(display, window != 0 ? window : root, root, x, y, &rootX, &rootY, &child);
  XTestFakeMotionEvent(display, DefaultScreen(display), rootX, rootY, CurrentTime);
  XSync(display, False);
}

void XvfbScreen::fWarpPointer(unsigned long window, int x, int y) {
  Display* display = fX(mDisplay);
  XWarpPointer(display, None, window != 0 ? window : DefaultRootWindow(display), 0, 0, 0, 0, x, y);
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

void XvfbScreen::fKillClientOf(unsigned long window) {
  XKillClient(fX(mDisplay), window);
  XSync(fX(mDisplay), False);
}

void XvfbScreen::fDestroyWindow(unsigned long window) {
  XDestroyWindow(fX(mDisplay), window);
  XSync(fX(mDisplay), False);
}

void XvfbScreen::fMoveResize(unsigned long window, const sPlace& place) {
  XMoveResizeWindow(fX(mDisplay), window, place.left, place.top, static_cast<unsigned>(place.width),
                    static_cast<unsigned>(place.height));
  XSync(fX(mDisplay), False);
}

void XvfbScreen::fEndServer() {
  fEndTheOtherProgram();
  fEnd(mWindowManager);
  if (mDisplay != nullptr) XCloseDisplay(fX(mDisplay));
  mDisplay = nullptr;
  fEnd(mServer);
}

// The root window's child that holds the window: the window itself, or
// the frame a window manager put around it.
unsigned long XvfbScreen::fTopLevel(unsigned long window) {
  Display* display = fX(mDisplay);
  Window current = window;
  for (;;) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, current, &root, &parent, &children, &count) == 0) return 0;
    if (children != nullptr) XFree(children);
    if (parent == root || parent == 0) return current;
    current = parent;
  }
}

XvfbScreen::sPlace XvfbScreen::fFramePlace(unsigned long window) {
  XWindowAttributes attributes;
  const unsigned long frame = fTopLevel(window);
  if (frame == 0 || XGetWindowAttributes(fX(mDisplay), frame, &attributes) == 0) return {};
  return {attributes.x, attributes.y, attributes.width + 2 * attributes.border_width,
          attributes.height + 2 * attributes.border_width};
}

// The root window lists its children from the bottom of the stack up.
bool XvfbScreen::fIsAbove(unsigned long upper, unsigned long lower) {
  Display* display = fX(mDisplay);
  const unsigned long upperTop = fTopLevel(upper);
  const unsigned long lowerTop = fTopLevel(lower);
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) return false;
  const Window* begin = children;
  const Window* end = children + count;
  const Window* upperAt = std::find(begin, end, upperTop);
  const Window* lowerAt = std::find(begin, end, lowerTop);
  const bool above = upperAt != end && lowerAt != end && upperAt > lowerAt;
  if (children != nullptr) XFree(children);
  return above;
}

XvfbScreen::sPicture XvfbScreen::fPicture(unsigned long window) {
  Display* display = fX(mDisplay);
  const Window drawable = window != 0 ? window : DefaultRootWindow(display);
  sPicture picture;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, drawable, &attributes) == 0) return picture;
  XImage* image = XGetImage(display, drawable, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) return picture;
  picture.width = attributes.width;
  picture.height = attributes.height;
  picture.rgb.reserve(static_cast<std::size_t>(picture.width) * picture.height);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) picture.rgb.push_back(fRgb(*image, XGetPixel(image, x, y)));
  XDestroyImage(image);
  return picture;
}

// The property holds, for each picture, its width, its height and its pixels.
std::vector<XvfbScreen::sIcon> XvfbScreen::fIcons(unsigned long window) {
  Display* display = fX(mDisplay);
  const std::string bytes = fProperty(display, window, "_NET_WM_ICON", XA_CARDINAL, 1L << 20);
  std::vector<unsigned long> numbers(bytes.size() / sizeof(long));
  bytes.copy(reinterpret_cast<char*>(numbers.data()), numbers.size() * sizeof(long));
  std::vector<sIcon> icons;
  for (std::size_t at = 0; at + 2 <= numbers.size();) {
    sIcon picture{static_cast<int>(numbers[at]), static_cast<int>(numbers[at + 1]), {}};
    const std::size_t pixels =
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    at += 2;
    if (pixels > numbers.size() - at) break;  // cut short: no whole picture
    for (std::size_t i = 0; i < pixels; ++i)
      picture.argb.push_back(static_cast<std::uint32_t>(numbers[at + i]));
    at += pixels;
    icons.push_back(picture);
  }
  return icons;
}

// The program sends the message back to the root window, where this
// connection sees it.
long XvfbScreen::fPing(unsigned long window) {
  Display* display = fX(mDisplay);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "_NET_WM_PING", False));
  event.xclient.data.l[1] = ++mLastPing;
  event.xclient.data.l[2] = static_cast<long>(window);
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
  return mLastPing;
}

bool XvfbScreen::fAnswered(long ping) {
  XSync(fX(mDisplay), False);
  fTakeEvents();
  return std::find(mAnswered.begin(), mAnswered.end(), ping) != mAnswered.end();
}

bool XvfbScreen::fMakePanel(int height) {
  Display* display = fX(mDisplay);
  const int screen = DefaultScreen(display);
  const int width = DisplayWidth(display, screen);
  const int top = DisplayHeight(display, screen) - height;
  const Window panel = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, top,
                                           static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                                           BlackPixel(display, screen), BlackPixel(display, screen));
  const Atom dock = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
  XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&dock), 1);
  // Left, right, top and bottom, then where along each edge: the bottom's
  // from the screen's left to its right.
  const long strut[12] = {0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, width - 1};
  XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 12);
  // A window manager still starting may drop the request to map it: it is
  // asked again while the panel is off the screen.
  return fWaitUntil(
      [&] {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, panel, &attributes) != 0 && attributes.map_state == IsUnmapped)
          XMapWindow(display, panel);
        return fRoomLessThanTheScreen(display);
      },
      kWindowManagerStart);
}

namespace {

void fGrabThePointer(Display* display) {
  XGrabPointer(display, DefaultRootWindow(display), False, ButtonPressMask | ButtonReleaseMask, GrabModeAsync,
               GrabModeAsync, None, None, CurrentTime);
  XSync(display, False);
}

}  // namespace

void XvfbScreen::fTakePointer() { fGrabThePointer(fX(mDisplay)); }

void XvfbScreen::fTakePointerByAnotherProgram() {
  fEndTheOtherProgram();
  Display* other = XOpenDisplay(fDisplayName().c_str());
  if (other == nullptr) return;
  mOtherProgram = other;
  fGrabThePointer(other);
}

// The server has let go of the grab once this connection's next answer comes.
void XvfbScreen::fEndTheOtherProgram() {
  if (mOtherProgram == nullptr) return;
  XCloseDisplay(fX(mOtherProgram));
  mOtherProgram = nullptr;
  if (mDisplay != nullptr) XSync(fX(mDisplay), False);
}

void XvfbScreen::fGivePointerBack() {
  XUngrabPointer(fX(mDisplay), CurrentTime);
  XSync(fX(mDisplay), False);
}

void XvfbScreen::fWatchPresses(bool watch) {
  Display* display = fX(mDisplay);
  const Window root = DefaultRootWindow(display);
  if (watch) {
    XGrabButton(display, Button1, AnyModifier, root, False, ButtonPressMask | ButtonReleaseMask, GrabModeSync,
                GrabModeAsync, None, None);
  } else {
    XUngrabButton(display, Button1, AnyModifier, root);
  }
  XSync(display, False);
}

void XvfbScreen::fSettlePress(bool handOn) {
  XAllowEvents(fX(mDisplay), handOn ? ReplayPointer : AsyncPointer, CurrentTime);
  XSync(fX(mDisplay), False);
}
