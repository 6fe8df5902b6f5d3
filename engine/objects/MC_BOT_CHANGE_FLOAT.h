#pragma once

#include "engine/objects/MC_BOT_BASE.h"

namespace MRV {

// Adds a constant rate per second to a float for a duration. The total is the
// rate times the steps that ran (no final correction).
class MC_BOT_CHANGE_FLOAT : public MC_BOT_BASE {
 public:
  MC_BOT_CHANGE_FLOAT(float* target, float amount, float duration, float rate, float delay);

  float fGetRate() const { return mRate; }
  float fGetRemaining() const { return mRemaining; }

 protected:
  int fUpdate() override;
  void fFinish() override;

 private:
  float* mTarget;
  float mRate;
  float mRemaining;
  float mAmount;
};

MC_BOT_CHANGE_FLOAT* fNewBotChangeFloat(float* target, float amount, float duration, float rate, float delay);

}  // namespace MRV
