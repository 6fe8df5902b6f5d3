#include "engine/platform/MC_MESSAGE_QUEUE.h"

#include <SDL2/SDL.h>
#include <pugixml.hpp>

#include <vector>

#include "engine/platform/MC_WINDOW.h"
#include "engine/platform/MR_VIDEO.h"
#include "engine/platform/MR_VIRTUAL_KEYS.h"

namespace MRV {

namespace {

bool fPlatformIsMinimised(uint32_t windowId) {
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  return window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
}

// Alt combinations are system keys (as are Alt and F10 themselves); AltGr, which
// reports Ctrl as well, types characters and stays an ordinary key.
bool fIsSystemKey(const SDL_KeyboardEvent& key, int vk) {
  const bool alt = (key.keysym.mod & KMOD_ALT) != 0 && (key.keysym.mod & KMOD_CTRL) == 0;
  return alt || vk == VK_MENU || vk == VK_F10;
}

int fButtonKey(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return WM_LBUTTONDOWN;
    case SDL_BUTTON_RIGHT:
      return WM_RBUTTONDOWN;
    case SDL_BUTTON_MIDDLE:
      return WM_MBUTTONDOWN;
    default:
      return WM_NULL;
  }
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
    queue.mCursor = MS_POINT2I(motion.x, motion.y);
    queue.fPush(WM_MOUSEMOVE, 0, fPackPoint(motion.x, motion.y));
  }

  void fButton(const SDL_MouseButtonEvent& button) {
    const int down = fButtonKey(button.button);
    if (down == WM_NULL) {
      return;
    }
    queue.mCursor = MS_POINT2I(button.x, button.y);
    const intptr_t at = fPackPoint(button.x, button.y);
    const bool pressed = button.type == SDL_MOUSEBUTTONDOWN;
    // Either change puts the platform's idea of the button right again. A
    // release of a button whose release it missed is all it gives of a whole
    // click: it dropped the press.
    const uint32_t mask = SDL_BUTTON(button.button);
    const bool wholeClick = !pressed && (queue.mMissedReleases & mask) != 0;
    queue.mMissedReleases &= ~mask;
    if (pressed || wholeClick) {
      queue.fPush(down, 0, at);
    }
    if (!pressed) {
      queue.fPush(down + 1, 0, at);
    }
  }

  // The window came back into sight, took the focus, or has the pointer over
  // it again (it may come back while the button is still held elsewhere).
  static bool fComesBack(uint8_t event) {
    switch (event) {
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_ENTER:
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        return true;
      default:
        return false;
    }
  }

  void fWindow(const SDL_WindowEvent& window) {
    if (fComesBack(window.event)) {
      queue.fFindMissedReleases();
    }
    const uintptr_t minimised = queue.mIsMinimised(window.windowID) ? WA_MINIMIZED : 0;
    switch (window.event) {
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        queue.fPush(WM_ACTIVATE, WA_ACTIVE | minimised, 0);
        queue.fPush(WM_SETFOCUS, 0, 0);
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        queue.fPush(WM_ACTIVATE, WA_INACTIVE | minimised, 0);
        queue.fPush(WM_KILLFOCUS, 0, 0);
        break;
      case SDL_WINDOWEVENT_HIDDEN:
      case SDL_WINDOWEVENT_MINIMIZED:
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
  mMissedReleases = 0;
  if (SDL_WasInit(SDL_INIT_EVENTS) != 0) {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
}

void MC_MESSAGE_QUEUE::fFill() {
  if (!fInitVideo()) {
    return;
  }
  if (mIsMinimised == nullptr) {
    mIsMinimised = fPlatformIsMinimised;
  }
  SDL_PumpEvents();
  std::vector<SDL_Event> events;
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
    events.push_back(event);
  }
  MS_EVENT_TRANSLATION translation{*this};
  for (size_t i = 0; i < events.size(); ++i) {
    const SDL_Event* next = i + 1 < events.size() ? &events[i + 1] : nullptr;
    if (translation.fTranslate(events[i], next)) {
      ++i;
    }
  }
}

// The pointer device is asked before the platform takes in its pending
// events: a release made before the device answered is then in the
// platform's state, so only a release the platform never got counts as missed.
void MC_MESSAGE_QUEUE::fFindMissedReleases() {
  const uint32_t device = SDL_GetGlobalMouseState(nullptr, nullptr);
  SDL_PumpEvents();
  mMissedReleases |= SDL_GetMouseState(nullptr, nullptr) & ~device;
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
