#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/MS_POINT2I.h"
#include "engine/core/MS_VECTOR2.h"
#include "engine/platform/MR_WINDOW_TYPES.h"

union SDL_Event;

namespace MRV {

// A cursor clip rectangle in window pixels (right and bottom exclusive);
// `active` false means the cursor is free.
struct MS_CLIP_RECT {
  bool active = false;
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  bool operator==(const MS_CLIP_RECT& o) const = default;
};

// Where a window that fills the game's display (kGameDisplay) is made, from
// every display's bounds in the platform's order: at that display's corner,
// which on a desktop of several monitors is off the desktop's origin when a
// monitor lies left of or above it, and at the desktop size, read from the
// same display, that the letterbox is made for. At the origin when that
// display is not among them.
MS_DISPLAY_BOUNDS fFullScreenPlace(const std::vector<MS_DISPLAY_BOUNDS>& displays, int desktopWidth,
                                   int desktopHeight);

// Where a window's frame of that outer size goes in the room the desktop
// gives windows: centred (by whole halves), and where it is too large for
// the room that way, at the room's left or top edge, so that its title bar
// stays on the screen and the window can be moved.
MS_POINT2I fFramePlace(const MS_DISPLAY_BOUNDS& room, const MS_POINT2I& outer);

// What the memory statistics last read about this process.
struct MS_PROCESS_MEMORY {
  uint64_t workingSetBytes = 0;
};

// The game's one top-level window (mcWINDOW), created by the application service
// and never destroyed. It keeps the logical screen size, windowed or full-screen
// style, the frame a window manager puts around it and the frame's place in
// the room the desktop gives windows, the size the window really has, the
// letterbox that fits the logical screen into a full-screen window of another
// shape, cursor clipping and visibility, and the title.
class MC_WINDOW {
 public:
  MC_WINDOW();
  ~MC_WINDOW();

  // The client size the window is created with (the logical screen).
  void fSetSize(int width, int height);
  // Whether the window is created full screen (and then at the desktop's
  // resolution, letterboxed). With `whereNoRoom`, a window to start as a
  // window that would not fit, frame and all, in the room the desktop gives
  // windows is created full screen instead (fIsFullscreen then says so).
  void fSetStartMode(bool fullscreen, bool desktopResolution, bool whereNoRoom = false);

  // Creates the native window with the given UTF-8 title and shows it;
  // always 1. Without a usable display the handle stays null.
  int fCreate(const std::string& title);
  // The same, with the window kept off the screen until fShow.
  int fCreateHidden(const std::string& title);

  // Applies the size and mode; the result is the letterbox update's.
  int fSetDisplayMode(int width, int height, bool fullscreen, bool desktopResolution);
  void fApplyStyle();
  void fGetOuterSize(int width, int height, int& outerWidth, int& outerHeight) const;
  int fUpdateLetterbox();

  // The size of the window's inside as the window system has it: under X11
  // the X server's word, read at every switch of the display mode, when the
  // window is shown and after every change the window hears of (a window
  // manager may give another size than the one asked for, at the first map
  // or later); elsewhere, and before the window is made, the desktop's size
  // in full screen and the logical size in a window. The letterbox, the
  // cursor clip and the pointer's mapping follow it.
  MS_POINT2I fGetClientSize() const { return mClientSize; }
  // The same where the window system gave it; 0 where the size is only the
  // one asked for (another driver, no window).
  MS_POINT2I fGetReportedSize() const { return mSizeReported ? mClientSize : MS_POINT2I(); }
  // Reads the window's size again when it may have changed since the last
  // read; true when it did.
  bool fFollowTheWindowSize();

  void fScreenToClient(const MS_POINT2I& screen, MS_POINT2I& out) const;
  MS_POINT2I fScreenToLogical(const MS_POINT2I& screen) const;
  // The window pixel a logical point shows at: the pixel fScreenToClient maps
  // back onto that point.
  MS_POINT2I fClientToScreen(const MS_POINT2I& client) const;

  void fShowCursor(bool show);
  bool fIsCursorShown() const { return mCursorShown; }

  int fMessageBox(const std::string& caption, const std::string& text);
  void fSetTitle(const std::string& title);
  std::string fGetTitle() const;
  void fShow();
  void fHide();
  MT_WINDOW_HANDLE fGetHandle() const { return mHandle; }

  void fSetCaption(bool caption);
  void fSetResizable(bool resizable);
  void fSetMinimizeBox(bool minimizeBox);
  void fSetMaximizeBox(bool maximizeBox);

  void fReclipCursor();
  int fRestoreClip();

  int fGetWidth() const { return mWidth; }
  int fGetHeight() const { return mHeight; }
  bool fIsFullscreen() const { return mFullscreen; }
  bool fIsDesktopResolution() const { return mDesktopResolution; }
  uint32_t fGetStyle() const { return mStyle; }
  float fGetLetterboxScale() const { return mLetterboxScale; }
  MS_VECTOR2 fGetLetterboxOffset() const { return mLetterboxOffset; }
  const MS_CLIP_RECT& fGetClipRect() const { return mClip; }
  MS_POINT2I fGetPosition() const { return mPosition; }
  MS_PROCESS_MEMORY& fGetProcessMemory() { return mProcessMemory; }

  // The frame a window manager puts around the client area (top, left,
  // bottom, right), as the platform tells it when the window is made, before
  // anything shows it; settable so the centring can be checked.
  void fSetBorders(int top, int left, int bottom, int right);

 private:
  bool fApplyClip(const MS_CLIP_RECT& clip);
  int fApplyDisplayMode(int width, int height, bool fullscreen, bool desktopResolution);
  // The logical point under the player's pointer while it is over this
  // window; false when it is elsewhere.
  bool fPointerOverPicture(MS_POINT2I& client) const;
  void fPutPointerAt(const MS_POINT2I& client);
  void fReadBorders();
  // The room the desktop gives windows on the game's display: the window
  // manager's work area where it tells one, else the display.
  MS_DISPLAY_BOUNDS fReadRoom() const;
  bool fFitsTheRoom() const;
  // Puts the window's frame's corner at the place.
  void fPlaceFrameAt(const MS_POINT2I& place);
  // Stores one windowed-style flag and applies the style again (not in full screen).
  void fSetStyleFlag(bool MC_WINDOW::*flag, bool value);

  // Takes the size the window has now: the window system's word where it
  // can be asked, else what the window asked for. True when it changed.
  bool fReadClientSize();
  bool fTakeClientSize(const MS_POINT2I& size, bool reported);
  // The window shows the logical screen one to one: no letterbox.
  bool fClientIsThePicture() const;
  // Told by an event watch: the window was shown, moved or sized since its
  // size was last read.
  static int fWatchTheSize(void* window, SDL_Event* event);
  void fStopWatching();

  MT_WINDOW_HANDLE mHandle = nullptr;
  MS_POINT2I mClientSize;
  bool mSizeReported = false;
  std::atomic<bool> mSizeInDoubt{false};
  bool mWatching = false;
  int mWidth = 1024;
  int mHeight = 768;
  bool mFullscreen = false;
  uint32_t mStyle = 0;
  uint32_t mExStyle = 0;
  MS_PROCESS_MEMORY mProcessMemory;
  MS_CLIP_RECT mSavedClip;
  MS_CLIP_RECT mClip;
  bool mCaption = true;
  bool mResizable = false;
  bool mMinimizeBox = true;
  bool mMaximizeBox = false;
  bool mCursorShown = true;
  float mLetterboxScale = 1.0f;
  MS_VECTOR2 mLetterboxOffset;
  bool mDesktopResolution = false;
  MS_POINT2I mPosition;
  bool mFullScreenWhereNoRoom = false;
  MS_FRAME_EXTENTS mFrame;
};

extern MC_WINDOW* mcWINDOW;

// Window styles the windowed display is built from.
constexpr uint32_t WS_OVERLAPPED = 0x00000000u;
constexpr uint32_t WS_MAXIMIZEBOX = 0x00010000u;
constexpr uint32_t WS_MINIMIZEBOX = 0x00020000u;
constexpr uint32_t WS_THICKFRAME = 0x00040000u;
constexpr uint32_t WS_SYSMENU = 0x00080000u;
constexpr uint32_t WS_CAPTION = 0x00C00000u;
constexpr uint32_t WS_VISIBLE = 0x10000000u;
constexpr uint32_t WS_POPUP = 0x80000000u;
constexpr uint32_t WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr uint32_t WS_EX_LEFT = 0x00000000u;
constexpr uint32_t WS_EX_TOPMOST = 0x00000008u;

// The system's cursor display counter: the cursor shows while it is at least 0.
// Each call moves it by one and returns the new value.
int fShowCursorCounter(bool show);
int fGetCursorDisplayCount();

// The window procedure: close reaches the application's delegate; everything
// else passes on (the pump turns focus and visibility into the game's
// deactivation and activation).
intptr_t fWindowProc(MT_WINDOW_HANDLE window, int msg, uintptr_t wParam, intptr_t lParam);

}  // namespace MRV
