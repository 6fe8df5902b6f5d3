/*
 * Adds a fixed x-y offset to a transform in shares of step × offset / total, at constant velocity.
 * The time left is counted down before each step, and the step that would overrun ends the move.
 */
#include "engine/objects/MC_BOT_MOVE_ON.h"

namespace MRV {

MC_BOT_MOVE_ON::MC_BOT_MOVE_ON(MS_TRANSFORM3* target, float duration, float speed, float dx, float dy, float,
                               float extra2)
    : mTarget(target), mDelta(dx, dy, 0.0f), mSpeed(speed), mExtra(extra2) {
  fSettleDuration(mDelta.fGetLength(), duration, mSpeed);
  mRemaining = duration;
  mTotal = duration;
}

int MC_BOT_MOVE_ON::fUpdate() {
  // No time to spread the offset over (an empty offset at a speed): done.
  if (mTotal <= 0.0f) return fEnd();
  const float step = fStep();
  mRemaining -= step;
  if (mRemaining < 0.0f) return fEnd();
  // E.g. offset (10, 0), total 2, step 0.5: four updates add 2.5 each and the fifth ends.
  mTarget->position.x += step * mDelta.x / mTotal;
  mTarget->position.y += step * mDelta.y / mTotal;
  return 0;
}

MC_BOT_MOVE_ON* fNewBotMoveOn(MS_TRANSFORM3* target, float duration, float speed, float dx, float dy,
                              float extra1, float extra2) {
  return new MC_BOT_MOVE_ON(target, duration, speed, dx, dy, extra1, extra2);
}

}  // namespace MRV
