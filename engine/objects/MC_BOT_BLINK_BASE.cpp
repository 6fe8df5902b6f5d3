/*
 * Runs the burst-and-pause cycle shared by the blinkers. fUpdate counts the delay, checks the
 * lifetime and holds the pause after a full burst; otherwise it hands the step to the kind's
 * fBlink, which draws times and alphas through the helpers here and writes them with fWriteAlpha.
 * fFinish, reached only through fEnd, leaves the last written colour opaque.
 */
#include "engine/objects/MC_BOT_BLINK_BASE.h"

#include "engine/core/MC_RANDOM.h"

namespace MRV {

MC_BOT_BLINK_BASE::MC_BOT_BLINK_BASE(const char* name, MS_MESH_DATA* mesh, int minAlpha, int maxAlpha,
                                     float minTime, float maxTime, int blinksPerBurst, float pause,
                                     bool endless, float lifetime, float delay)
    : MC_BOT_BASE(name),
      mMesh(mesh),
      mMinAlpha(minAlpha),
      mMaxAlpha(maxAlpha),
      mMinTime(minTime),
      mMaxTime(maxTime),
      mBlinksPerBurst(blinksPerBurst),
      mPause(pause),
      mLifetime(lifetime),
      mEndless(endless),
      mPauseLeft(pause) {
  mDelay = delay;
}

float MC_BOT_BLINK_BASE::fRandomTime() const {
  // With no generator the minimum of the range is used every time.
  return mcRANDOM != nullptr ? mcRANDOM->fGetFloat(mMinTime, mMaxTime) : mMinTime;
}

int MC_BOT_BLINK_BASE::fRandomAlpha() const {
  return mcRANDOM != nullptr ? mcRANDOM->fGetInt(mMinAlpha, mMaxAlpha) : mMinAlpha;
}

void MC_BOT_BLINK_BASE::fWriteAlpha(int alpha) {
  mColour = MS_COLOR(mMesh->fGetColor());
  mColour.a = static_cast<std::uint8_t>(alpha);
  mMesh->fSetColor(mColour.fToARGB());
}

int MC_BOT_BLINK_BASE::fUpdate() {
  if (fCountDelay()) return 0;
  // An endless blinker, or one with 0 blinks per burst, never ends here however far the lifetime
  // runs below zero.
  if (mLifetime <= 0.0f && !mEndless && mBlinksPerBurst != 0) return fEnd();
  if (mBlinkCount == mBlinksPerBurst && mBlinkCount != 0) {
    // Pause time also counts against the lifetime. In the update where the pause runs out, the
    // count resets and a blink follows at once.
    if (mPauseLeft > 0.0f) {
      mPauseLeft -= fStep();
      mLifetime -= fStep();
      return 0;
    }
    mBlinkCount = 0;
    mPauseLeft = mPause;
  }
  fBlink();
  return 0;
}

void MC_BOT_BLINK_BASE::fFinish() {
  mColour.a = 255;
  mMesh->fSetColor(mColour.fToARGB());
  fComplete();
}

}  // namespace MRV
