/*
 * Animates a transform's scale in runs. fUpdate waits out the pause, grows the scale until it
 * reaches the end value, then adds a damped sine about it until the elapsed time passes the
 * duration. After that it either ends or resets to the start scale and waits again.
 */
#include "engine/objects/MC_BOT_BLOB.h"

#include "engine/core/MR_CURVES.h"

namespace MRV {

MC_BOT_BLOB::MC_BOT_BLOB(MS_TRANSFORM3* target, float duration, float amplitude, float frequency,
                         float damping, float startScale, float endScale, float pause, bool repeat)
    : MC_BOT_BASE("bot_blob"),
      mDuration(duration),
      mFrequency(frequency),
      mAmplitude(amplitude),
      mDamping(damping),
      mStartScale(startScale),
      mEndScale(endScale),
      mPause(pause),
      mRepeat(repeat),
      mTarget(target),
      mWaitLeft(pause) {
  fSetScale(mStartScale);
}

int MC_BOT_BLOB::fUpdate() {
  if (mWaitLeft > 0.0f) {
    mWaitLeft -= fStep();
    return 0;
  }
  // A run of no duration (a content value of 0) has nothing to show: it is
  // over at once rather than dividing by zero.
  if (mElapsed <= mDuration && mDuration > 0.0f) {
    const float u = mElapsed / mDuration;
    float s;
    if (mGrown) {
      s = mEndScale + fDampedSine(u, mFrequency, mAmplitude, mDamping);
    } else {
      // With start 0, end 1 and frequency 2, the end is reached at u = 0.5 and the wobble fills
      // the rest of the run.
      s = mStartScale + (mEndScale - mStartScale) * u * mFrequency;
      if (s >= mEndScale) mGrown = true;
    }
    fSetScale(s);
    mElapsed += fStep();
    return 0;
  }
  // A repeating blob never ends; it rewinds and waits out the pause again.
  if (!mRepeat) return fEnd();
  mGrown = false;
  mElapsed = 0.0f;
  mWaitLeft = mPause;
  fSetScale(mStartScale);
  return 0;
}

void MC_BOT_BLOB::fFinish() {
  // The transform is left at the end scale before the delegate runs.
  mElapsed = mDuration;
  fSetScale(mEndScale);
  fComplete();
}

MC_BOT_BLOB* fNewBotBlob(MS_TRANSFORM3* target, float duration, float amplitude, float frequency,
                         float damping, float startScale, float endScale, float pause, bool repeat) {
  return new MC_BOT_BLOB(target, duration, amplitude, frequency, damping, startScale, endScale, pause,
                         repeat);
}

}  // namespace MRV
