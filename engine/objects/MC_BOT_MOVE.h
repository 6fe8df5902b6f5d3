#pragma once

#include "engine/core/MS_TRANSFORM3.h"
#include "engine/core/MS_VECTOR3.h"
#include "engine/objects/MC_BOT_BASE.h"

namespace MRV {

// Moves a transform's position in a straight line from where it is when the
// move starts to a fixed end point, over a duration or at a speed, and puts it
// exactly on the end point when done. The everyday mover of windows, buttons
// and the sliding switch. The target is the caller's.
class MC_BOT_MOVE : public MC_BOT_BASE {
 public:
  MC_BOT_MOVE(MS_TRANSFORM3* target, float duration, float speed, float x, float y, float z, float delay);

  float fGetDuration() const { return mDuration; }

 protected:
  int fUpdate() override;
  void fCapture() override;
  void fFinish() override;

 private:
  MS_TRANSFORM3* mTarget;
  MS_VECTOR3 mStart;
  MS_VECTOR3 mEnd;
  float mElapsed = 0.0f;
  float mDuration;
  float mSpeed;
  float mInverseDuration = 0.0f;
};

MC_BOT_MOVE* fNewBotMove(MS_TRANSFORM3* target, float duration, float speed, float x, float y, float z,
                         float delay);

}  // namespace MRV
