#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Test helper: fills the engine's handler slots (update, draw, init, activate,
// deactivate, key down/up, mouse move, start, exit, close, let go) with delegates that
// record every call, in order, with the argument they received. Only one exists
// at a time; its destructor frees the delegates and empties the slots.
class DelegateRecorder {
 public:
  struct Call {
    std::string slot;
    intptr_t argument;  // the key code for the key slots, else 0
    intptr_t target;    // what the handler received as its first parameter
  };

  DelegateRecorder();
  ~DelegateRecorder();
  DelegateRecorder(const DelegateRecorder&) = delete;
  DelegateRecorder& operator=(const DelegateRecorder&) = delete;

  int fCount(const std::string& slot) const;
  std::vector<std::string> fSlots() const;  // the slot of every call, in order

  std::vector<Call> calls;
  // Runs after each call is recorded (a close handler that stops the loop, say).
  std::function<void(const std::string& slot)> onCall;
  // What the init handler answers.
  int initResult = 1;
};
