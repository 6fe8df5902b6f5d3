#include "engine/platform/MC_INPUT.h"

#include <cstdint>

#include "engine/core/MR_GLOBALS.h"
#include "engine/platform/MC_MESSAGE_QUEUE.h"
#include "engine/platform/MC_WINDOW.h"
#include "engine/platform/MR_SYSTEM.h"
#include "engine/platform/MR_VIRTUAL_KEYS.h"

namespace MRV {

MC_INPUT* mcINPUT = nullptr;
MC_INPUT* gCurrentInput = nullptr;
const MS_POINT2I* gMousePosition = nullptr;

namespace {

// Keys that type nothing: backspace, enter, shift, control, escape, end, home,
// the arrows, insert and delete (the codes 8..46 that are set here).
constexpr int kControlFirst = 8;
constexpr int kControlLast = 46;
constexpr bool kControlKeys[kControlLast - kControlFirst + 1] = {
    true,  false, false, false, false, true,  false, false,  // 8..15
    true,  true,  false, false, false, false, false, false,  // 16..23
    false, false, false, true,  false, false, false, false,  // 24..31
    false, false, false, true,  true,  true,  true,  true,   // 32..39
    true,  false, false, false, false, true,  true,          // 40..46
};

void* fKeyArgument(int key) { return reinterpret_cast<void*>(static_cast<intptr_t>(key)); }

bool fValidKey(int key) { return key >= 0 && key < MC_INPUT::KEY_COUNT; }

}  // namespace

MC_INPUT::MC_INPUT() {
  gMousePosition = &mPointer;
  gCurrentInput = this;
}

MC_INPUT::~MC_INPUT() {
  gCurrentInput = nullptr;
  for (MS_TOUCH* touch : mTouches) {
    delete touch;
  }
}

int MC_INPUT::fOnKeyDown(int key) {
  mLastKey = key;
  if (key == VK_SHIFT) {
    mKeys[VK_SHIFT] = KEY_PRESSED;
    mKeys[KEY_CAPS] = KEY_PRESSED;
  } else if (fValidKey(key)) {
    // Read as a signed byte: a fresh press (0) becomes 1, a held count advances,
    // a key released in this same frame (255, i.e. -1) reads as up again.
    const signed char state = static_cast<signed char>(mKeys[key]);
    mKeys[key] = state <= 120 ? static_cast<unsigned char>(state + 1) : 2;
  }
  // Each press starts with no text, so a key that types nothing never hands
  // on the character of the key before it in the same frame.
  mText[0] = L'\0';
  if (!fIsControlKey(key)) {
    fKeyToChar(key, mKeys, mText, TEXT_CAPACITY);
  }
  return fInvokeDelegate(DLG_KEY_DOWN, fKeyArgument(key));
}

int MC_INPUT::fOnKeyUp(int key) {
  if (key == VK_SHIFT) {
    mKeys[VK_SHIFT] = KEY_RELEASED;
    mKeys[KEY_CAPS] = KEY_RELEASED;
  } else if (fValidKey(key)) {
    mKeys[key] = KEY_RELEASED;
  }
  return fInvokeDelegate(DLG_KEY_UP, fKeyArgument(key));
}

int MC_INPUT::fOnMouseMove(int x, int y) {
  mPointer = MS_POINT2I(x, y);
  return fInvokeDelegate(DLG_MOUSE_MOVE);
}

void MC_INPUT::fEndFrame() {
  mPreviousPointer = mPointer;
  mLastKey = 0;
  mText[0] = L'\0';
  for (int key = 0; key < KEY_COUNT; ++key) {
    unsigned char& state = mKeys[key];
    if (state == KEY_RELEASED) {
      state = KEY_UP;
    } else if (key != KEY_CAPS && state != KEY_UP) {
      const unsigned char next = static_cast<unsigned char>(state + 1);
      state = static_cast<signed char>(next) > 125 ? 2 : next;
    }
  }
}

void MC_INPUT::fLetGoOfHeldKeys() {
  for (unsigned char& state : mKeys) {
    if (state != KEY_RELEASED) state = KEY_UP;
  }
}

unsigned char MC_INPUT::fGetKeyState(int key) const { return fValidKey(key) ? mKeys[key] : KEY_UP; }

bool MC_INPUT::fIsKeyPressed(int key) const { return fGetKeyState(key) == KEY_PRESSED; }

bool MC_INPUT::fIsKeyReleased(int key) const { return fGetKeyState(key) == KEY_RELEASED; }

bool MC_INPUT::fIsControlKey(int key) {
  return key >= kControlFirst && key <= kControlLast && kControlKeys[key - kControlFirst];
}

int MC_INPUT::fGetMousePosition(float& x, float& y, int pointer) const {
  if (pointer != 0) {
    return -1;
  }
  x = static_cast<float>(mPointer.x);
  y = static_cast<float>(mPointer.y);
  return 1;
}

MS_TOUCH* MC_INPUT::fFindTouch(int id) const {
  for (MS_TOUCH* touch : mTouches) {
    if (touch->id == id) {
      return touch;
    }
  }
  return nullptr;
}

bool MC_INPUT::fIsTouchActive(const MS_TOUCH* touch) { return touch != nullptr && touch->id != -1; }

namespace {

// Losing the focus or going out of sight takes the releases of whatever is
// held elsewhere.
bool fTakesTheReleases(const MS_MESSAGE& message) {
  switch (message.msg) {
    case WM_KILLFOCUS:
      return true;
    case WM_ACTIVATE:
      return (message.wParam & WA_STATE_MASK) == WA_INACTIVE;
    case WM_SHOWWINDOW:
      return message.wParam == 0;
    default:
      return false;
  }
}

void fHandleInputMessage(MC_INPUT* input, MC_WINDOW* window, const MS_MESSAGE& message) {
  if (fTakesTheReleases(message)) {
    input->fLetGoOfHeldKeys();
    return;
  }
  const int key = static_cast<int>(message.wParam);
  switch (message.msg) {
    case WM_KEYDOWN:
      input->fOnKeyDown(key);
      break;
    case WM_KEYUP:
      input->fOnKeyUp(key);
      break;
    case WM_MOUSEMOVE: {
      // The current position, not the one the message carries.
      MS_POINT2I client = fGetCursorPos();
      if (window != nullptr) {
        window->fScreenToClient(fGetCursorPos(), client);
      }
      input->fOnMouseMove(client.x, client.y);
      break;
    }
    case WM_LBUTTONDOWN:
      input->fOnKeyDown(VK_LBUTTON);
      break;
    case WM_LBUTTONUP:
      input->fOnKeyUp(VK_LBUTTON);
      break;
    case WM_RBUTTONDOWN:
      input->fOnKeyDown(VK_RBUTTON);
      break;
    case WM_RBUTTONUP:
      input->fOnKeyUp(VK_RBUTTON);
      break;
    case WM_MBUTTONDOWN:
      input->fOnKeyDown(VK_MBUTTON);
      break;
    case WM_MBUTTONUP:
      input->fOnKeyUp(VK_MBUTTON);
      break;
    default:
      break;
  }
}

}  // namespace

void fPumpMessages(MC_INPUT* input, MC_WINDOW* window) {
  MS_MESSAGE message;
  while (fPeekMessage(message)) {
    fTranslateMessage(message);
    if (input != nullptr) {
      fHandleInputMessage(input, window, message);
    }
    fDispatchMessage(message);
  }
}

}  // namespace MRV
