/*
 * Scales a transform towards a target scale. Capture takes the change from the current scale. Each
 * update adds direction times speed times step until the duration runs out. Finish sets the exact
 * target scale.
 */
#include "engine/objects/MC_BOT_SCALE.h"

namespace MRV {

MC_BOT_SCALE::MC_BOT_SCALE(MS_TRANSFORM3* target, float duration, float speed, float sx, float sy, float sz,
                           float delay)
    : MC_BOT_BASE("bot_scale"),
      mTarget(target),
      mDuration(duration),
      mSpeed(speed),
      mTargetScale(sx, sy, sz) {
  mDelay = delay;
  fCaptureUnlessDelayed();
}

void MC_BOT_SCALE::fCapture() {
  mDirection = mTargetScale - mTarget->scale;
  // With both duration and speed at 0, the direction stays the whole change. A change of (2, 0, 0)
  // then gains 2 * step per update and totals 2 after one second.
  if (mDuration == 0.0f && mSpeed == 0.0f) {
    // One second at the whole change per second.
    mDuration = 1.0f;
    mSpeed = 1.0f;
  } else if (mDuration == 0.0f || mSpeed == 0.0f) {
    // With only one of them given, the other is settled from the change's length. The direction is
    // then normalized, so speed is in scale units per second.
    fSettleDuration(mDirection.fGetLength(), mDuration, mSpeed);
    mDirection.fNormalize();
  }
}

int MC_BOT_SCALE::fUpdate() {
  if (fCountDelay()) return 0;
  // This is checked before stepping, so the last step can overshoot by up to one step; finish then
  // puts the exact scale back.
  if (mDuration <= 0.0f) return fEnd();
  const float step = fStep();
  mTarget->scale += mDirection * (mSpeed * step);
  mDuration -= step;
  return 0;
}

void MC_BOT_SCALE::fFinish() {
  mDuration = 0.0f;
  mTarget->fSetScale(mTargetScale.x, mTargetScale.y, mTargetScale.z);
  fComplete();
}

MC_BOT_SCALE* fNewBotScale(MS_TRANSFORM3* target, float duration, float speed, float sx, float sy, float sz,
                           float delay) {
  return new MC_BOT_SCALE(target, duration, speed, sx, sy, sz, delay);
}

}  // namespace MRV
