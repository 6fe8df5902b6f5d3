/*
 * Moves back and forth by owning one MC_BOT_MOVE at a time and forwarding each update to it as a
 * message. When a leg reports RC_FINISHED, a new leg is built with the same duration, speed and
 * delay, so every leg waits that delay first. Once finished, the loop reports RC_FINISHED on each
 * update.
 */
#include "engine/objects/MC_BOT_MOVE_LOOP.h"

#include "engine/core/MR_GEOMETRY.h"
#include "engine/core/MR_RESULTS.h"

namespace MRV {

MC_BOT_MOVE_LOOP::MC_BOT_MOVE_LOOP(MS_TRANSFORM3* target, float duration, float speed, float ax, float ay,
                                   float az, float bx, float by, float bz, float delay)
    : MC_BOT_BASE("bot_move_loop"),
      mTarget(target),
      mLeg(new MC_BOT_MOVE(target, duration, speed, bx, by, bz, delay)),
      mA(ax, ay, az),
      mB(bx, by, bz),
      mDuration(duration),
      mSpeed(speed),
      mLegDelay(delay) {}

int MC_BOT_MOVE_LOOP::fUpdate() {
  if (!mLeg) return RC_FINISHED;
  if (mLeg->fMessage(MSG_UPDATE, 0, 0, 0, nullptr) != RC_FINISHED) return 0;
  // The leg has put the target exactly on its end point.
  const MS_VECTOR3 next = mTarget->position == mA ? mB : mA;
  mLeg.reset(new MC_BOT_MOVE(mTarget, mDuration, mSpeed, next.x, next.y, next.z, mLegDelay));
  return 0;
}

void MC_BOT_MOVE_LOOP::fFinish() {
  mLeg.reset();
  fComplete();
}

MC_BOT_MOVE_LOOP* fNewBotMoveLoop(MS_TRANSFORM3* target, float duration, float speed, float ax, float ay,
                                  float az, float bx, float by, float bz, float delay) {
  return new MC_BOT_MOVE_LOOP(target, duration, speed, ax, ay, az, bx, by, bz, delay);
}

MC_BOT_MOVE_LOOP* fNewBotMoveLoopAlong(MS_TRANSFORM3* target, float duration, float speed, float distance,
                                       float delay) {
  if (target == nullptr) return nullptr;
  float ux = 0.0f;
  float uy = -1.0f;
  // The direction is (0, -1) turned by rotation z; both ends use z 0.
  fRotatePoint(0.0f, 0.0f, &ux, &uy, target->rotation.z);
  const float ax = target->position.x;
  const float ay = target->position.y;
  return new MC_BOT_MOVE_LOOP(target, duration, speed, ax, ay, 0.0f, ax + ux * distance, ay + uy * distance,
                              0.0f, delay);
}

}  // namespace MRV
