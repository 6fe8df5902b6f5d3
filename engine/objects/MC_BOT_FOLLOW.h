#pragma once

#include "engine/core/MS_TRANSFORM3.h"
#include "engine/core/MS_VECTOR3.h"
#include "engine/objects/MC_BOT_BASE.h"

namespace MRV {

// Pulls one transform towards another on every update by a fraction of the
// gap between them, for a lifetime or (lifetime 0) until deleted; optionally
// it stops once the gap has fallen below one unit.
class MC_BOT_FOLLOW : public MC_BOT_BASE {
 public:
  MC_BOT_FOLLOW(MS_TRANSFORM3* follower, MS_TRANSFORM3* leader, float factor, float lifetime,
                bool stopWhenClose, float delay);

  const MS_VECTOR3& fGetLastStep() const { return mLastStep; }

 protected:
  int fUpdate() override;
  void fFinish() override;
  bool fCanFinish() const override { return !mEndless; }

 private:
  MS_TRANSFORM3* mFollower;
  MS_TRANSFORM3* mLeader;
  float mFactor;
  float mLifetime;
  bool mEndless;
  bool mStopWhenClose;
  MS_VECTOR3 mLastStep;
};

MC_BOT_FOLLOW* fNewBotFollow(MS_TRANSFORM3* follower, MS_TRANSFORM3* leader, float factor, float lifetime,
                             bool stopWhenClose, float delay);

}  // namespace MRV
