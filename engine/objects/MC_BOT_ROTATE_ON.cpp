#include "engine/objects/MC_BOT_ROTATE_ON.h"

namespace MRV {

MC_BOT_ROTATE_ON::MC_BOT_ROTATE_ON(MS_TRANSFORM3* target, float duration, float speed, float dx, float dy,
                                   float dz, float delay)
    : MC_BOT_ROTATE_ON(target, duration, speed, MS_VECTOR3(dx, dy, dz), delay) {}

MC_BOT_ROTATE_ON::MC_BOT_ROTATE_ON(MS_TRANSFORM3* target, float duration, float speed,
                                   const MS_VECTOR3& direction, float delay)
    : MC_BOT_BASE("bot_rotate"), mTarget(target), mDirection(direction), mDuration(duration), mSpeed(speed) {
  mDelay = delay;
  // With both a duration and a speed the direction is a rate as given;
  // otherwise it becomes a unit vector turned at the settled speed.
  if (mDuration == 0.0f || mSpeed == 0.0f) {
    fSettleDuration(mDirection.fGetLength(), mDuration, mSpeed);
    mDirection.fNormalize();
  }
}

int MC_BOT_ROTATE_ON::fUpdate() {
  if (fCountDelay()) return 0;
  if (mDuration <= 0.0f) return fEnd();
  const float step = fStep();
  mTarget->rotation += mDirection * (step * mSpeed);
  mDuration -= step;
  return 0;
}

void MC_BOT_ROTATE_ON::fFinish() {
  mDuration = 0.0f;
  fComplete();
}

MC_BOT_ROTATE_ON* fNewBotRotateOn(MS_TRANSFORM3* target, float duration, float speed, float dx, float dy,
                                  float dz, float delay) {
  return new MC_BOT_ROTATE_ON(target, duration, speed, dx, dy, dz, delay);
}

}  // namespace MRV
