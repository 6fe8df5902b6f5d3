#pragma once

#include "engine/core/MS_DELEGATE.h"
#include "engine/objects/MC_BOT_BASE.h"

namespace MRV {

// A timer that assigns a whole value of any copyable type when its time is
// up (for a transform the parent pointer is copied too), then invokes its
// completion delegate and finishes. Paged grids set the shown page and put
// their transform back with it; windows place their root transform with it.
// Ignores message 45.
template <typename T>
class MT_BOT_SLEEP : public MC_BOT_BASE {
 public:
  // `onDone`, when given, is copied; the caller keeps its own record.
  MT_BOT_SLEEP(T* target, const MS_DELEGATE* onDone, float time, T value)
      : MC_BOT_BASE("bot_sleep_template"), mTarget(target), mValue(value), mTime(time) {
    fMessage(MSG_SET_DELEGATE, 0, 0, 0, const_cast<MS_DELEGATE*>(onDone));
  }

 protected:
  int fUpdate() override {
    mTime -= fStep();
    return mTime <= 0.0f ? fEnd() : 0;
  }
  void fFinish() override {
    if (mTarget != nullptr) *mTarget = mValue;
    fComplete();
  }
  bool fCanFinish() const override { return false; }

 private:
  T* mTarget;
  T mValue;
  float mTime;
};

template <typename T>
MC_BASE* fNewBotSleepT(T* target, const MS_DELEGATE* onDone, float time, T value) {
  return new MT_BOT_SLEEP<T>(target, onDone, time, value);
}

}  // namespace MRV
