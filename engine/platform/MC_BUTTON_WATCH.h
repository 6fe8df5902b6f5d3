#pragma once

#include <cstdint>

namespace MRV {

// What the message queue knows of one mouse button beyond SDL's reports of
// it. SDL keeps its own idea of which buttons are down: a release it never
// hears (the window went off the screen while the button was held) leaves
// the button down for it, so it drops the next press of that button as no
// change and reports only its release. The queue compares SDL's idea with the
// pointer device at its looks, once a pump; this is one button's side of
// that comparison: its state, and how a look and SDL's reports change it,
// each in one table. Owned by the message queue, one per button it hears.
class MC_BUTTON_WATCH {
 public:
  enum eState : std::uint8_t {
    AGREED,             // SDL's reports of the button are the whole story
    SUSPECTED,          // SDL holds it, the device showed it up at the last look:
                        // a release on its way to SDL, or one it missed
    MISSED,             // SDL holds it, and no report of it came by the look after
                        // the device let go of it: SDL missed its release
    PRESSED_ELSEWHERE,  // missed, and pressed again off the window: not the game's press
    HANDED_ON,          // missed, then pressed over the window: the queue handed that
                        // press on, and SDL's next report of the button is its release
  };
  static constexpr int STATES = HANDED_ON + 1;

  // What the device shows of the button at a look.
  enum eDevice : std::uint8_t { UP, DOWN_OVER_THE_WINDOW, DOWN_ELSEWHERE };
  static constexpr int DEVICE_STATES = DOWN_ELSEWHERE + 1;

  // What a look changes: the next state, and what the game is told of the
  // button: that the press it holds is let go of (its release went
  // elsewhere), then the press the device shows over the window.
  struct sStep {
    eState next;
    bool letGo;
    bool press;
  };
  // The change a look makes while SDL holds the button, by state and by
  // what the device shows. A button SDL does not hold is AGREED after any
  // look: nothing it holds can have missed its release.
  static constexpr sStep kLook[STATES][DEVICE_STATES] = {
      /* AGREED */ {{SUSPECTED, false, false}, {AGREED, false, false}, {AGREED, false, false}},
      /* SUSPECTED */
      {{MISSED, true, false}, {HANDED_ON, true, true}, {PRESSED_ELSEWHERE, true, false}},
      /* MISSED */ {{MISSED, false, false}, {HANDED_ON, false, true}, {PRESSED_ELSEWHERE, false, false}},
      /* PRESSED_ELSEWHERE */
      {{MISSED, false, false}, {PRESSED_ELSEWHERE, false, false}, {PRESSED_ELSEWHERE, false, false}},
      /* HANDED_ON */ {{SUSPECTED, false, false}, {HANDED_ON, false, false}, {HANDED_ON, false, false}},
  };

  // A look at the device, made after SDL took in its events.
  sStep fLook(bool heldBySdl, eDevice device);
  // SDL reported a change of the button (any report puts its idea right
  // again, so the state is AGREED after it). Returns whether a release is
  // the whole click it stands for: SDL dropped the press of a button whose
  // release it had missed, so press and release both came between two looks.
  // Not when the window went away before the release in the same events:
  // the press may have come before the going-away, and was cut by it.
  bool fReport(bool pressed, bool goneBefore);

  eState fGetState() const { return mState; }
  // A missed release is in question: every pump's look asks the device.
  bool fInQuestion() const { return mState == SUSPECTED || mState == MISSED || mState == PRESSED_ELSEWHERE; }
  // A missed release is outstanding: SDL has not reported the button since.
  bool fOutstanding() const { return mState == MISSED || mState == PRESSED_ELSEWHERE || mState == HANDED_ON; }
  void fReset() { mState = AGREED; }

 private:
  eState mState = AGREED;
};

}  // namespace MRV
