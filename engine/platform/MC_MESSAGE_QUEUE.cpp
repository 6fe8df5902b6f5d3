#include "engine/platform/MC_MESSAGE_QUEUE.h"

#include <SDL2/SDL.h>
#include <pugixml.hpp>

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/platform/MC_INPUT.h"
#include "engine/platform/MC_WINDOW.h"
#include "engine/platform/MR_NATIVE_WINDOW.h"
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
  return MC_MESSAGE_QUEUE::fIsOnTheScreen(SDL_GetWindowFlags(window));
}

bool fPlatformIsShownWithFocus(uint32_t windowId) {
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  return window != nullptr && fIsOnTheScreen(window) &&
         (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

uint32_t fPlatformHeldButtons() { return SDL_GetMouseState(nullptr, nullptr) & kHeardButtons; }

SDL_Window* fGameWindow() {
  return mcWINDOW != nullptr ? static_cast<SDL_Window*>(mcWINDOW->fGetHandle()) : nullptr;
}

// SDL's global answer, in the window's pixels. Where SDL has no global mouse
// state (Wayland, the offscreen driver) it answers with its own idea, so the
// two never disagree.
MC_MESSAGE_QUEUE::MS_POINTER_DEVICE fAskSdl(SDL_Window* window) {
  MC_MESSAGE_QUEUE::MS_POINTER_DEVICE device;
  int x = 0;
  int y = 0;
  device.buttons = SDL_GetGlobalMouseState(&x, &y) & kHeardButtons;
  int left = 0;
  int top = 0;
  if (window != nullptr) SDL_GetWindowPosition(window, &left, &top);
  device.at = MS_POINT2I(x - left, y - top);
  return device;
}

// Inside the window on the screen, and SDL has the pointer in the window
// too: another program's window lying over the game's takes it.
bool fIsOverTheWindow(SDL_Window* window, const MS_POINT2I& at) {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window, &width, &height);
  return fIsOnTheScreen(window) && SDL_GetMouseFocus() == window && at.x >= 0 && at.y >= 0 && at.x < width &&
         at.y < height;
}

// SDL keeps its own place of the pointer inside the window, and inside the
// window's mouse rectangle where that overlaps the window (the rectangle's
// right and bottom edges lie outside it), unless the window has captured the
// mouse: the largest place first, then the smallest, as SDL does.
MS_POINT2I fKeptAsSdlKeepsItsOwn(SDL_Window* window, const MS_POINT2I& at) {
  if (window == nullptr || (SDL_GetWindowFlags(window) & SDL_WINDOW_MOUSE_CAPTURE) != 0) return at;
  SDL_Rect area{0, 0, 0, 0};
  SDL_GetWindowSize(window, &area.w, &area.h);
  const SDL_Rect* confine = SDL_GetWindowMouseRect(window);
  SDL_Rect inside{0, 0, 0, 0};
  if (confine != nullptr && SDL_IntersectRect(confine, &area, &inside) == SDL_TRUE) area = inside;
  return MS_POINT2I(std::max(std::min(at.x, area.x + area.w - 1), area.x),
                    std::max(std::min(at.y, area.y + area.h - 1), area.y));
}

// Under X11 the place and the buttons are asked of the X server itself:
// SDL's global answer there may be stale. Whether the pointer is over the
// window is read from its place before it is kept.
MC_MESSAGE_QUEUE::MS_POINTER_DEVICE fPlatformPointerDevice() {
  SDL_Window* window = fGameWindow();
  MS_X11_POINTER asked;
  MC_MESSAGE_QUEUE::MS_POINTER_DEVICE device;
  if (!fAskTheXServer(window, asked)) {
    device = fAskSdl(window);
    device.overWindow = window != nullptr && fIsOverTheWindow(window, device.at);
  } else {
    device.buttons = asked.buttons;
    device.at = asked.at;
    device.overWindow = asked.sameScreen && asked.holder == ePointerHolder::NO_OTHER_CLIENT &&
                        fIsOverTheWindow(window, device.at);
    device.pressHeldElsewhere = asked.holder == ePointerHolder::ANOTHER_CLIENTS_PRESS && asked.buttons != 0;
  }
  device.at = fKeptAsSdlKeepsItsOwn(window, device.at);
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

// The button's place in kMouseButtons (and in the queue's watches); -1 for
// a button the game does not hear.
int fButtonIndex(uint8_t sdlButton) {
  for (int i = 0; i < static_cast<int>(std::size(kMouseButtons)); ++i) {
    if (kMouseButtons[i].sdlButton == sdlButton) return i;
  }
  return -1;
}

bool fIsHeardButtonEvent(const SDL_Event& event) {
  return (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) &&
         fButtonIndex(event.button.button) >= 0;
}

// Whether the events report the pointer: a move, or a change of a button the game hears.
bool fReportThePointer(const std::vector<SDL_Event>& events) {
  return std::any_of(events.begin(), events.end(), [](const SDL_Event& event) {
    return event.type == SDL_MOUSEMOTION || fIsHeardButtonEvent(event);
  });
}

MC_BUTTON_WATCH::eDevice fDeviceState(const MC_MESSAGE_QUEUE::MS_POINTER_DEVICE& device, uint32_t mask) {
  if ((device.buttons & mask) == 0) return MC_BUTTON_WATCH::UP;
  return device.overWindow ? MC_BUTTON_WATCH::DOWN_OVER_THE_WINDOW : MC_BUTTON_WATCH::DOWN_ELSEWHERE;
}

bool fCarriesAPlace(int msg) {
  if (msg == WM_MOUSEMOVE) return true;
  return std::any_of(std::begin(kMouseButtons), std::end(kMouseButtons),
                     [msg](const MS_BUTTON& button) { return msg == button.down || msg == button.down + 1; });
}

MS_MESSAGE fMessage(int msg, uintptr_t wParam, intptr_t lParam) {
  MS_MESSAGE message;
  message.msg = msg;
  message.wParam = wParam;
  message.lParam = lParam;
  return message;
}

}  // namespace

// Turns one batch of platform events into our messages.
struct MS_EVENT_TRANSLATION {
  MC_MESSAGE_QUEUE& queue;
  // The device as this fill's look read it, when it did.
  const std::optional<MC_MESSAGE_QUEUE::MS_POINTER_DEVICE>& device;
  // A going-away came with no return after it; where the first going-away's
  // messages begin.
  bool gone = false;
  size_t firstGoingAway = MC_MESSAGE_QUEUE::NONE;
  // SDL reported a move among these events: that is where the pointer is,
  // and this fill's look gives no move of its own over it.
  bool pointerMoved = false;

  void fTranslateAll(const std::vector<SDL_Event>& events) {
    for (size_t i = 0; i < events.size(); ++i) {
      const SDL_Event* next = i + 1 < events.size() ? &events[i + 1] : nullptr;
      if (fTranslate(events[i], next)) ++i;
    }
  }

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
        fPlatformWord(event);
        return false;
    }
  }

  // What the platform's own following of the window put among SDL's events.
  void fPlatformWord(const SDL_Event& event) {
    MS_POINT2I at;
    if (fIsPointerBack(event, at)) fPointerBack(at);
  }

  // Another program's grab of the pointer ended with the pointer over the
  // window, where SDL reports no move and keeps its place from before the
  // grab: the queue's pointer goes where the pointer is, and SDL's button
  // changes take the queue's place until SDL reports a move. That is where
  // the pointer is as of these events, so the look gives no move over it.
  void fPointerBack(const MS_POINT2I& at) {
    const MS_POINT2I kept = fKeptAsSdlKeepsItsOwn(fGameWindow(), at);
    queue.mSdlPlaceStale = true;
    pointerMoved = true;
    if (kept == queue.mCursor) return;
    queue.mCursor = kept;
    queue.fPush(WM_MOUSEMOVE, 0, fPackPoint(kept.x, kept.y));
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
    // A control key (Shift, an arrow, Return) types nothing: text after its
    // press is another key's, one without a number read in the same pump,
    // and is typed as text of its own.
    if (!withText || MC_INPUT::fIsControlKey(vk)) return false;
    queue.mMessages.back().text = pugi::as_wide(next->text.text);
    return true;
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

  // A move SDL reports is where the pointer is, so SDL's idea of the place
  // is right again: the button changes after it take SDL's place. A look
  // that still finds a missed release outstanding takes the place from the
  // device again.
  void fMotion(const SDL_MouseMotionEvent& motion) {
    queue.mCursor = MS_POINT2I(motion.x, motion.y);
    queue.fPush(WM_MOUSEMOVE, 0, fPackPoint(motion.x, motion.y));
    pointerMoved = true;
    queue.mPlaceFromDevice = false;
    queue.mSdlPlaceStale = false;
  }

  // SDL places a button change at its own idea of the pointer, which may be
  // stale after a missed release or another program's grab: the device's
  // place, when this fill's look asked it, or else the last the queue knows
  // stands in for it then.
  MS_POINT2I fPlaceOf(const SDL_MouseButtonEvent& button) const {
    if (!queue.mPlaceFromDevice && !queue.mSdlPlaceStale) return MS_POINT2I(button.x, button.y);
    return device ? device->at : queue.mCursor;
  }

  void fButton(const SDL_MouseButtonEvent& button) {
    const int index = fButtonIndex(button.button);
    if (index < 0) return;
    const MS_POINT2I place = fPlaceOf(button);
    queue.mCursor = place;
    const intptr_t at = fPackPoint(place.x, place.y);
    const bool pressed = button.type == SDL_MOUSEBUTTONDOWN;
    const bool wholeClick = queue.mWatches[index].fReport(pressed, gone);
    const int down = kMouseButtons[index].down;
    if (pressed || wholeClick) queue.fPush(down, 0, at);
    if (!pressed) queue.fPush(down + 1, 0, at);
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
        gone = false;
      }
      return;
    }
    switch (window.event) {
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        queue.fPush(WM_ACTIVATE, WA_ACTIVE | minimised, 0);
        queue.fPush(WM_SETFOCUS, 0, 0);
        gone = false;
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        fNoteGoingAway();
        queue.fPush(WM_ACTIVATE, WA_INACTIVE | minimised, 0);
        queue.fPush(WM_KILLFOCUS, 0, 0);
        break;
      case SDL_WINDOWEVENT_HIDDEN:
      case SDL_WINDOWEVENT_MINIMIZED:
        fNoteGoingAway();
        queue.fPush(WM_SHOWWINDOW, 0, 0);
        break;
      case SDL_WINDOWEVENT_CLOSE:
        queue.fPushClose();
        break;
      default:
        break;
    }
  }

  void fNoteGoingAway() {
    if (firstGoingAway == MC_MESSAGE_QUEUE::NONE) firstGoingAway = queue.mMessages.size();
    gone = true;
  }
};

bool MC_MESSAGE_QUEUE::fIsOnTheScreen(uint32_t windowFlags) {
  return (windowFlags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

bool MC_MESSAGE_QUEUE::fPeek(MS_MESSAGE& out) {
  if (mMessages.empty()) {
    fFill();
  }
  if (mMessages.empty()) {
    mCloseQueued = false;
    mLookedInPump = false;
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
  for (MC_BUTTON_WATCH& watch : mWatches) watch.fReset();
  mPlaceFromDevice = false;
  mSdlPlaceStale = false;
  mPointerHeard = false;
  mLookedInPump = false;
  if (SDL_WasInit(SDL_INIT_EVENTS) != 0) {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
}

void MC_MESSAGE_QUEUE::fUseThePlatformWhereUnset() {
  if (mIsMinimised == nullptr) mIsMinimised = fPlatformIsMinimised;
  if (mIsShownWithFocus == nullptr) mIsShownWithFocus = fPlatformIsShownWithFocus;
  if (mHeldByPlatform == nullptr) mHeldByPlatform = fPlatformHeldButtons;
  if (mAskDevice == nullptr) mAskDevice = fPlatformPointerDevice;
}

// The device is read right after SDL took in its events (SDL answers from
// what it last took in until its events say the device changed); the look
// itself comes after this batch's reports, which put SDL's idea right.
void MC_MESSAGE_QUEUE::fFill() {
  if (!fInitVideo()) {
    return;
  }
  fUseThePlatformWhereUnset();
  SDL_PumpEvents();
  std::vector<SDL_Event> events;
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
    events.push_back(event);
  }
  if (mcWINDOW != nullptr) fFollowTheWindowsEvents(mcWINDOW->fGetHandle());
  const bool lookDue = !mLookedInPump;
  mLookedInPump = true;
  mPointerHeard = mPointerHeard || fReportThePointer(events);
  const MS_LOOK look = lookDue ? fReadForTheLook(mPointerHeard) : MS_LOOK{};
  MS_EVENT_TRANSLATION translation{*this, look.device};
  translation.fTranslateAll(events);
  if (lookDue) fLook(look, translation.firstGoingAway, translation.pointerMoved);
}

// The device is asked only while it matters: a missed release is in
// question, SDL's place of the pointer is stale (see mPlaceFromDevice), or
// SDL holds a button and heard nothing of the pointer since the last look. While SDL hears the pointer over a
// held button, the window holds the pointer's grab that the press began (X gives that window every pointer
// event until the last button is up, and no other program can take the grab meanwhile), so the release comes
// to SDL as well. The grab ends early only when the window goes off the screen, and then SDL hears nothing
// more of the pointer: the next look asks.
MC_MESSAGE_QUEUE::MS_LOOK MC_MESSAGE_QUEUE::fReadForTheLook(bool pointerHeard) {
  MS_LOOK look;
  look.held = mHeldByPlatform();
  const bool due = mPlaceFromDevice || fAnyInQuestion() || (look.held != 0 && !pointerHeard);
  if (!due) return look;
  const MS_POINTER_DEVICE device = mAskDevice();
  // A press another program holds is nobody's yet: the look waits for it.
  if (!device.pressHeldElsewhere) look.device = device;
  return look;
}

void MC_MESSAGE_QUEUE::fLook(const MS_LOOK& look, size_t firstGoingAway, bool pointerMoved) {
  mPointerHeard = false;
  uint32_t letGo = 0;
  uint32_t pressed = 0;
  for (int i = 0; i < BUTTONS; ++i) {
    const uint32_t mask = SDL_BUTTON(kMouseButtons[i].sdlButton);
    const bool held = (look.held & mask) != 0;
    if (!look.device) {
      // Not asked: nothing is in question, and a button SDL let go of is agreed.
      if (!held) mWatches[i].fReset();
      continue;
    }
    const MC_BUTTON_WATCH::sStep step = mWatches[i].fLook(held, fDeviceState(*look.device, mask));
    if (step.letGo) letGo |= mask;
    if (step.press) pressed |= mask;
  }
  if (!look.device) return;
  if (fAnyOutstanding()) mPlaceFromDevice = true;
  fTell(*look.device, letGo, pressed, firstGoingAway, pointerMoved);
}

// The cancels first, then the pointer's move to the device's place (while
// SDL's place may be stale, and only when SDL reported no move of its own
// among the events: the look comes after them, and SDL's move is where the
// pointer is), then the presses there. A press the device shows
// may have come before or after a going-away among the same events: it goes
// before it, so the going-away cuts it as it cuts any press, and a press can
// never bring back a window the player has left.
void MC_MESSAGE_QUEUE::fTell(const MS_POINTER_DEVICE& device, uint32_t letGo, uint32_t pressed,
                             size_t firstGoingAway, bool pointerMoved) {
  const bool moved = mPlaceFromDevice && !pointerMoved && device.overWindow && device.at != mCursor;
  const intptr_t at = fPackPoint(device.at.x, device.at.y);
  std::vector<MS_MESSAGE> told;
  for (const MS_BUTTON& button : kMouseButtons) {
    if ((letGo & SDL_BUTTON(button.sdlButton)) != 0)
      told.push_back(fMessage(WM_CANCELMODE, static_cast<uintptr_t>(button.key), 0));
  }
  if (moved) told.push_back(fMessage(WM_MOUSEMOVE, 0, at));
  for (const MS_BUTTON& button : kMouseButtons) {
    if ((pressed & SDL_BUTTON(button.sdlButton)) != 0) told.push_back(fMessage(button.down, 0, at));
  }
  if (told.empty()) return;
  const size_t before = firstGoingAway == NONE ? mMessages.size() : firstGoingAway;
  // The queue's pointer is the place of the last message that carries one.
  const bool placedAfter =
      std::any_of(mMessages.begin() + static_cast<std::ptrdiff_t>(before), mMessages.end(),
                  [](const MS_MESSAGE& message) { return fCarriesAPlace(message.msg); });
  if (!placedAfter && (moved || pressed != 0)) mCursor = device.at;
  mMessages.insert(mMessages.begin() + static_cast<std::ptrdiff_t>(before), told.begin(), told.end());
}

bool MC_MESSAGE_QUEUE::fAnyOutstanding() const {
  return std::any_of(std::begin(mWatches), std::end(mWatches),
                     [](const MC_BUTTON_WATCH& watch) { return watch.fOutstanding(); });
}

bool MC_MESSAGE_QUEUE::fAnyInQuestion() const {
  return std::any_of(std::begin(mWatches), std::end(mWatches),
                     [](const MC_BUTTON_WATCH& watch) { return watch.fInQuestion(); });
}

void MC_MESSAGE_QUEUE::fPushClose() {
  if (!mCloseQueued) {
    fPush(WM_CLOSE, 0, 0);
    mCloseQueued = true;
  }
}

void MC_MESSAGE_QUEUE::fPush(int msg, uintptr_t wParam, intptr_t lParam) {
  mMessages.push_back(fMessage(msg, wParam, lParam));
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
