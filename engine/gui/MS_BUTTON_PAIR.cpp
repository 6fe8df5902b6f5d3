/*
 * Tracks which mouse buttons a control took a press from. fTakePresses sets the flags and fires
 * the press delegate, and each later fTakeRelease call clears one flag and picks the click
 * delegate.
 */
#include "engine/gui/MS_BUTTON_PAIR.h"

#include "engine/core/MS_DELEGATE.h"
#include "engine/gui/MR_GUI_INPUT.h"

namespace MRV {

namespace {
constexpr int LEFT_BUTTON = 1;
constexpr int RIGHT_BUTTON = 2;
}  // namespace

bool MS_BUTTON_PAIR::fTakePresses(const MS_DELEGATE* press) {
  bool any = false;
  if (fGuiInputKeyPressed(LEFT_BUTTON)) {
    left = any = true;
    fInvokeDelegate(press);
  }
  if (fGuiInputKeyPressed(RIGHT_BUTTON)) {
    right = any = true;
    fInvokeDelegate(press);
  }
  return any;
}

bool MS_BUTTON_PAIR::fTakeRelease(MS_DELEGATE* click, MS_DELEGATE* rightClick, MS_DELEGATE*& delegate) {
  if (left && fGuiInputKeyReleased(LEFT_BUTTON)) {
    left = false;
    // With both buttons held, the first release gives no click; the release of the other button
    // gives its own.
    delegate = right ? nullptr : click;
    return true;
  }
  if (right && fGuiInputKeyReleased(RIGHT_BUTTON)) {
    right = false;
    delegate = left ? nullptr : rightClick;
    return true;
  }
  return false;
}

}  // namespace MRV
