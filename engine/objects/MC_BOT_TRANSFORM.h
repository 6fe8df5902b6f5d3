#pragma once

#include "engine/core/MS_TRANSFORM3.h"
#include "engine/objects/MC_BOT_BASE.h"

namespace MRV {

// Blends a transform's position, scale and rotation towards those of a
// second transform over a duration and sets them exactly at the end. The
// end is taken as a world transform (its parents folded in) and applied to
// the target's own fields.
class MC_BOT_TRANSFORM : public MC_BOT_BASE {
 public:
  MC_BOT_TRANSFORM(MS_TRANSFORM3* target, MS_TRANSFORM3 end, float duration, float delay);

  const MS_TRANSFORM3& fGetEnd() const { return mEnd; }

 protected:
  int fUpdate() override;
  void fCapture() override;
  void fFinish() override;

 private:
  MS_TRANSFORM3* mTarget;
  MS_TRANSFORM3 mStart;
  MS_TRANSFORM3 mEnd;
  float mElapsed = 0.0f;
  float mDuration;
};

MC_BOT_TRANSFORM* fNewBotTransform(MS_TRANSFORM3* target, MS_TRANSFORM3 end, float duration, float delay);

}  // namespace MRV
