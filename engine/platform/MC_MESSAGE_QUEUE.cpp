#include "engine/platform/MC_MESSAGE_QUEUE.h"

#include <SDL2/SDL.h>
#include <pugixml.hpp>

#include <vector>

#include "engine/platform/MC_WINDOW.h"
#include "engine/platform/MR_VIDEO.h"
#include "engine/platform/MR_VIRTUAL_KEYS.h"

namespace MRV {

namespace {

constexpr uint32_t kHeardButtons = SDL_BUTTON_LMASK | SDL_BUTTON_MMASK | SDL_BUTTON_RMASK;

bool fPlatformIsMinimised(uint32_t windowId) {
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  return window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
}

bool fIsOnTheScreen(SDL_Window* window) {
  return (SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

bool fPlatformIsShownWithFocus(uint32_t windowId) {
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  return window != nullptr && fIsOnTheScreen(window) &&
         (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

uint32_t fPlatformHeldButtons() { return SDL_GetMouseState(nullptr, nullptr) & kHeardButtons; }

// Where SDL has no global mouse state (Wayland, the offscreen driver) it
// answers with its own idea, so the two never disagree.
MC_MESSAGE_QUEUE::MS_POINTER_DEVICE fPlatformPointerDevice() {
  MC_MESSAGE_QUEUE::MS_POINTER_DEVICE device;
  int x = 0;
  int y = 0;
  device.buttons = SDL_GetGlobalMouseState(&x, &y) & kHeardButtons;
  SDL_Window* window = mcWINDOW != nullptr ? static_cast<SDL_Window*>(mcWINDOW->fGetHandle()) : nullptr;
  if (window == nullptr) return device;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  SDL_GetWindowPosition(window, &left, &top);
  SDL_GetWindowSize(window, &width, &height);
  device.at = MS_POINT2I(x - left, y - top);
  device.overWindow = fIsOnTheScreen(window) && device.at.x >= 0 && device.at.y >= 0 && device.at.x < width &&
                      device.at.y < height;
  return device;
}

// Alt combinations are system keys (as are Alt and F10 themselves); AltGr, which
// reports Ctrl as well, types characters and stays an ordinary key.
bool fIsSystemKey(const SDL_KeyboardEvent& key, int vk) {
  const bool alt = (key.keysym.mod & KMOD_ALT) != 0 && (key.keysym.mod & KMOD_CTRL) == 0;
  return alt || vk == VK_MENU || vk == VK_F10;
}

// The mouse buttons the game hears: SDL's number, our press message (the
// release is the next one) and virtual key.
struct MS_BUTTON {
  uint8_t sdlButton;
  int down;
  int key;
};
constexpr MS_BUTTON kMouseButtons[] = {
    {SDL_BUTTON_LEFT, WM_LBUTTONDOWN, VK_LBUTTON},
    {SDL_BUTTON_RIGHT, WM_RBUTTONDOWN, VK_RBUTTON},
    {SDL_BUTTON_MIDDLE, WM_MBUTTONDOWN, VK_MBUTTON},
};

int fButtonKey(uint8_t sdlButton) {
  for (const MS_BUTTON& button : kMouseButtons) {
    if (button.sdlButton == sdlButton) return button.down;
  }
  return WM_NULL;
}

}  // namespace

// Turns one platform event into our messages.
struct MS_EVENT_TRANSLATION {
  MC_MESSAGE_QUEUE& queue;

  // Returns true when the event after this one was used too (text typed with a key).
  bool fTranslate(const SDL_Event& event, const SDL_Event* next) {
    switch (event.type) {
      case SDL_KEYDOWN:
        return fKeyDown(event.key, next);
      case SDL_KEYUP:
        fKeyUp(event.key);
        return false;
      case SDL_MOUSEMOTION:
        fMotion(event.motion);
        return false;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        fButton(event.button);
        return false;
      case SDL_TEXTINPUT:
        fTextWithoutKey(event.text.text);
        return false;
      case SDL_WINDOWEVENT:
        fWindow(event.window);
        return false;
      case SDL_QUIT:
        queue.fPushClose();
        return false;
      default:
        return false;
    }
  }

  bool fKeyDown(const SDL_KeyboardEvent& key, const SDL_Event* next) {
    const int vk = fVirtualKeyFromScancode(key.keysym.scancode);
    const bool withText = next != nullptr && next->type == SDL_TEXTINPUT;
    if (fIsSystemKey(key, vk)) {
      if (vk == VK_F4) {
        queue.fPushClose();
      } else {
        queue.fPush(WM_SYSKEYDOWN, static_cast<uintptr_t>(vk), 0);
      }
      // Whatever a system key typed is not text.
      return withText;
    }
    if (vk == 0) {
      // A key without a number is not delivered; the text it typed follows
      // as text of its own.
      return false;
    }
    queue.fPush(WM_KEYDOWN, static_cast<uintptr_t>(vk), 0);
    if (withText) {
      queue.mMessages.back().text = pugi::as_wide(next->text.text);
    }
    return withText;
  }

  // Text that no numbered key's press carried: each character is a press and
  // release of its own, so a composed letter or an input method's text is
  // typed as a key would type it.
  void fTextWithoutKey(const char* utf8) {
    for (const wchar_t c : pugi::as_wide(utf8)) {
      if (c < L' ' || c == L'\x7f') continue;  // control characters are keys' own business
      queue.fPush(WM_KEYDOWN, static_cast<uintptr_t>(VK_PACKET), 0);
      queue.mMessages.back().text = std::wstring(1, c);
      queue.fPush(WM_KEYUP, static_cast<uintptr_t>(VK_PACKET), 0);
    }
  }

  void fKeyUp(const SDL_KeyboardEvent& key) {
    const int vk = fVirtualKeyFromScancode(key.keysym.scancode);
    if (fIsSystemKey(key, vk)) {
      queue.fPush(WM_SYSKEYUP, static_cast<uintptr_t>(vk), 0);
    } else if (vk != 0) {
      queue.fPush(WM_KEYUP, static_cast<uintptr_t>(vk), 0);
    }
  }

  void fMotion(const SDL_MouseMotionEvent& motion) {
    queue.mPointerHeard = true;
    queue.mCursor = MS_POINT2I(motion.x, motion.y);
    queue.fPush(WM_MOUSEMOVE, 0, fPackPoint(motion.x, motion.y));
  }

  void fButton(const SDL_MouseButtonEvent& button) {
    const int down = fButtonKey(button.button);
    if (down == WM_NULL) {
      return;
    }
    queue.mPointerHeard = true;
    queue.mCursor = MS_POINT2I(button.x, button.y);
    const intptr_t at = fPackPoint(button.x, button.y);
    const bool pressed = button.type == SDL_MOUSEBUTTONDOWN;
    // Either change puts the platform's idea of the button right again. A
    // release of a button whose release it missed, with no press of it seen
    // on the device since, is all it gives of a whole click: it dropped the
    // press. After a going-away in the same events the press may have come
    // before it, and was cut: the release stays alone.
    const uint32_t mask = SDL_BUTTON(button.button);
    const bool wholeClick = !pressed && (queue.mMissedReleases & mask) != 0 &&
                            (queue.mPressedElsewhere & mask) == 0 && !queue.mGoneInFill;
    queue.mMissedReleases &= ~mask;
    queue.mPressedElsewhere &= ~mask;
    queue.mReported |= mask;
    if (pressed || wholeClick) {
      queue.fPush(down, 0, at);
    }
    if (!pressed) {
      queue.fPush(down + 1, 0, at);
    }
  }

  // The window came back into sight.
  static bool fIsShownAgain(uint8_t event) {
    return event == SDL_WINDOWEVENT_SHOWN || event == SDL_WINDOWEVENT_EXPOSED ||
           event == SDL_WINDOWEVENT_RESTORED;
  }

  void fWindow(const SDL_WindowEvent& window) {
    const uintptr_t minimised = queue.mIsMinimised(window.windowID) ? WA_MINIMIZED : 0;
    if (fIsShownAgain(window.event)) {
      // On the screen again with the focus it kept (a hide or a minimise
      // with no focus event): the player is back. Shown without the focus, the
      // window waits for the focus or a press in it.
      if (queue.mIsShownWithFocus(window.windowID)) {
        queue.fPush(WM_SHOWWINDOW, 1, 0);
        queue.fNoteComingBack();
      }
      return;
    }
    switch (window.event) {
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        queue.fPush(WM_ACTIVATE, WA_ACTIVE | minimised, 0);
        queue.fPush(WM_SETFOCUS, 0, 0);
        queue.fNoteComingBack();
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        queue.fNoteGoingAway();
        queue.fPush(WM_ACTIVATE, WA_INACTIVE | minimised, 0);
        queue.fPush(WM_KILLFOCUS, 0, 0);
        break;
      case SDL_WINDOWEVENT_HIDDEN:
      case SDL_WINDOWEVENT_MINIMIZED:
        queue.fNoteGoingAway();
        queue.fPush(WM_SHOWWINDOW, 0, 0);
        break;
      case SDL_WINDOWEVENT_CLOSE:
        queue.fPushClose();
        break;
      default:
        break;
    }
  }
};

bool MC_MESSAGE_QUEUE::fPeek(MS_MESSAGE& out) {
  if (mMessages.empty()) {
    fFill();
  }
  if (mMessages.empty()) {
    mCloseQueued = false;
    return false;
  }
  out = std::move(mMessages.front());
  mMessages.pop_front();
  if (out.msg == WM_KEYDOWN) {
    mKeyDownKey = static_cast<int>(out.wParam);
    mKeyDownText = out.text;
  }
  return true;
}

bool MC_MESSAGE_QUEUE::fGetKeyText(int key, std::wstring& text) const {
  if (key != mKeyDownKey || mKeyDownText.empty()) {
    return false;
  }
  text = mKeyDownText;
  return true;
}

void MC_MESSAGE_QUEUE::fClear() {
  mMessages.clear();
  mCloseQueued = false;
  mKeyDownKey = 0;
  mKeyDownText.clear();
  mSuspected = 0;
  mMissedReleases = 0;
  mPressedElsewhere = 0;
  mReported = 0;
  mPointerHeard = false;
  mDeviceAsked = false;
  if (SDL_WasInit(SDL_INIT_EVENTS) != 0) {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
}

void MC_MESSAGE_QUEUE::fFill() {
  if (!fInitVideo()) {
    return;
  }
  if (mIsMinimised == nullptr) mIsMinimised = fPlatformIsMinimised;
  if (mIsShownWithFocus == nullptr) mIsShownWithFocus = fPlatformIsShownWithFocus;
  if (mHeldByPlatform == nullptr) mHeldByPlatform = fPlatformHeldButtons;
  if (mAskDevice == nullptr) mAskDevice = fPlatformPointerDevice;
  SDL_PumpEvents();
  std::vector<SDL_Event> events;
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
    events.push_back(event);
  }
  mGoneInFill = false;
  mFirstGoingAway = NONE;
  MS_EVENT_TRANSLATION translation{*this};
  for (size_t i = 0; i < events.size(); ++i) {
    const SDL_Event* next = i + 1 < events.size() ? &events[i + 1] : nullptr;
    if (translation.fTranslate(events[i], next)) {
      ++i;
    }
  }
  if (!mDeviceAsked) {
    mDeviceAsked = true;
    fLookAtTheDevice();
  }
}

// The device is asked after the platform took in its events (SDL answers
// from what it last asked until its events say the device changed). A
// release made between the two reaches the platform in the next pump, so a
// button is taken as missed only when the next look finds no report of it.
// While the platform hears the pointer (a drag over the window), the release
// comes to it too: the device is asked only once nothing of the pointer came,
// or while a missed release is in question.
void MC_MESSAGE_QUEUE::fLookAtTheDevice() {
  const bool heard = mPointerHeard;
  mPointerHeard = false;
  const uint32_t held = mHeldByPlatform();
  if (held == 0) {
    // Nothing the platform holds can have missed its release: no round trip.
    mSuspected = mMissedReleases = mPressedElsewhere = mReported = 0;
    return;
  }
  if (heard && (mSuspected | mMissedReleases | mPressedElsewhere) == 0) return;
  const MS_POINTER_DEVICE device = mAskDevice();
  const uint32_t missed = mSuspected & held & ~mReported & ~mMissedReleases;
  mMissedReleases = (mMissedReleases | missed) & held;
  mSuspected = held & ~device.buttons & ~mMissedReleases;
  mReported = 0;
  // A press made elsewhere ends when the device lets go of it.
  mPressedElsewhere &= mMissedReleases & device.buttons;
  uint32_t pressed = mMissedReleases & device.buttons & ~mPressedElsewhere;
  if (pressed != 0 && !device.overWindow) {
    mPressedElsewhere |= pressed;
    pressed = 0;
  }
  mMissedReleases &= ~pressed;
  fHandOn(missed, pressed, device.at);
}

// A press the game still holds whose release went elsewhere ends first; the
// presses come where the pointer is. They happened before the look, so before
// whatever going-away this pump's events bring: a going-away cuts them, and
// they do not bring the window back after the player left.
void MC_MESSAGE_QUEUE::fHandOn(uint32_t missed, uint32_t pressed, const MS_POINT2I& at) {
  std::vector<MS_MESSAGE> messages;
  for (const MS_BUTTON& button : kMouseButtons) {
    if ((missed & SDL_BUTTON(button.sdlButton)) == 0) continue;
    MS_MESSAGE cancel;
    cancel.msg = WM_CANCELMODE;
    cancel.wParam = static_cast<uintptr_t>(button.key);
    messages.push_back(cancel);
  }
  for (const MS_BUTTON& button : kMouseButtons) {
    if ((pressed & SDL_BUTTON(button.sdlButton)) == 0) continue;
    MS_MESSAGE press;
    press.msg = button.down;
    press.lParam = fPackPoint(at.x, at.y);
    messages.push_back(press);
  }
  if (messages.empty()) return;
  const size_t before = mFirstGoingAway == NONE ? mMessages.size() : mFirstGoingAway;
  if (before == mMessages.size() && pressed != 0) mCursor = at;
  mMessages.insert(mMessages.begin() + static_cast<std::ptrdiff_t>(before), messages.begin(), messages.end());
}

void MC_MESSAGE_QUEUE::fNoteGoingAway() {
  if (mFirstGoingAway == NONE) mFirstGoingAway = mMessages.size();
  mGoneInFill = true;
}

void MC_MESSAGE_QUEUE::fPushClose() {
  if (!mCloseQueued) {
    fPush(WM_CLOSE, 0, 0);
    mCloseQueued = true;
  }
}

void MC_MESSAGE_QUEUE::fPush(int msg, uintptr_t wParam, intptr_t lParam) {
  MS_MESSAGE message;
  message.msg = msg;
  message.wParam = wParam;
  message.lParam = lParam;
  mMessages.push_back(std::move(message));
}

MC_MESSAGE_QUEUE& fGetMessageQueue() {
  static MC_MESSAGE_QUEUE queue;
  return queue;
}

bool fPeekMessage(MS_MESSAGE& out) { return fGetMessageQueue().fPeek(out); }

void fTranslateMessage(const MS_MESSAGE&) {
  // Characters are attached to their key-down when the queue is filled.
}

intptr_t fDispatchMessage(const MS_MESSAGE& message) {
  MT_WINDOW_HANDLE handle = mcWINDOW ? mcWINDOW->fGetHandle() : nullptr;
  return fWindowProc(handle, message.msg, message.wParam, message.lParam);
}

MS_POINT2I fGetCursorPos() { return fGetMessageQueue().fGetCursorPos(); }

}  // namespace MRV
