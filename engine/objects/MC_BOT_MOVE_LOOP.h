#pragma once

#include <memory>

#include "engine/core/MS_TRANSFORM3.h"
#include "engine/core/MS_VECTOR3.h"
#include "engine/objects/MC_BOT_BASE.h"
#include "engine/objects/MC_BOT_MOVE.h"

namespace MRV {

// Moves a transform back and forth between two points for ever, one
// MC_BOT_MOVE per leg (the first leg goes to B). Message 45 ends the loop and
// invokes the completion delegate; nothing else does.
class MC_BOT_MOVE_LOOP : public MC_BOT_BASE {
 public:
  MC_BOT_MOVE_LOOP(MS_TRANSFORM3* target, float duration, float speed, float ax, float ay, float az, float bx,
                   float by, float bz, float delay);

 protected:
  int fUpdate() override;
  void fFinish() override;

 private:
  MS_TRANSFORM3* mTarget;
  std::unique_ptr<MC_BOT_MOVE> mLeg;
  MS_VECTOR3 mA;
  MS_VECTOR3 mB;
  float mDuration;
  float mSpeed;
  float mLegDelay;
};

MC_BOT_MOVE_LOOP* fNewBotMoveLoop(MS_TRANSFORM3* target, float duration, float speed, float ax, float ay,
                                  float az, float bx, float by, float bz, float delay);

// A loop between the target's position and the point `distance` along the
// target's own upward direction (turned by its rotation z). Null for a null
// target.
MC_BOT_MOVE_LOOP* fNewBotMoveLoopAlong(MS_TRANSFORM3* target, float duration, float speed, float distance,
                                       float delay);

}  // namespace MRV
