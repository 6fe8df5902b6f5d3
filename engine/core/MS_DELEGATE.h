#pragma once

#include <string>

namespace MRV {

// The function a delegate calls: (target, argument) -> result. Member functions
// are bound through static forwarders that take the object as their target.
using MT_DELEGATE_FN = int (*)(void* target, void* argument);

// The engine's one callback record: a plain function bound to an optional object
// and an optional name. Made on the heap by fNewDelegate and owned by whoever
// stores the pointer; nothing counts references, the owner deletes it.
struct MS_DELEGATE {
  void* object = nullptr;
  std::string name;
  MT_DELEGATE_FN function = nullptr;

  MS_DELEGATE(MT_DELEGATE_FN fn, const char* label, void* obj);
};

// Creates a delegate; a null label leaves the name empty.
MS_DELEGATE* fNewDelegate(MT_DELEGATE_FN fn, const char* label = nullptr, void* obj = nullptr);

// Calls the delegate: RC_NO_DELEGATE for a null pointer, RC_NOTHING without a
// function, else the function's result. A non-null argument replaces the object
// as the target, so integer arguments such as key codes reach the handler in
// both parameters; a zero key code counts as no argument.
int fInvokeDelegate(const MS_DELEGATE* delegate, void* argument = nullptr);

}  // namespace MRV
