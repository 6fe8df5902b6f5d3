#include "tests/fuzz/support/FuzzPointer.h"

namespace {

// Points 128 pixels apart from (32, 24): a handful per control of our size.
constexpr int kStepX = 128;
constexpr int kStepY = 128;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// A letter and Backspace: typed text is read and edited where a text box has focus.
constexpr int kKeyA = 65;
constexpr int kBackspace = 8;

}  // namespace

void FuzzPointer::fSweep(const sPasses& passes) {
  for (int y = 24; y < kHeight; y += kStepY) {
    for (int x = 32; x < kWidth; x += kStepX) {
      mInput.fMoveTo(x, y);
      passes.move();
      mInput.fPress();
      passes.press();
      passes.update();
      mInput.fRelease();
      passes.release();
      mInput.fPress((x / kStepX) % 2 ? kKeyA : kBackspace);
      passes.update();
      mInput.fRelease((x / kStepX) % 2 ? kKeyA : kBackspace);
      passes.update();
    }
  }
}
