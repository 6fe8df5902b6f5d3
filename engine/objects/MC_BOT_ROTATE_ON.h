#pragma once

#include "engine/core/MS_TRANSFORM3.h"
#include "engine/core/MS_VECTOR3.h"
#include "engine/objects/MC_BOT_BASE.h"

namespace MRV {

// Turns a transform by given angles over a duration or at a speed. The turn
// is the sum of its steps (no final correction), so several rotators on the
// same transform add up.
class MC_BOT_ROTATE_ON : public MC_BOT_BASE {
 public:
  MC_BOT_ROTATE_ON(MS_TRANSFORM3* target, float duration, float speed, float dx, float dy, float dz,
                   float delay);

  const MS_VECTOR3& fGetDirection() const { return mDirection; }
  float fGetDuration() const { return mDuration; }
  float fGetSpeed() const { return mSpeed; }

 protected:
  // The turn `direction`, already relative to the target.
  MC_BOT_ROTATE_ON(MS_TRANSFORM3* target, float duration, float speed, const MS_VECTOR3& direction,
                   float delay);

  int fUpdate() override;
  void fFinish() override;

 private:
  MS_TRANSFORM3* mTarget;
  MS_VECTOR3 mDirection;
  float mDuration;
  float mSpeed;
};

MC_BOT_ROTATE_ON* fNewBotRotateOn(MS_TRANSFORM3* target, float duration, float speed, float dx, float dy,
                                  float dz, float delay);

}  // namespace MRV
