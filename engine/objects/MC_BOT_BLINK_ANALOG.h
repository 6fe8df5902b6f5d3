#pragma once

#include "engine/objects/MC_BOT_BLINK_BASE.h"

namespace MRV {

// Makes a mesh flicker: each blink fades the alpha linearly to a random value
// over a random time, continuing from where the previous blink stopped.
class MC_BOT_BLINK_ANALOG : public MC_BOT_BLINK_BASE {
 public:
  MC_BOT_BLINK_ANALOG(MS_MESH_DATA* mesh, int minAlpha, int maxAlpha, float minTime, float maxTime,
                      int blinksPerBurst, float pause, bool endless, float lifetime, float delay);

 protected:
  void fBlink() override;

 private:
  float mFromAlpha;
  float mToAlpha;
  float mAlpha;
  float mBlinkLeft = 0.0f;
  float mRate = 0.0f;
};

MC_BOT_BLINK_ANALOG* fNewBotBlinkAnalog(MS_MESH_DATA* mesh, int minAlpha, int maxAlpha, float minTime,
                                        float maxTime, int blinksPerBurst, float pause, bool endless,
                                        float lifetime, float delay);

}  // namespace MRV
