#include "engine/objects/MC_BOT_SLEEP.h"

namespace MRV {

MC_BOT_SLEEP::MC_BOT_SLEEP(int* target, const MS_DELEGATE* onDone, float time, int value)
    : MC_BOT_BASE("bot_sleep"), mTarget(target), mValue(value), mTime(time) {
  fMessage(MSG_SET_DELEGATE, 0, 0, 0, const_cast<MS_DELEGATE*>(onDone));
}

int MC_BOT_SLEEP::fUpdate() {
  mTime -= fStep();
  return mTime <= 0.0f ? fEnd() : 0;
}

void MC_BOT_SLEEP::fFinish() {
  mTime = 0.0f;
  // Written before the delegate runs, so the delegate sees the new value.
  if (mTarget != nullptr) *mTarget = mValue;
  fComplete();
}

MC_BOT_SLEEP* fNewBotSleep(int* target, const MS_DELEGATE* onDone, float time, int value) {
  return new MC_BOT_SLEEP(target, onDone, time, value);
}

}  // namespace MRV
