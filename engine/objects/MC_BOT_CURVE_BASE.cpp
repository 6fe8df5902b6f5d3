/*
 * Runs the stepping shared by the Bezier movers. Capture takes the start from the target, works
 * out the chord, lets the subclass add its points and settles the duration from the chord length.
 * Each update then advances the parameter by step over duration and adds the change in the curve
 * point to the target, keeping the parameter and the time left.
 */
#include "engine/objects/MC_BOT_CURVE_BASE.h"

namespace MRV {

MC_BOT_CURVE_BASE::MC_BOT_CURVE_BASE(const char* name, MS_TRANSFORM3* target, const MS_VECTOR3& end,
                                     float duration, float speed, float delay, bool landsExactly)
    : MC_BOT_BASE(name),
      mTarget(target),
      mEnd(end),
      mDuration(duration),
      mSpeed(speed),
      mLandsExactly(landsExactly) {
  mDelay = delay;
}

void MC_BOT_CURVE_BASE::fCapture() {
  mStart = mTarget->position;
  mChord = mEnd - mStart;
  fOnCapture();
  fSettleDuration(mChord.fGetLength(), mDuration, mSpeed);
  mRemaining = mDuration;
}

int MC_BOT_CURVE_BASE::fUpdate() {
  if (fCountDelay()) return 0;
  if (mRemaining <= 0.0f) return fEnd();
  if (mLandsExactly) {
    // The last partial step is replaced by the exact landing.
    mRemaining -= fStep();
    if (mRemaining <= 0.0f) return fEnd();
    fStepAlong();
    return 0;
  }
  fStepAlong();
  mRemaining -= fStep();
  return 0;
}

void MC_BOT_CURVE_BASE::fStepAlong() {
  // mRemaining > 0 here, so the duration is positive.
  const float u = fStep() / mDuration;
  // Adding the change, rather than setting the point, keeps other movers' effects. E.g. a straight
  // curve from (0,0) to (10,0) with duration 1 and step 0.25 adds (2.5,0) per update.
  mLastStep = fPoint(mT + u) - fPoint(mT);
  mTarget->position += mLastStep;
  mT += u;
}

void MC_BOT_CURVE_BASE::fFinish() {
  mRemaining = 0.0f;
  if (mLandsExactly) mTarget->position = mEnd;
  fComplete();
}

}  // namespace MRV
