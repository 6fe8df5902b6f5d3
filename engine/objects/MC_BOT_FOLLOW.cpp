/*
 * Each update moves the follower by gap × step × factor towards the leader, so it closes a fixed
 * share of the remaining gap and slows as it nears. A lifetime of 0 is endless, and a negative one
 * ends on the first update past the delay.
 */
#include "engine/objects/MC_BOT_FOLLOW.h"

namespace MRV {

MC_BOT_FOLLOW::MC_BOT_FOLLOW(MS_TRANSFORM3* follower, MS_TRANSFORM3* leader, float factor, float lifetime,
                             bool stopWhenClose, float delay)
    : MC_BOT_BASE("bot_follow"),
      mFollower(follower),
      mLeader(leader),
      mFactor(factor),
      mLifetime(lifetime),
      mEndless(lifetime == 0.0f),
      mStopWhenClose(stopWhenClose) {
  mDelay = delay;
}

int MC_BOT_FOLLOW::fUpdate() {
  if (fCountDelay()) return 0;
  if (mLifetime <= 0.0f && !mEndless) return fEnd();
  const float step = fStep();
  const MS_VECTOR3 gap = mLeader->position - mFollower->position;
  // E.g. with gap (10, 0), step 0.1 and factor 2, the follower moves by (2, 0).
  mLastStep = gap * (step * mFactor);
  mFollower->position += mLastStep;
  // The check uses the gap from before this step. Stopping clears endless, so the next update ends
  // the bot.
  if (mStopWhenClose && gap.fGetLength() < 1.0f) {
    mLifetime = 0.0f;
    mEndless = false;
  }
  mLifetime -= step;
  return 0;
}

void MC_BOT_FOLLOW::fFinish() {
  mLifetime = 0.0f;
  fComplete();
}

MC_BOT_FOLLOW* fNewBotFollow(MS_TRANSFORM3* follower, MS_TRANSFORM3* leader, float factor, float lifetime,
                             bool stopWhenClose, float delay) {
  return new MC_BOT_FOLLOW(follower, leader, factor, lifetime, stopWhenClose, delay);
}

}  // namespace MRV
