#include "engine/platform/MC_WINDOW.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/MR_GLOBALS.h"
#include "engine/platform/MR_DISPLAY_LOSS.h"
#include "engine/platform/MR_MESSAGES.h"
#include "engine/platform/MR_NATIVE_WINDOW.h"
#include "engine/platform/MR_SYSTEM.h"
#include "engine/platform/MR_VIDEO.h"

namespace MRV {

MC_WINDOW* mcWINDOW = nullptr;

namespace {

int gCursorDisplayCount = 0;

SDL_Window* fSdl(MT_WINDOW_HANDLE handle) { return static_cast<SDL_Window*>(handle); }

// The device layer draws with OpenGL 3.3 core into a depth-24 stencil-8 double
// buffer; these must be asked for before the window exists.
void fRequestGlFramebuffer() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// Every display's bounds, as the platform lists them.
std::vector<MS_DISPLAY_BOUNDS> fReadDisplayBounds() {
  std::vector<MS_DISPLAY_BOUNDS> displays;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(i, &bounds) != 0) break;
    displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
  }
  return displays;
}

// The platform puts a hidden window into full screen only as it shows it,
// after it has come on the screen at the size and place it was made with;
// so a window to start full screen is made full screen at the place and size
// of the display it fills. Without a known desktop it is made as a window.
SDL_Window* fMakeHiddenWindow(const std::string& title, int width, int height, bool fullscreen) {
  constexpr Uint32 kHidden = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
  if (fullscreen && gDesktopWidth > 0 && gDesktopHeight > 0) {
    const MS_DISPLAY_BOUNDS place = fFullScreenPlace(fReadDisplayBounds(), gDesktopWidth, gDesktopHeight);
    return SDL_CreateWindow(title.c_str(), place.left, place.top, place.width, place.height,
                            kHidden | SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                          kHidden);
}

}  // namespace

MS_POINT2I fFramePlace(const MS_DISPLAY_BOUNDS& room, const MS_POINT2I& outer) {
  return MS_POINT2I(room.left + std::max(0, room.width / 2 - outer.x / 2),
                    room.top + std::max(0, room.height / 2 - outer.y / 2));
}

MS_DISPLAY_BOUNDS fFullScreenPlace(const std::vector<MS_DISPLAY_BOUNDS>& displays, int desktopWidth,
                                   int desktopHeight) {
  MS_DISPLAY_BOUNDS place{0, 0, desktopWidth, desktopHeight};
  if (displays.size() > static_cast<std::size_t>(kGameDisplay)) {
    place.left = displays[kGameDisplay].left;
    place.top = displays[kGameDisplay].top;
  }
  return place;
}

int fShowCursorCounter(bool show) {
  gCursorDisplayCount += show ? 1 : -1;
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    SDL_ShowCursor(gCursorDisplayCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
  }
  return gCursorDisplayCount;
}

int fGetCursorDisplayCount() { return gCursorDisplayCount; }

MC_WINDOW::MC_WINDOW() : mExStyle(WS_EX_LEFT) { fReadDesktopSize(); }

MC_WINDOW::~MC_WINDOW() { fStopWatching(); }

void MC_WINDOW::fSetSize(int width, int height) {
  mWidth = width;
  mHeight = height;
}

void MC_WINDOW::fSetStartMode(bool fullscreen, bool desktopResolution, bool whereNoRoom) {
  mFullscreen = fullscreen;
  mDesktopResolution = desktopResolution;
  mFullScreenWhereNoRoom = whereNoRoom;
}

int MC_WINDOW::fCreate(const std::string& title) {
  fCreateHidden(title);
  fShow();
  return 1;
}

// The window is made off the screen and comes on it with its title, icon,
// size, place and frame already set. Its frame is asked for before anything
// marks it full screen, so it is the frame it has as a window.
int MC_WINDOW::fCreateHidden(const std::string& title) {
  mSavedClip = MS_CLIP_RECT{};
  mClip = mSavedClip;
  if (!fInitVideo()) {
    return 1;
  }
  fRequestGlFramebuffer();
  mStyle = WS_OVERLAPPEDWINDOW;
  mHandle = fMakeHiddenWindow(title, mWidth, mHeight, mFullscreen);
  if (mHandle == nullptr) {
    return 1;
  }
  fGiveProgramIcon(mHandle);
  SDL_AddEventWatch(&MC_WINDOW::fWatchTheSize, this);
  mWatching = true;
  fApplyStyle();
  fReadBorders();
  if (mFullScreenWhereNoRoom && !fFitsTheRoom()) mFullscreen = true;
  fSetDisplayMode(mWidth, mHeight, mFullscreen, mDesktopResolution);
  return 1;
}

void MC_WINDOW::fApplyStyle() {
  if (mFullscreen) {
    return;
  }
  mExStyle = WS_EX_LEFT;
  if (mCaption) {
    mStyle = mMinimizeBox ? (WS_VISIBLE | WS_OVERLAPPEDWINDOW)
                          : (WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX);
    if (!mMaximizeBox) {
      mStyle &= ~WS_MAXIMIZEBOX;
    }
    if (!mResizable) {
      mStyle &= ~WS_THICKFRAME;
    }
  } else {
    mStyle = WS_VISIBLE | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  }
  if (mHandle != nullptr) {
    // The window manager owns the minimise and maximise boxes; the frame and
    // the sizing border are what a window can ask for.
    SDL_SetWindowBordered(fSdl(mHandle), (mStyle & WS_CAPTION) != 0 ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowResizable(fSdl(mHandle), (mStyle & WS_THICKFRAME) != 0 ? SDL_TRUE : SDL_FALSE);
  }
}

// Under another driver than X11, SDL's own word on the frame.
void MC_WINDOW::fReadBorders() {
  if (fAskTheFrame(mHandle, mFrame)) return;
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  if (SDL_GetWindowBordersSize(fSdl(mHandle), &top, &left, &bottom, &right) != 0) {
    top = left = bottom = right = 0;
  }
  fSetBorders(top, left, bottom, right);
}

void MC_WINDOW::fSetBorders(int top, int left, int bottom, int right) {
  mFrame = MS_FRAME_EXTENTS{left, right, top, bottom};
}

void MC_WINDOW::fGetOuterSize(int width, int height, int& outerWidth, int& outerHeight) const {
  const bool framed = (mStyle & WS_CAPTION) != 0;
  outerWidth = width + (framed ? mFrame.left + mFrame.right : 0);
  outerHeight = height + (framed ? mFrame.top + mFrame.bottom : 0);
}

// A work area that reaches past the display (one over several monitors)
// is cut to it.
MS_DISPLAY_BOUNDS MC_WINDOW::fReadRoom() const {
  const MS_DISPLAY_BOUNDS display = fFullScreenPlace(fReadDisplayBounds(), gDesktopWidth, gDesktopHeight);
  MS_DISPLAY_BOUNDS area;
  if (!fAskTheWorkArea(mHandle, area)) return display;
  const int left = std::max(area.left, display.left);
  const int top = std::max(area.top, display.top);
  const int right = std::min(area.left + area.width, display.left + display.width);
  const int bottom = std::min(area.top + area.height, display.top + display.height);
  return right > left && bottom > top ? MS_DISPLAY_BOUNDS{left, top, right - left, bottom - top} : display;
}

bool MC_WINDOW::fFitsTheRoom() const {
  MS_POINT2I outer;
  fGetOuterSize(mWidth, mHeight, outer.x, outer.y);
  const MS_DISPLAY_BOUNDS room = fReadRoom();
  return outer.x <= room.width && outer.y <= room.height;
}

// SDL asks the window system for the place less the frame SDL has been told
// of (none before the window is first shown, nor just after full screen),
// and a window manager puts a frame's corner where its window asks to be:
// the frame's place and SDL's own idea of the frame put the frame there.
void MC_WINDOW::fPlaceFrameAt(const MS_POINT2I& place) {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  if (SDL_GetWindowBordersSize(fSdl(mHandle), &top, &left, &bottom, &right) != 0) top = left = 0;
  SDL_SetWindowPosition(fSdl(mHandle), place.x + left, place.y + top);
}

// A switch between windowed and full screen moves and scales the picture
// under a pointer that stays where it is on the desktop; the platform then
// puts it back at the same window pixel, which is another place of the
// picture (or, clipped, its edge). The pointer goes over the place of the
// picture it was over before.
int MC_WINDOW::fSetDisplayMode(int width, int height, bool fullscreen, bool desktopResolution) {
  MS_POINT2I pointer;
  const bool placePointer = fPointerOverPicture(pointer);
  const int result = fApplyDisplayMode(width, height, fullscreen, desktopResolution);
  if (placePointer) fPutPointerAt(pointer);
  return result;
}

int MC_WINDOW::fApplyDisplayMode(int width, int height, bool fullscreen, bool desktopResolution) {
  mWidth = width;
  mHeight = height;
  mFullscreen = fullscreen;
  mDesktopResolution = desktopResolution;
  SDL_Window* window = fSdl(mHandle);
  if (fullscreen) {
    mStyle = WS_POPUP;
    mExStyle = WS_EX_TOPMOST;
    mPosition = MS_POINT2I(0, 0);
    if (window != nullptr) {
      SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
      fStandInForAWindowManager(mHandle, true,
                                fFullScreenPlace(fReadDisplayBounds(), gDesktopWidth, gDesktopHeight));
    }
  } else {
    if (window != nullptr) {
      SDL_SetWindowFullscreen(window, 0);
      fStandInForAWindowManager(mHandle, false, {});
    }
    fApplyStyle();
    MS_POINT2I outer;
    fGetOuterSize(width, height, outer.x, outer.y);
    mPosition = fFramePlace(fReadRoom(), outer);
    if (window != nullptr) {
      SDL_SetWindowSize(window, width, height);
      fPlaceFrameAt(mPosition);
    }
    fRestoreClip();
  }
  fReadClientSize();
  return fUpdateLetterbox();
}

bool MC_WINDOW::fReadClientSize() {
  MS_POINT2I size;
  if (fAskTheXServerTheSize(mHandle, size)) return fTakeClientSize(size, true);
  return fTakeClientSize(
      mFullscreen ? MS_POINT2I(gDesktopWidth, gDesktopHeight) : MS_POINT2I(mWidth, mHeight), false);
}

bool MC_WINDOW::fTakeClientSize(const MS_POINT2I& size, bool reported) {
  const bool changed = size != mClientSize || reported != mSizeReported;
  mClientSize = size;
  mSizeReported = reported;
  return changed;
}

bool MC_WINDOW::fFollowTheWindowSize() {
  if (!mSizeInDoubt.exchange(false) || !fReadClientSize()) return false;
  fUpdateLetterbox();
  return true;
}

int MC_WINDOW::fWatchTheSize(void* window, SDL_Event* event) {
  MC_WINDOW* self = static_cast<MC_WINDOW*>(window);
  if (event->type != SDL_WINDOWEVENT || event->window.windowID != SDL_GetWindowID(fSdl(self->mHandle)))
    return 1;
  switch (event->window.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
      self->mSizeInDoubt.store(true);
      break;
    default:
      break;
  }
  return 1;
}

void MC_WINDOW::fStopWatching() {
  if (mWatching) SDL_DelEventWatch(&MC_WINDOW::fWatchTheSize, this);
  mWatching = false;
}

// An unknown size (no window, no desktop) letterboxes nothing.
bool MC_WINDOW::fClientIsThePicture() const {
  return mClientSize == MS_POINT2I(mWidth, mHeight) || mClientSize.x <= 0 || mClientSize.y <= 0;
}

int MC_WINDOW::fUpdateLetterbox() {
  if (!mFullscreen) {
    return 0;
  }
  if (fClientIsThePicture()) {
    mLetterboxScale = 1.0f;
    mLetterboxOffset = MS_VECTOR2(0.0f, 0.0f);
    return fRestoreClip();
  }
  const MS_VECTOR2 client(static_cast<float>(mClientSize.x), static_cast<float>(mClientSize.y));
  mLetterboxScale = std::min(client.x / static_cast<float>(mWidth), client.y / static_cast<float>(mHeight));
  const MS_VECTOR2 picture(mLetterboxScale * static_cast<float>(mWidth),
                           mLetterboxScale * static_cast<float>(mHeight));
  mLetterboxOffset = (client - picture) / 2.0f;
  fReclipCursor();
  return fApplyClip(mClip) ? 1 : 0;
}

void MC_WINDOW::fReclipCursor() {
  if (!mFullscreen || fClientIsThePicture()) {
    return;
  }
  MS_CLIP_RECT clip;
  clip.active = true;
  clip.left = static_cast<int>(mLetterboxOffset.x);
  clip.top = static_cast<int>(mLetterboxOffset.y);
  clip.right = static_cast<int>(static_cast<float>(mClientSize.x) - mLetterboxOffset.x);
  clip.bottom = static_cast<int>(static_cast<float>(mClientSize.y) - mLetterboxOffset.y);
  fApplyClip(clip);
}

int MC_WINDOW::fRestoreClip() { return fApplyClip(mSavedClip) ? 1 : 0; }

bool MC_WINDOW::fApplyClip(const MS_CLIP_RECT& clip) {
  mClip = clip;
  if (mHandle == nullptr) {
    return false;
  }
  if (!clip.active) {
    return SDL_SetWindowMouseRect(fSdl(mHandle), nullptr) == 0;
  }
  const SDL_Rect rect{clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top};
  return SDL_SetWindowMouseRect(fSdl(mHandle), &rect) == 0;
}

void MC_WINDOW::fScreenToClient(const MS_POINT2I& screen, MS_POINT2I& out) const {
  // Pointer positions arrive in window pixels already: the client point is the screen point.
  if (mFullscreen && mDesktopResolution) {
    out = fScreenToLogical(screen);
  } else {
    out = screen;
  }
}

MS_POINT2I MC_WINDOW::fClientToScreen(const MS_POINT2I& client) const {
  if (!mFullscreen || !mDesktopResolution) {
    return client;
  }
  // Rounded up: the pixel's logical point, truncated, is the point itself.
  const MS_VECTOR2 screen =
      mLetterboxOffset +
      MS_VECTOR2(static_cast<float>(client.x), static_cast<float>(client.y)) * mLetterboxScale;
  return MS_POINT2I(static_cast<int>(std::ceil(screen.x)), static_cast<int>(std::ceil(screen.y)));
}

bool MC_WINDOW::fPointerOverPicture(MS_POINT2I& client) const {
  if (mHandle == nullptr || SDL_GetMouseFocus() != fSdl(mHandle)) {
    return false;
  }
  MS_POINT2I screen;
  SDL_GetMouseState(&screen.x, &screen.y);
  fScreenToClient(screen, client);
  return true;
}

// The platform does not move a pointer that is clipped: the clip is lifted
// for the move.
void MC_WINDOW::fPutPointerAt(const MS_POINT2I& client) {
  const MS_CLIP_RECT clip = mClip;
  fApplyClip(MS_CLIP_RECT{});
  const MS_POINT2I screen = fClientToScreen(client);
  SDL_WarpMouseInWindow(fSdl(mHandle), screen.x, screen.y);
  fApplyClip(clip);
}

MS_POINT2I MC_WINDOW::fScreenToLogical(const MS_POINT2I& screen) const {
  if (!mFullscreen) {
    return screen;
  }
  const MS_VECTOR2 logical =
      (MS_VECTOR2(static_cast<float>(screen.x), static_cast<float>(screen.y)) - mLetterboxOffset) /
      mLetterboxScale;
  return MS_POINT2I(static_cast<int>(logical.x), static_cast<int>(logical.y));
}

void MC_WINDOW::fShowCursor(bool show) {
  mCursorShown = show;
  if (show) {
    while (fShowCursorCounter(true) < 0) {
    }
  } else {
    while (fShowCursorCounter(false) >= 0) {
    }
  }
}

int MC_WINDOW::fMessageBox(const std::string& caption, const std::string& text) {
  return fShowMessageBox(mHandle, caption, text);
}

void MC_WINDOW::fSetTitle(const std::string& title) {
  if (mHandle != nullptr) {
    SDL_SetWindowTitle(fSdl(mHandle), title.c_str());
  }
}

std::string MC_WINDOW::fGetTitle() const {
  return mHandle != nullptr ? SDL_GetWindowTitle(fSdl(mHandle)) : "";
}

// SDL asks for full screen only once the window is on the screen, where a
// window manager would first show it framed at its made size: the window is
// marked full screen before. SDL then waits for the server's word that the
// window is on the screen, which never comes once the window or its
// connection is gone: past a loss the window is neither shown nor hidden.
void MC_WINDOW::fShow() {
  if (mHandle == nullptr) return;
  if (mFullscreen) fMarkFullScreenBeforeShowing(mHandle);
  if (!fIsWindowStillThere(mHandle)) return;
  SDL_ShowWindow(fSdl(mHandle));
  mSizeInDoubt.store(true);
}

void MC_WINDOW::fHide() {
  if (mHandle != nullptr && fIsWindowStillThere(mHandle)) SDL_HideWindow(fSdl(mHandle));
}

void MC_WINDOW::fSetStyleFlag(bool MC_WINDOW::*flag, bool value) {
  if (mFullscreen) {
    return;
  }
  this->*flag = value;
  fApplyStyle();
  fSetDisplayMode(mWidth, mHeight, mFullscreen, mDesktopResolution);
}

void MC_WINDOW::fSetCaption(bool caption) { fSetStyleFlag(&MC_WINDOW::mCaption, caption); }

void MC_WINDOW::fSetResizable(bool resizable) { fSetStyleFlag(&MC_WINDOW::mResizable, resizable); }

void MC_WINDOW::fSetMinimizeBox(bool minimizeBox) { fSetStyleFlag(&MC_WINDOW::mMinimizeBox, minimizeBox); }

void MC_WINDOW::fSetMaximizeBox(bool maximizeBox) { fSetStyleFlag(&MC_WINDOW::mMaximizeBox, maximizeBox); }

// Focus and visibility messages are the pump's: it tells the game once when
// the window goes out of the player's reach and once when it comes back, with
// the held keys let go of between (MC_INPUT::fGoAway).
intptr_t fWindowProc(MT_WINDOW_HANDLE, int msg, uintptr_t, intptr_t) {
  if (msg == WM_CLOSE) {
    // The game decides what closing means; the window stays.
    fInvokeDelegate(DLG_ON_CLOSE);
  }
  return 0;
}

}  // namespace MRV
