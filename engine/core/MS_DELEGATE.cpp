/*
 * Builds delegates on the heap and calls them, choosing the target that is passed to the function.
 */
#include "engine/core/MS_DELEGATE.h"

#include "engine/core/MR_RESULTS.h"

namespace MRV {

MS_DELEGATE::MS_DELEGATE(MT_DELEGATE_FN fn, const char* label, void* obj) : function(fn) {
  if (label != nullptr) {
    name = label;
  }
  object = obj;
}

MS_DELEGATE* fNewDelegate(MT_DELEGATE_FN fn, const char* label, void* obj) {
  return new MS_DELEGATE(fn, label, obj);
}

int fInvokeDelegate(const MS_DELEGATE* delegate, void* argument) {
  if (delegate == nullptr) {
    return RC_NO_DELEGATE;
  }
  if (delegate->function == nullptr) {
    return RC_NOTHING;
  }
  // A null argument falls back to the bound object; in both cases the argument itself is passed
  // unchanged as the second parameter.
  void* target = argument != nullptr ? argument : delegate->object;
  return delegate->function(target, argument);
}

}  // namespace MRV
