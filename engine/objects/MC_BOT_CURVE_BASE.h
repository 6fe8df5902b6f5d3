#pragma once

#include "engine/core/MS_TRANSFORM3.h"
#include "engine/core/MS_VECTOR3.h"
#include "engine/objects/MC_BOT_BASE.h"

namespace MRV {

// What the three Bezier movers share: the curve starts where the target is
// when the move starts, and every update adds the change of the curve point
// over that update to the target's position, so the movers compose with
// anything else that moves the same target. The duration comes from the
// straight distance between start and end when only a speed is given.
class MC_BOT_CURVE_BASE : public MC_BOT_BASE {
 public:
  float fGetDuration() const { return mDuration; }
  const MS_VECTOR3& fGetLastStep() const { return mLastStep; }

 protected:
  // `landsExactly`: the finish puts the target on the end point (the
  // quadratic mover); otherwise the target ends where the steps took it.
  MC_BOT_CURVE_BASE(const char* name, MS_TRANSFORM3* target, const MS_VECTOR3& end, float duration,
                    float speed, float delay, bool landsExactly);

  // The curve point at parameter t (not clamped: the curves extrapolate).
  virtual MS_VECTOR3 fPoint(float t) const = 0;
  // Called at capture, after start and chord are known.
  virtual void fOnCapture() {}

  int fUpdate() override;
  void fCapture() override;
  void fFinish() override;

  MS_TRANSFORM3* mTarget;
  MS_VECTOR3 mEnd;
  MS_VECTOR3 mStart;
  MS_VECTOR3 mChord;
  MS_VECTOR3 mLastStep;
  float mDuration;
  float mSpeed;
  float mT = 0.0f;
  float mRemaining = 0.0f;

 private:
  void fStepAlong();
  bool mLandsExactly;
};

}  // namespace MRV
