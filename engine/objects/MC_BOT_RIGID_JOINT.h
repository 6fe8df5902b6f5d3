#pragma once

#include "engine/core/MS_TRANSFORM3.h"
#include "engine/core/MS_VECTOR3.h"
#include "engine/objects/MC_BOT_BASE.h"

namespace MRV {

// Keeps one transform at a fixed offset from another, as if welded, for a
// lifetime or (lifetime 0) until deleted. The offset is measured at
// construction and again on every update of the delay.
class MC_BOT_RIGID_JOINT : public MC_BOT_BASE {
 public:
  MC_BOT_RIGID_JOINT(MS_TRANSFORM3* moved, MS_TRANSFORM3* anchor, float lifetime, float delay);

 protected:
  int fUpdate() override;
  void fFinish() override;
  bool fCanFinish() const override { return !mEndless; }

 private:
  MS_TRANSFORM3* mMoved;
  MS_TRANSFORM3* mAnchor;
  float mLifetime;
  bool mEndless;
  MS_VECTOR3 mOffset;
};

MC_BOT_RIGID_JOINT* fNewBotRigidJoint(MS_TRANSFORM3* moved, MS_TRANSFORM3* anchor, float lifetime,
                                      float delay);

}  // namespace MRV
