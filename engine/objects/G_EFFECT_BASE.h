#pragma once

#include <deque>

#include "engine/objects/MC_BASE.h"
#include "engine/objects/MC_BASE_LIST.h"

namespace MRV_GF {

// A scripted sequence of steps played one after another: a step is a group
// of animators that run together, and the next step starts only once every
// animator of the current one has finished. Built by the puzzle scene, then
// handed to an effect list (G_EFFECT_LIST), which owns and deletes it.
//
// The effect may be deleted while it updates (a completion delegate or a step
// handler that empties the owning list); the update then returns without
// touching the effect again.
class G_EFFECT_BASE {
 public:
  G_EFFECT_BASE() = default;
  // Deletes the animators still in the steps.
  virtual ~G_EFFECT_BASE() {
    for (UPDATE_GUARD* guard = mGuard; guard != nullptr; guard = guard->outer) guard->gone = true;
    for (MRV::MC_BASE_LIST& step : mSteps) step.fDeleteAll();
  }

  G_EFFECT_BASE(const G_EFFECT_BASE&) = delete;
  G_EFFECT_BASE& operator=(const G_EFFECT_BASE&) = delete;

  // One update of the front step's animators: true when that step has no
  // animators left (the step itself stays), false when there is no step.
  virtual bool fUpdate() {
    if (mSteps.empty()) return false;
    UPDATE_GUARD guard(this);
    mSteps.front().fUpdate();
    if (guard.gone) return true;
    return mSteps.front().fCount() == 0;
  }

  // Appends an empty step; animators then go into it through fAddBot.
  virtual void fAddStep() { mSteps.emplace_back(); }

  // Puts an animator into the last step (starting a first step when there is
  // none); the step owns it from then on. Null is ignored.
  void fAddBot(MRV::MC_BASE* bot) {
    if (bot == nullptr) return;
    if (mSteps.empty()) fAddStep();
    mSteps.back().fAdd(bot);
  }

  int fGetStepCount() const { return static_cast<int>(mSteps.size()); }
  // Animators still running in the front step; 0 without steps.
  int fGetFrontBotCount() { return mSteps.empty() ? 0 : mSteps.front().fCount(); }

 protected:
  // Lives on the stack of an update and learns from the destructor when the
  // effect was deleted underneath it. Guards of nested updates are chained.
  struct UPDATE_GUARD {
    explicit UPDATE_GUARD(G_EFFECT_BASE* effect) : effect(effect), outer(effect->mGuard) {
      effect->mGuard = this;
    }
    ~UPDATE_GUARD() {
      if (!gone) effect->mGuard = outer;
    }
    UPDATE_GUARD(const UPDATE_GUARD&) = delete;
    UPDATE_GUARD& operator=(const UPDATE_GUARD&) = delete;

    G_EFFECT_BASE* effect;
    UPDATE_GUARD* outer;
    bool gone = false;
  };

  void fPopFrontStep() {
    mSteps.front().fDeleteAll();
    mSteps.pop_front();
  }

  std::deque<MRV::MC_BASE_LIST> mSteps;

 private:
  UPDATE_GUARD* mGuard = nullptr;
};

}  // namespace MRV_GF
