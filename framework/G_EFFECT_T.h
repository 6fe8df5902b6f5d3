#pragma once

#include <deque>

#include "engine/objects/G_EFFECT_BASE.h"

namespace MRV_GF {

// An effect played on targets of type T (a pointer: the cell a hint flies to,
// a flying bonus). Each step may carry a handler that is called with its user
// data and the step's target when the step's animators have all finished.
// Targets are not owned.
template <typename T>
class G_EFFECT_T : public G_EFFECT_BASE {
 public:
  using CALLBACK = void (*)(void* user, T target);

  struct HANDLER {
    void* user = nullptr;
    CALLBACK callback = nullptr;
  };

  G_EFFECT_T() = default;

  // A step that ends silently.
  void fAddStep() override { fAddStepWithHandler(nullptr, nullptr, T{}); }

  void fAddStepWithHandler(void* user, CALLBACK callback, T target) {
    G_EFFECT_BASE::fAddStep();
    mHandlers.push_back(HANDLER{user, callback});
    mTargets.push_back(target);
  }

  // Advances the front step once. When it has no animators left, the step is
  // removed and its handler called; true once the last step has gone (the
  // owner then deletes the effect). The step is removed before its handler
  // runs, so a handler may add steps, update or delete the effect.
  bool fUpdate() override {
    if (mSteps.empty()) return false;
    UPDATE_GUARD guard(this);
    mSteps.front().fUpdate();
    if (guard.gone) return true;
    if (mSteps.front().fCount() != 0) return false;
    const HANDLER handler = mHandlers.front();
    const T target = mTargets.front();
    fPopFrontStep();
    mHandlers.pop_front();
    mTargets.pop_front();
    if (handler.callback != nullptr) handler.callback(handler.user, target);
    if (guard.gone) return true;
    return mSteps.empty();
  }

 private:
  std::deque<HANDLER> mHandlers;
  std::deque<T> mTargets;
};

}  // namespace MRV_GF
