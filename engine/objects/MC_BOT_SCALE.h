#pragma once

#include "engine/core/MS_TRANSFORM3.h"
#include "engine/core/MS_VECTOR3.h"
#include "engine/objects/MC_BOT_BASE.h"

namespace MRV {

// Scales a transform from the scale it has when the animator starts towards
// a target scale, and sets the target scale exactly at the end.
class MC_BOT_SCALE : public MC_BOT_BASE {
 public:
  MC_BOT_SCALE(MS_TRANSFORM3* target, float duration, float speed, float sx, float sy, float sz, float delay);

  float fGetDuration() const { return mDuration; }

 protected:
  int fUpdate() override;
  void fCapture() override;
  void fFinish() override;

 private:
  MS_TRANSFORM3* mTarget;
  MS_VECTOR3 mDirection;
  float mDuration;
  float mSpeed;
  MS_VECTOR3 mTargetScale;
};

MC_BOT_SCALE* fNewBotScale(MS_TRANSFORM3* target, float duration, float speed, float sx, float sy, float sz,
                           float delay);

}  // namespace MRV
