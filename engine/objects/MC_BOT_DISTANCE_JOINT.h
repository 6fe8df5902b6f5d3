#pragma once

#include "engine/core/MS_TRANSFORM3.h"
#include "engine/core/MS_VECTOR2.h"
#include "engine/objects/MC_BOT_BASE.h"

namespace MRV {

// Keeps one transform at a fixed distance from another, free to swing
// around it as if tied by a rod: on every update the moved transform is put
// back on the circle of the measured radius, on the side where it now is.
// Works in the screen plane (position z becomes 0); ignores message 45.
class MC_BOT_DISTANCE_JOINT : public MC_BOT_BASE {
 public:
  MC_BOT_DISTANCE_JOINT(MS_TRANSFORM3* moved, MS_TRANSFORM3* anchor, float lifetime, float delay);

  float fGetDistance() const { return mPolar.x; }

 protected:
  int fUpdate() override;
  bool fCanFinish() const override { return false; }

 private:
  MS_VECTOR2 fGapNow() const;
  void fMeasure();

  MS_TRANSFORM3* mMoved;
  MS_TRANSFORM3* mAnchor;
  float mLifetime;
  bool mEndless;
  MS_VECTOR2 mGap;
  MS_VECTOR2 mOffset;
  MS_VECTOR2 mPolar;  // (distance, direction angle) at the last measurement
  float mAngle = 0.0f;
};

MC_BOT_DISTANCE_JOINT* fNewBotDistanceJoint(MS_TRANSFORM3* moved, MS_TRANSFORM3* anchor, float lifetime,
                                            float delay);

}  // namespace MRV
