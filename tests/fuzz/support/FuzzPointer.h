#pragma once

#include <functional>

#include "tests/engine/gui/GuiTestSupport.h"

// Drives a GUI under fuzz the way the frame loop does: the pointer visits a
// grid of points over the logical screen, pressing and releasing the left
// button at each and typing a key, and after every step the owner's update,
// move, press and release passes run. Owns the input state, so it must be
// made before the controls (they read the state they find when made).
class FuzzPointer {
 public:
  struct sPasses {
    std::function<void()> update;
    std::function<void()> move;
    std::function<void()> press;
    std::function<void()> release;
  };

  // Each pass runs at least once, however few points the grid has.
  void fSweep(const sPasses& passes);

 private:
  guitest::InputDriver mInput;
};
