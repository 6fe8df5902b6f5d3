#pragma once

#include "engine/core/MS_TRANSFORM3.h"
#include "engine/objects/MC_BOT_BASE.h"

namespace MRV {

// Moves a transform between two stored states on request, blending over a
// duration; idle otherwise and never finished. Its running flag is the
// update layer (0 idle, 1 running), so a list with the usual filter skips an
// idle switch altogether. A switch asked for while another runs starts from
// where the target is and takes as long as the interrupted one had run.
class MC_BOT_SWITCH : public MC_BOT_BASE {
 public:
  MC_BOT_SWITCH(MS_TRANSFORM3* target, float duration, MS_TRANSFORM3 first, MS_TRANSFORM3 second,
                float delay);

  // Heads for the second state when `second`, else for the first.
  void fSwitchTo(bool second);
  // Heads for the other state than the current destination.
  void fToggle();

  bool fIsRunning() const { return mUpdateLayer == 1; }
  bool fHeadsForSecond() const { return mDestination == &mSecond; }

 protected:
  int fUpdate() override;
  bool fCanFinish() const override { return false; }

 private:
  void fStart();

  MS_TRANSFORM3* mTarget;
  MS_TRANSFORM3 mFirst;
  MS_TRANSFORM3 mSecond;
  MS_TRANSFORM3 mSnapshot;
  const MS_TRANSFORM3* mDestination;
  float mDuration;
  float mElapsed = 0.0f;
  float mSwitchTime;
  float mSwitchDelay;
  float mDelayLeft;
};

MC_BOT_SWITCH* fNewBotSwitch(MS_TRANSFORM3* target, float duration, MS_TRANSFORM3 first, MS_TRANSFORM3 second,
                             float delay);

}  // namespace MRV
