#pragma once

#include <vector>

#include "engine/core/MS_POINT2I.h"

namespace MRV {

class MC_WINDOW;

// One touch point of platforms with touch screens; the desktop never adds any.
struct MS_TOUCH {
  int id = -1;
  MS_POINT2I position;
};

// The keyboard and mouse state the game and the GUI controls poll (mcINPUT),
// owned by the application service. One state byte per virtual key (mouse
// buttons are keys 1, 2 and 4): 0 up, 1 went down this frame, 2..125 held
// (counting frames, wrapping to 2), 255 went up this frame. Also the text of the
// last key press, the pointer position in logical-screen pixels, and whether
// the window is out of the player's reach (the focus elsewhere, or hidden).
//
// Presses held on the game's controls end in one way: when the input holds
// no mouse button any more, because the last one went up or because the input
// let go of everything, the let-go handler (DLG_LET_GO) runs once, and the
// game ends there every press still held anywhere (its release went to
// another window of the game or to another program).
class MC_INPUT {
 public:
  static constexpr int KEY_COUNT = 256;
  static constexpr int TEXT_CAPACITY = 6;
  static constexpr unsigned char KEY_UP = 0;
  static constexpr unsigned char KEY_PRESSED = 1;
  static constexpr unsigned char KEY_RELEASED = 255;
  static constexpr int KEY_CAPS = 20;  // moves with Shift, so key text comes out in capitals

  MC_INPUT();
  ~MC_INPUT();
  MC_INPUT(const MC_INPUT&) = delete;
  MC_INPUT& operator=(const MC_INPUT&) = delete;

  int fOnKeyDown(int key);
  int fOnKeyUp(int key);
  int fOnMouseMove(int x, int y);
  // Ages the states at the end of an executed update step.
  void fEndFrame();
  // The releases of whatever is held now go elsewhere, so every held key and
  // button reads as up from here on, with no release edge and no release
  // handler (nothing was let go here); the let-go handler runs when something
  // was held. The next press is a fresh one. A release already seen this
  // frame stays.
  void fLetGoOfHeldKeys();
  // The release of that mouse button went elsewhere: the button reads as up
  // from here on, with no release edge and no release handler; the let-go
  // handler runs when no mouse button is held any more.
  void fLetGoOfButton(int key);
  // The window went out of the player's reach: the focus went to another
  // window, or the window was hidden or minimised. Held keys are let go of,
  // then the deactivation handler runs. One going-away often comes as several
  // messages (the focus pair, a hide with its focus loss): only the first acts.
  void fGoAway();
  // The player is at the window again: it got the focus back, came back into
  // sight with the focus it kept, or a key or button went down in it (a window
  // shown again without the focus). The activation handler runs once per return.
  void fComeBack();
  bool fIsAway() const { return mAway; }

  unsigned char fGetKeyState(int key) const;
  bool fIsKeyPressed(int key) const;
  bool fIsKeyReleased(int key) const;
  static bool fIsControlKey(int key);
  // A mouse button (left, right or middle) is down.
  bool fHoldsAMouseButton() const;

  int fGetMousePosition(float& x, float& y, int pointer) const;
  const MS_POINT2I& fGetPointer() const { return mPointer; }
  const MS_POINT2I& fGetPreviousPointer() const { return mPreviousPointer; }
  int fGetLastKey() const { return mLastKey; }
  const wchar_t* fGetText() const { return mText; }

  MS_TOUCH* fFindTouch(int id) const;
  static bool fIsTouchActive(const MS_TOUCH* touch);

 private:
  static bool fIsHeld(unsigned char state) { return state != KEY_UP && state != KEY_RELEASED; }

  unsigned char mKeys[KEY_COUNT] = {};
  bool mAway = false;
  wchar_t mText[TEXT_CAPACITY] = {};
  int mLastKey = 0;
  MS_POINT2I mPointer;
  MS_POINT2I mPreviousPointer;
  unsigned mTouchFlags = 0;
  int mTouchCount = -1;
  std::vector<MS_TOUCH*> mTouches;
};

extern MC_INPUT* mcINPUT;
// The current input state, which the GUI controls' edge queries go through.
extern MC_INPUT* gCurrentInput;
// Address of the current input state's pointer position.
extern const MS_POINT2I* gMousePosition;

// Drains the window's message queue up to and including the first button
// change: keys, buttons and pointer moves change the input state (and reach the
// game's handlers), each at the position its message carries; losing the focus
// or going out of sight is the window going away, getting the focus back (or
// coming back into sight with it) its return; every message then goes on to
// the window procedure.
void fPumpMessages(MC_INPUT* input, MC_WINDOW* window);

}  // namespace MRV
