/*
 * Drives a float along a sine by adding its rate of change each step: cos(clock / timeScale) *
 * amplitude / timeScale * step. A negative clock holds the delay; once it crosses zero, the clock
 * jumps to the start phase.
 */
#include "engine/objects/MC_BOT_SWING.h"

#include <cmath>

namespace MRV {

MC_BOT_SWING::MC_BOT_SWING(float* target, float amplitude, float startPhase, float timeScale, float delay)
    : MC_BOT_BASE("bot_swing"),
      mTarget(target),
      mAmplitude(amplitude),
      mStartPhase(startPhase),
      mTimeScale(timeScale),
      mClock(-delay),
      // A time scale of 0 would swing infinitely fast: the swing stands still.
      mSpeedFactor(timeScale != 0.0f ? amplitude / timeScale : 0.0f) {}

int MC_BOT_SWING::fUpdate() {
  const float step = fStep();
  if (mClock < 0.0f) {
    mClock += step;
    if (mClock < 0.0f) return 0;
    // Any part of the step past zero is dropped; the clock restarts at the start phase.
    mClock = mStartPhase;
    // A one-off nudge of 0.85 * amplitude * startPhase / timeScale. For example, amplitude 10,
    // phase 1 and scale 2 give 4.25.
    if (mTimeScale != 0.0f) *mTarget += 0.85f * mAmplitude * mStartPhase / mTimeScale;
    return 0;
  }
  mClock += step;
  if (mTimeScale != 0.0f) *mTarget += std::cos(mClock / mTimeScale) * mSpeedFactor * step;
  return 0;
}

MC_BOT_SWING* fNewBotSwing(float* target, float amplitude, float startPhase, float timeScale, float delay) {
  return new MC_BOT_SWING(target, amplitude, startPhase, timeScale, delay);
}

}  // namespace MRV
