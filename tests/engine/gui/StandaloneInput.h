#pragma once

#include <string>
#include <vector>

#include "tests/engine/gui/GuiTestSupport.h"

namespace gui2test {

// Frame inputs for the stand-alone controls, which read the input state
// themselves: each is one frame's worth, fed before the control's fUpdate.
enum Input {
  MOVE_IN,
  MOVE_OUT,
  LEFT_DOWN,
  LEFT_UP,
  RIGHT_DOWN,
  RIGHT_UP,
  BOTH_DOWN,
  IN_AND_LEFT_DOWN,
  NOTHING
};

// Feeds one input; MOVE_IN goes to (inX, inY) on the control, MOVE_OUT to
// (outX, outY) off it.
inline void fFeed(guitest::InputDriver& driver, Input input, int inX, int inY, int outX, int outY) {
  switch (input) {
    case MOVE_IN:
      driver.fMoveTo(inX, inY);
      break;
    case MOVE_OUT:
      driver.fMoveTo(outX, outY);
      break;
    case LEFT_DOWN:
      driver.fPress(1);
      break;
    case LEFT_UP:
      driver.fRelease(1);
      break;
    case RIGHT_DOWN:
      driver.fPress(2);
      break;
    case RIGHT_UP:
      driver.fRelease(2);
      break;
    case BOTH_DOWN:
      driver.fPress(1);
      driver.input.fOnKeyDown(2);
      break;
    case IN_AND_LEFT_DOWN:
      driver.fMoveTo(inX, inY);
      driver.input.fOnKeyDown(1);
      break;
    case NOTHING:
      driver.input.fEndFrame();
      break;
  }
}

// One frame of a scenario: the input fed, then what fUpdate returns, the
// control's state after it and the strip cell its sprite shows.
struct StandaloneFrame {
  Input input;
  int result;
  int state;
  int cell;
};

// A named run of frames and the delegates it fires, in order.
struct StandaloneScenario {
  const char* what;
  std::vector<StandaloneFrame> frames;
  std::vector<std::string> fired;
};

}  // namespace gui2test
