/*
 * Adds the settled rate to the float once per update after the delay, until the settled duration
 * is used up, then finishes.
 */
#include "engine/objects/MC_BOT_CHANGE_FLOAT.h"

namespace MRV {

MC_BOT_CHANGE_FLOAT::MC_BOT_CHANGE_FLOAT(float* target, float amount, float duration, float rate, float delay)
    : MC_BOT_BASE("bot_blink_change_float"), mTarget(target), mRate(rate), mAmount(amount) {
  mDelay = delay;
  // With amount 10 and neither duration nor rate given, the duration becomes 1 and the rate 10 per
  // second.
  fSettleDuration(amount, duration, mRate);
  mRemaining = duration;
}

int MC_BOT_CHANGE_FLOAT::fUpdate() {
  if (fCountDelay()) return 0;
  // The check comes before the step, so the last step can run past the duration by up to one
  // frame.
  if (mRemaining <= 0.0f) return fEnd();
  *mTarget += mRate * fStep();
  mRemaining -= fStep();
  return 0;
}

void MC_BOT_CHANGE_FLOAT::fFinish() {
  mRemaining = 0.0f;
  fComplete();
}

MC_BOT_CHANGE_FLOAT* fNewBotChangeFloat(float* target, float amount, float duration, float rate,
                                        float delay) {
  return new MC_BOT_CHANGE_FLOAT(target, amount, duration, rate, delay);
}

}  // namespace MRV
