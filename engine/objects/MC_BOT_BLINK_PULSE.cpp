/*
 * Sets the mesh alpha in jumps: each time a pulse's time runs out, a new time and alpha are drawn
 * and written, and each update counts both the pulse and the lifetime down.
 */
#include "engine/objects/MC_BOT_BLINK_PULSE.h"

namespace MRV {

MC_BOT_BLINK_PULSE::MC_BOT_BLINK_PULSE(MS_MESH_DATA* mesh, int minAlpha, int maxAlpha, float minTime,
                                       float maxTime, int blinksPerBurst, float pause, bool endless,
                                       float lifetime, float delay)
    : MC_BOT_BLINK_BASE("bot_blink_pulse", mesh, minAlpha, maxAlpha, minTime, maxTime, blinksPerBurst, pause,
                        endless, lifetime, delay),
      mPulseLeft(fRandomTime()) {}

void MC_BOT_BLINK_PULSE::fBlink() {
  // A pulse ends at zero or below. The time is drawn before the alpha, and the raised count feeds
  // the base's burst check.
  if (mPulseLeft <= 0.0f) {
    mPulseLeft = fRandomTime();
    mAlpha = fRandomAlpha();
    fWriteAlpha(mAlpha);
    ++mBlinkCount;
  }
  // The lifetime counts down whether or not a pulse started in this step.
  mLifetime -= fStep();
  mPulseLeft -= fStep();
}

MC_BOT_BLINK_PULSE* fNewBotBlinkPulse(MS_MESH_DATA* mesh, int minAlpha, int maxAlpha, float minTime,
                                      float maxTime, int blinksPerBurst, float pause, bool endless,
                                      float lifetime, float delay) {
  return new MC_BOT_BLINK_PULSE(mesh, minAlpha, maxAlpha, minTime, maxTime, blinksPerBurst, pause, endless,
                                lifetime, delay);
}

}  // namespace MRV
