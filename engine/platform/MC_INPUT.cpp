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

bool fIsMouseButton(int key) { return key == VK_LBUTTON || key == VK_RBUTTON || key == VK_MBUTTON; }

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
  fComeBack();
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

// The game hears the release first, so the control it was for acts; when
// that was the last mouse button held, whatever press is still held
// somewhere did not get its release.
int MC_INPUT::fOnKeyUp(int key) {
  if (key == VK_SHIFT) {
    mKeys[VK_SHIFT] = KEY_RELEASED;
    mKeys[KEY_CAPS] = KEY_RELEASED;
  } else if (fValidKey(key)) {
    mKeys[key] = KEY_RELEASED;
  }
  const int result = fInvokeDelegate(DLG_KEY_UP, fKeyArgument(key));
  if (fIsMouseButton(key) && !fHoldsAMouseButton()) fInvokeDelegate(DLG_LET_GO);
  return result;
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
  bool held = false;
  for (unsigned char& state : mKeys) {
    held = held || fIsHeld(state);
    if (state != KEY_RELEASED) state = KEY_UP;
  }
  if (held) fInvokeDelegate(DLG_LET_GO);
}

void MC_INPUT::fLetGoOfButton(int key) {
  if (!fIsMouseButton(key) || !fIsHeld(mKeys[key])) return;
  mKeys[key] = KEY_UP;
  if (!fHoldsAMouseButton()) fInvokeDelegate(DLG_LET_GO);
}

void MC_INPUT::fGoAway() {
  if (mAway) return;
  mAway = true;
  fLetGoOfHeldKeys();
  fInvokeDelegate(DLG_ON_DEACTIVATE);
}

void MC_INPUT::fComeBack() {
  if (!mAway) return;
  mAway = false;
  fInvokeDelegate(DLG_ON_ACTIVATE);
}

bool MC_INPUT::fHoldsAMouseButton() const {
  return fIsHeld(mKeys[VK_LBUTTON]) || fIsHeld(mKeys[VK_RBUTTON]) || fIsHeld(mKeys[VK_MBUTTON]);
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

// What each button message does: which key, pressed or released.
struct MS_BUTTON_MESSAGE {
  int msg;
  int key;
  bool down;
};

constexpr MS_BUTTON_MESSAGE kButtonMessages[] = {
    {WM_LBUTTONDOWN, VK_LBUTTON, true}, {WM_LBUTTONUP, VK_LBUTTON, false},
    {WM_RBUTTONDOWN, VK_RBUTTON, true}, {WM_RBUTTONUP, VK_RBUTTON, false},
    {WM_MBUTTONDOWN, VK_MBUTTON, true}, {WM_MBUTTONUP, VK_MBUTTON, false},
};

const MS_BUTTON_MESSAGE* fFindButtonMessage(int msg) {
  for (const MS_BUTTON_MESSAGE& button : kButtonMessages) {
    if (button.msg == msg) return &button;
  }
  return nullptr;
}

// Where a pointer message happened, in logical-screen pixels.
MS_POINT2I fMessagePoint(const MC_WINDOW* window, const MS_MESSAGE& message) {
  const MS_POINT2I screen(fPointX(message.lParam), fPointY(message.lParam));
  MS_POINT2I client = screen;
  if (window != nullptr) {
    window->fScreenToClient(screen, client);
  }
  return client;
}

// The pointer goes where the button changed before the change is recorded (a
// move of its own when it was elsewhere), so whoever sees the press or the
// release sees the pointer where it happened, not where it went after.
void fHandleButton(MC_INPUT* input, const MC_WINDOW* window, const MS_MESSAGE& message,
                   const MS_BUTTON_MESSAGE& button) {
  const MS_POINT2I at = fMessagePoint(window, message);
  if (at != input->fGetPointer()) {
    input->fOnMouseMove(at.x, at.y);
  }
  if (button.down) {
    input->fOnKeyDown(button.key);
  } else {
    input->fOnKeyUp(button.key);
  }
}

// What a window message says of the player's reach of the window.
enum class MR_REACH { UNCHANGED, AWAY, BACK };

// Losing the focus or going out of sight takes the window away (the releases
// of whatever is held go elsewhere); getting the focus back, minimised or
// not, or coming back into sight with the focus it kept, brings it back.
MR_REACH fReachAfter(const MS_MESSAGE& message) {
  switch (message.msg) {
    case WM_KILLFOCUS:
      return MR_REACH::AWAY;
    case WM_SETFOCUS:
      return MR_REACH::BACK;
    case WM_ACTIVATE:
      return (message.wParam & WA_STATE_MASK) == WA_INACTIVE ? MR_REACH::AWAY : MR_REACH::BACK;
    case WM_SHOWWINDOW:
      return message.wParam == 0 ? MR_REACH::AWAY : MR_REACH::BACK;
    default:
      return MR_REACH::UNCHANGED;
  }
}

void fHandleInputMessage(MC_INPUT* input, MC_WINDOW* window, const MS_MESSAGE& message) {
  if (const MS_BUTTON_MESSAGE* button = fFindButtonMessage(message.msg)) {
    fHandleButton(input, window, message, *button);
    return;
  }
  switch (fReachAfter(message)) {
    case MR_REACH::AWAY:
      input->fGoAway();
      return;
    case MR_REACH::BACK:
      input->fComeBack();
      return;
    case MR_REACH::UNCHANGED:
      break;
  }
  switch (message.msg) {
    case WM_KEYDOWN:
      input->fOnKeyDown(static_cast<int>(message.wParam));
      break;
    case WM_CANCELMODE:
      input->fLetGoOfButton(static_cast<int>(message.wParam));
      break;
    case WM_KEYUP:
      input->fOnKeyUp(static_cast<int>(message.wParam));
      break;
    case WM_MOUSEMOVE: {
      const MS_POINT2I at = fMessagePoint(window, message);
      input->fOnMouseMove(at.x, at.y);
      break;
    }
    default:
      break;
  }
}

}  // namespace

// A button change ends the frame's messages: the frame that sees a press or a
// release sees the pointer where it happened, and the moves after it come in
// the next frame. A press and its release thus fall in two frames.
void fPumpMessages(MC_INPUT* input, MC_WINDOW* window) {
  fGetMessageQueue().fStartPump();
  MS_MESSAGE message;
  while (fPeekMessage(message)) {
    fTranslateMessage(message);
    if (input != nullptr) {
      fHandleInputMessage(input, window, message);
    }
    fDispatchMessage(message);
    if (fFindButtonMessage(message.msg) != nullptr) {
      break;
    }
  }
}

}  // namespace MRV
