#pragma once

#include "engine/objects/MC_BOT_BLINK_BASE.h"

namespace MRV {

// Makes a mesh flicker in jumps: each pulse sets the alpha to a random value
// and holds it for a random time. The first pulse comes after a random wait.
class MC_BOT_BLINK_PULSE : public MC_BOT_BLINK_BASE {
 public:
  MC_BOT_BLINK_PULSE(MS_MESH_DATA* mesh, int minAlpha, int maxAlpha, float minTime, float maxTime,
                     int blinksPerBurst, float pause, bool endless, float lifetime, float delay);

 protected:
  void fBlink() override;

 private:
  int mAlpha = 0;
  float mPulseLeft;
};

MC_BOT_BLINK_PULSE* fNewBotBlinkPulse(MS_MESH_DATA* mesh, int minAlpha, int maxAlpha, float minTime,
                                      float maxTime, int blinksPerBurst, float pause, bool endless,
                                      float lifetime, float delay);

}  // namespace MRV
