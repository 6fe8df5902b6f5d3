#include "engine/objects/MC_BOT_MOVE.h"

#include "engine/core/MR_CURVES.h"

namespace MRV {

MC_BOT_MOVE::MC_BOT_MOVE(MS_TRANSFORM3* target, float duration, float speed, float x, float y, float z,
                         float delay)
    : MC_BOT_BASE("bot_move"), mTarget(target), mEnd(x, y, z), mDuration(duration), mSpeed(speed) {
  mDelay = delay;
  fCaptureUnlessDelayed();
}

void MC_BOT_MOVE::fCapture() {
  if (mTarget == nullptr) return;
  mStart = mTarget->position;
  float speed = mSpeed;
  fSettleDuration((mEnd - mStart).fGetLength(), mDuration, speed);
  mInverseDuration = mDuration > 0.0f ? 1.0f / mDuration : 0.0f;
}

int MC_BOT_MOVE::fUpdate() {
  if (fCountDelay()) return 0;
  // A move of no length at a speed takes no time: it ends on its end point
  // at once instead of dividing by zero.
  if (mElapsed > mDuration || mDuration <= 0.0f) return fEnd();
  mTarget->position = fLerpVector3(mStart, mEnd, mElapsed * mInverseDuration);
  mElapsed += fStep();
  return 0;
}

void MC_BOT_MOVE::fFinish() {
  mElapsed = mDuration + 1.0f;
  if (mTarget != nullptr) {
    mTarget->position = mEnd;
    mTarget = nullptr;
  }
  fComplete();
}

MC_BOT_MOVE* fNewBotMove(MS_TRANSFORM3* target, float duration, float speed, float x, float y, float z,
                         float delay) {
  return new MC_BOT_MOVE(target, duration, speed, x, y, z, delay);
}

}  // namespace MRV
