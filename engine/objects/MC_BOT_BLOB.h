#pragma once

#include "engine/core/MS_TRANSFORM3.h"
#include "engine/objects/MC_BOT_BASE.h"

namespace MRV {

// Makes a transform pop up: its scale grows linearly from a start value to an
// end value, then wobbles about the end value with a damped sine; with
// `repeat` it starts again after a pause and never finishes. The result
// window's stars appear with it. The scale's z is always written as 0.
class MC_BOT_BLOB : public MC_BOT_BASE {
 public:
  MC_BOT_BLOB(MS_TRANSFORM3* target, float duration, float amplitude, float frequency, float damping,
              float startScale, float endScale, float pause, bool repeat);

 protected:
  int fUpdate() override;
  void fFinish() override;
  bool fCanFinish() const override { return !mRepeat; }

 private:
  void fSetScale(float s) { mTarget->fSetScale(s, s, 0.0f); }

  float mDuration;
  float mFrequency;
  float mAmplitude;
  float mDamping;
  float mStartScale;
  float mEndScale;
  float mPause;
  bool mRepeat;
  bool mGrown = false;
  MS_TRANSFORM3* mTarget;
  float mElapsed = 0.0f;
  float mWaitLeft;
};

MC_BOT_BLOB* fNewBotBlob(MS_TRANSFORM3* target, float duration, float amplitude, float frequency,
                         float damping, float startScale, float endScale, float pause, bool repeat);

}  // namespace MRV
