/*
 * Blends a transform from a snapshot of where it stands towards one of two stored states.
 * fSwitchTo and fToggle pick the destination, then fStart takes the snapshot, sets the blend time
 * and delay, and raises the layer to 1. Each update waits out the delay, advances the elapsed time
 * and lerps. At the end it lands exactly on the destination and drops the layer to 0.
 */
#include "engine/objects/MC_BOT_SWITCH.h"

#include "engine/objects/G_MATH.h"

namespace MRV {

MC_BOT_SWITCH::MC_BOT_SWITCH(MS_TRANSFORM3* target, float duration, MS_TRANSFORM3 first, MS_TRANSFORM3 second,
                             float delay)
    : MC_BOT_BASE("bot_switch"),
      mTarget(target),
      mFirst(first),
      mSecond(second),
      mDestination(&mFirst),
      mDuration(duration),
      mSwitchTime(duration),
      mSwitchDelay(delay),
      mDelayLeft(delay) {
  // The switch starts idle: nothing moves until a switch is asked for.
  mUpdateLayer = 0;
}

void MC_BOT_SWITCH::fSwitchTo(bool second) {
  mDestination = second ? &mSecond : &mFirst;
  fStart();
}

void MC_BOT_SWITCH::fToggle() {
  mDestination = mDestination == &mFirst ? &mSecond : &mFirst;
  fStart();
}

void MC_BOT_SWITCH::fStart() {
  mSnapshot = *mTarget;
  // A restart during a run lasts as long as the old run had gone. For example, 0.3 s into a 1 s
  // switch gives a 0.3 s blend back from the current spot.
  mSwitchTime = fIsRunning() ? mElapsed : mDuration;
  mUpdateLayer = 1;
  mElapsed = 0.0f;
  mDelayLeft = mSwitchDelay;
}

int MC_BOT_SWITCH::fUpdate() {
  if (!fIsRunning()) return 0;
  // The delay is spent before any blending. The snapshot is already fixed, so the target holds
  // still meanwhile.
  if (mDelayLeft > 0.0f) {
    mDelayLeft -= fStep();
    return 0;
  }
  mElapsed += fStep();
  if (mElapsed >= mSwitchTime) {
    mUpdateLayer = 0;
    // The final update lerps at exactly 1, so the target ends on the destination, not just short
    // of it.
    MRV_GF::fLerpTransform(*mTarget, mSnapshot, *mDestination, 1.0f);
  } else {
    MRV_GF::fLerpTransform(*mTarget, mSnapshot, *mDestination, mElapsed / mSwitchTime);
  }
  return 0;
}

MC_BOT_SWITCH* fNewBotSwitch(MS_TRANSFORM3* target, float duration, MS_TRANSFORM3 first, MS_TRANSFORM3 second,
                             float delay) {
  return new MC_BOT_SWITCH(target, duration, first, second, delay);
}

}  // namespace MRV
