#include "engine/objects/MC_BOT_BLINK_ANALOG.h"

#include <algorithm>

namespace MRV {

MC_BOT_BLINK_ANALOG::MC_BOT_BLINK_ANALOG(MS_MESH_DATA* mesh, int minAlpha, int maxAlpha, float minTime,
                                         float maxTime, int blinksPerBurst, float pause, bool endless,
                                         float lifetime, float delay)
    : MC_BOT_BLINK_BASE("bot_blink_analog", mesh, minAlpha, maxAlpha, minTime, maxTime, blinksPerBurst, pause,
                        endless, lifetime, delay) {
  mFromAlpha = mToAlpha = mAlpha = static_cast<float>(mesh->fGetColor() >> 24);
}

void MC_BOT_BLINK_ANALOG::fBlink() {
  if (mBlinkLeft <= 0.0f) {
    mBlinkLeft = fRandomTime();  // the time is drawn before the alpha
    mFromAlpha = mToAlpha;
    mToAlpha = static_cast<float>(fRandomAlpha());
    if (mBlinkLeft > 0.0f) {
      mRate = (mToAlpha - mFromAlpha) / mBlinkLeft;
    } else {
      // A blink of no length jumps to its alpha.
      mRate = 0.0f;
      mAlpha = mToAlpha;
    }
    ++mBlinkCount;
  }
  mAlpha += mRate * fStep();
  // The alpha may overshoot its target by one step; it is kept within a byte
  // instead of wrapping round to the other end.
  fWriteAlpha(std::clamp(static_cast<int>(mAlpha), 0, 255));
  mLifetime -= fStep();
  mBlinkLeft -= fStep();
}

MC_BOT_BLINK_ANALOG* fNewBotBlinkAnalog(MS_MESH_DATA* mesh, int minAlpha, int maxAlpha, float minTime,
                                        float maxTime, int blinksPerBurst, float pause, bool endless,
                                        float lifetime, float delay) {
  return new MC_BOT_BLINK_ANALOG(mesh, minAlpha, maxAlpha, minTime, maxTime, blinksPerBurst, pause, endless,
                                 lifetime, delay);
}

}  // namespace MRV
