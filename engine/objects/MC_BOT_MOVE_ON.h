#pragma once

#include "engine/core/MS_TRANSFORM3.h"
#include "engine/core/MS_VECTOR3.h"
#include "engine/objects/MC_BOT_BASE.h"

namespace MRV {

// Moves a transform's position by a fixed offset at a constant velocity; the
// steps add to whatever else moves the target. Page turns and scene effects
// use it. It keeps the plain object settings (name "nonamed", sort key 0,
// drawn layer 1) and ignores message 45.
class MC_BOT_MOVE_ON : public MC_BOT_BASE {
 public:
  MC_BOT_MOVE_ON(MS_TRANSFORM3* target, float duration, float speed, float dx, float dy, float extra1,
                 float extra2);

  float fGetTotal() const { return mTotal; }

 protected:
  int fUpdate() override;
  bool fCanFinish() const override { return false; }

 private:
  MS_TRANSFORM3* mTarget;
  MS_VECTOR3 mDelta;
  float mRemaining;
  float mSpeed;
  float mExtra;
  float mTotal;
};

MC_BOT_MOVE_ON* fNewBotMoveOn(MS_TRANSFORM3* target, float duration, float speed, float dx, float dy,
                              float extra1, float extra2);

}  // namespace MRV
