#pragma once

namespace MRV {

struct MS_DELEGATE;

// Which mouse buttons (left, right) a stand-alone control took a press from
// and still waits to see released. Shared by the stand-alone button and toggle.
struct MS_BUTTON_PAIR {
  bool left = false;
  bool right = false;

  void fClear() { left = right = false; }
  bool fAny() const { return left || right; }
  // Flags each button that went down this frame (left, then right) and
  // invokes the press delegate for each; true when any did.
  bool fTakePresses(const MS_DELEGATE* press);
  // The first flagged button (left before right) that went up this frame
  // loses its flag; `delegate` becomes its click delegate, or null while the
  // other button is still flagged. False when no flagged button went up.
  bool fTakeRelease(MS_DELEGATE* click, MS_DELEGATE* rightClick, MS_DELEGATE*& delegate);
};

}  // namespace MRV
