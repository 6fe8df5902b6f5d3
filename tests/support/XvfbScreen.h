#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// A screen of the test's own, as a player's desktop has one: an Xvfb server
// on a free display, and a connection to it that sees every top-level window
// any program makes there, from its making to its end, even one that lives
// for a moment only. Programs started with fDisplayName() in DISPLAY and the
// x11 video driver show their windows on it.
class XvfbScreen {
 public:
  // A window's place on the screen: its inside's top-left corner and size.
  struct sPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const sPlace&) const = default;
  };
  // One top-level window seen since the last fMark.
  struct sWindow {
    unsigned long id = 0;
    int width = 0;
    int height = 0;
    std::string title;  // read when it was last looked at
    pid_t pid = 0;      // the program's own word for itself (_NET_WM_PID); 0 without
    // Its class as a window list reads it (WM_CLASS: the name and the class,
    // each ending in a 0 byte); empty without.
    std::string windowClass;
    bool gone = false;  // taken down since
    // The windows left out (see fLeaveOut) that were made before it.
    long leftOutMadeBefore = 0;
    int left = 0;  // where it is (or would be) on the screen
    int top = 0;
    bool viewable = false;    // on the screen and not inside one that is off it
    bool shown = false;       // has been on the screen since it was made
    int titledShown = 0;      // titles given to it since it was first on the screen
    int iconsGivenShown = 0;  // icons (_NET_WM_ICON) given to it since then
    // Every place it had while on the screen, in the order the server made
    // them, each once per change: a window seen at a size for a moment only
    // is here too, which looking at it later would miss.
    std::vector<sPlace> placesShown;
    // It was inside a window manager's frame already when this connection
    // came to watch it: placesShown may miss places it had inside. (While
    // the screen's root holds a window, the root tells of every change.)
    bool followedLate = false;
    // As the server's events tell it: the window it is inside (0 for the
    // screen itself, else a window manager's frame), its place there, its
    // border and whether it is mapped.
    unsigned long parent = 0;
    sPlace inParent;
    int border = 0;
    bool mapped = false;
  };
  // A picture of what a window shows: 0xRRGGBB pixels, top row first.
  struct sPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;
  };
  // One picture of a window's icon: 0xAARRGGBB pixels, top row first.
  struct sIcon {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
  };
  // The window managers a test can run on its screen: JWM (on its own or
  // with its task bar along the screen's bottom) and Openbox, each with its
  // title bars, and with a click on a window giving it the focus.
  enum class eWindowManager { Jwm, JwmWithTaskBar, Openbox };

  // Starts the server, with a screen of that size, and connects; fProblem()
  // says why when that failed.
  explicit XvfbScreen(int width = 1280, int height = 1024);
  ~XvfbScreen();
  XvfbScreen(const XvfbScreen&) = delete;
  XvfbScreen& operator=(const XvfbScreen&) = delete;

  const std::string& fProblem() const { return mProblem; }
  std::string fDisplayName() const { return ":" + std::to_string(mDisplayNumber); }

  // A window manager on the screen, as on a player's desktop, with its
  // settings in the folder (JWM unless another is asked for), where a click
  // on a window gives it the focus and raises it above the others. Empty once
  // it manages the windows, else why it did not start; it ends with the
  // screen.
  std::string fStartWindowManager(const std::filesystem::path& folder,
                                  eWindowManager windowManager = eWindowManager::Jwm);

  // Lays the screen out as monitors of those places (RandR monitors, as a
  // driver that joins several monitors into one screen gives them): a window
  // manager fits full-screen windows to one of them, while SDL still sees the
  // one screen. False when the server does not list them.
  bool fSplitIntoMonitors(const std::vector<sPlace>& monitors);
  // Whether the window carries the full-screen mark (_NET_WM_STATE_FULLSCREEN).
  bool fMarkedFullScreen(unsigned long window);

  // Forgets the windows seen so far: fWindows() lists only those made from now on.
  void fMark();
  // Another client's windows, known by their ids (those whose bits outside
  // the mask are the base: a flood of windows a test makes), are left out
  // from now on: neither listed nor looked at, however many it makes.
  // `taken`, when given, is told after each reading how many of those
  // windows' makings have been read so far (WindowFlood paces itself by it).
  void fLeaveOut(unsigned long idBase, unsigned long idMask, std::function<void(long)> taken = nullptr);
  // The windows made since the mark, in the order they were made.
  std::vector<sWindow> fWindows();
  // Looks again every 10 ms until the windows made since the mark satisfy
  // the condition; false after the deadline.
  bool fWaitFor(const std::function<bool(const std::vector<sWindow>&)>& condition, double seconds);
  // The window on the screen, made at any time, that has that title and
  // says it belongs to that process, inside a window manager's frame or not;
  // 0 when there is none.
  unsigned long fFindWindow(pid_t pid, const std::string& title);
  // Another program's window, as far as the window manager can tell: a plain
  // window of this connection's, on the screen at that place and size once
  // the call returns (0 when it never came).
  unsigned long fMakeWindow(int left, int top, int width, int height);
  // Presses and releases the key in the window, as the keyboard would.
  void fPressKey(unsigned long window, const char* keyName);

  // The keyboard through the server's own input (XTest): its keys go to the
  // window with the focus. Each call returns once the server has taken it in.
  // The text typed key by key, Shift held for a capital (letters, digits and
  // spaces).
  void fTypeText(const std::string& text);
  // A key pressed and let go, Shift held around it when asked: the server
  // takes all in at once.
  void fTypeKey(int keycode, bool shifted = false);
  // The keyboard's mapping changed as a remapping tool changes it (xdotool
  // types a letter the keyboard lacks so): a key with no symbols (0 when
  // every key has some), and that key given the one symbol named (none for
  // null).
  int fSpareKey();
  void fMapKey(int keycode, const char* symbolName);
  // The key mapped and pressed and let go in one go: the server takes all
  // in before any other client hears of the change.
  void fMapAndTypeKey(int keycode, const char* symbolName);

  // The pointer device as the player's hand works it, through the server's
  // own input (the XTest extension): moved to a pixel of a window (0: of the
  // screen, such as the desktop around the windows), a button
  // (1 left, 2 middle, 3 right) pressed or let go. The server has taken each
  // in when the call returns.
  void fMovePointer(unsigned long window, int x, int y);
  // The pointer put at a pixel of a window as a program puts it (a remote
  // desktop's server, a tablet's driver, a tool such as xdotool): a warp,
  // which moves it with no raw input from a device.
  void fWarpPointer(unsigned long window, int x, int y);
  void fSetButton(int button, bool down);
  // What a window manager does: takes a window off the screen (minimised),
  // puts it back, gives it the keyboard's focus (0: to no window).
  void fUnmap(unsigned long window);
  void fMap(unsigned long window);
  void fFocus(unsigned long window);
  // What another program, or the server's own end, can do to a program's
  // window: end the program's connection to the server (XKillClient), destroy
  // the window from this connection, end the server. The screen ends this
  // connection (and the window manager) before it ends the server: nothing
  // more can be asked of it then.
  void fKillClientOf(unsigned long window);
  void fDestroyWindow(unsigned long window);
  // Moves and sizes the window as another client asks it (under a window
  // manager, the window manager's to grant).
  void fMoveResize(unsigned long window, const sPlace& place);
  void fEndServer();
  // A panel of the desktop (a dock) along the screen's bottom, that high,
  // which asks the window manager to keep windows clear of it (a strut);
  // false when the window manager's room for windows did not come to leave
  // it out.
  bool fMakePanel(int height);
  // What a panel of the desktop (a dock) does when it takes the pointer: the
  // button changes go to it, wherever the pointer is, until it gives the
  // pointer back.
  void fTakePointer();
  void fGivePointerBack();
  // Another program takes the pointer as fTakePointer does, from a
  // connection of its own, then dies holding it: its connection ends, and
  // the server lets go of the grab.
  void fTakePointerByAnotherProgram();
  void fEndTheOtherProgram();
  // What a window manager does with a press on a window it watches, on a
  // screen with none: the first button's presses anywhere come to this
  // connection first, the pointer held still until it hands the press on
  // to the window under the pointer or keeps it (its events this
  // connection's until the button goes up); false ends the watch.
  void fWatchPresses(bool watch);
  void fSettlePress(bool handOn);

  // Where the window's frame is on the screen, and its size: the frame a
  // window manager put the window in, else the window itself.
  sPlace fFramePlace(unsigned long window);
  // Whether the first window is stacked above the second (each taken with
  // the frame a window manager put around it).
  bool fIsAbove(unsigned long upper, unsigned long lower);
  // What the window shows now; 0 for the whole screen.
  sPicture fPicture(unsigned long window);
  // The icon the window carries now for window lists (_NET_WM_ICON), every
  // size it has; none without.
  std::vector<sIcon> fIcons(unsigned long window);
  // Asks the window's program whether it still answers, as a window manager
  // does (_NET_WM_PING); the program answers when it next reads its events.
  // Returns the question's number.
  long fPing(unsigned long window);
  // Whether the answer to that question has come.
  bool fAnswered(long ping);

 private:
  void fStartServer(int width, int height);
  void fTakeEvents();
  // Adds the place of each window on the screen that moved, changed size or
  // came on the screen since the last event.
  void fNotePlacesShown();
  // Where the window is on the screen; false while it or a window it is
  // inside is off the screen, or it is inside a window not seen made.
  bool fPlaceOnScreen(const sWindow& window, sPlace& place);
  void fLookAt(sWindow& window);
  sWindow* fSeen(unsigned long window);
  unsigned long fTopLevel(unsigned long window);

  std::string mProblem;
  pid_t mServer = -1;
  pid_t mWindowManager = -1;
  int mDisplayNumber = -1;
  void* mDisplay = nullptr;
  void* mOtherProgram = nullptr;  // its connection, while it lives
  std::vector<sWindow> mSeen;
  bool mLeavingOut = false;
  unsigned long mLeftOutBase = 0;
  unsigned long mLeftOutMask = 0;
  long mLeftOutMade = 0;
  std::function<void(long)> mLeftOutTaken;
  long mLastPing = 0;
  std::vector<long> mAnswered;
};
