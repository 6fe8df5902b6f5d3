#pragma once

#include "engine/objects/MC_BOT_BASE.h"

namespace MRV {

// Swings a float back and forth along a sine for ever: each step adds the
// rate of change of amplitude * sin(clock / timeScale). Takes neither a
// completion delegate nor message 45; its owner deletes it.
class MC_BOT_SWING : public MC_BOT_BASE {
 public:
  MC_BOT_SWING(float* target, float amplitude, float startPhase, float timeScale, float delay);

 protected:
  int fUpdate() override;
  bool fCanFinish() const override { return false; }
  bool fTakesDelegate() const override { return false; }

 private:
  float* mTarget;
  float mAmplitude;
  float mStartPhase;
  float mTimeScale;
  float mClock;
  float mSpeedFactor;
};

MC_BOT_SWING* fNewBotSwing(float* target, float amplitude, float startPhase, float timeScale, float delay);

}  // namespace MRV
