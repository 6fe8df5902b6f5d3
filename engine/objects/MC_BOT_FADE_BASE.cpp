#include "engine/objects/MC_BOT_FADE_BASE.h"

#include <cmath>

namespace MRV {

// A duration that is not finite would never end (or would turn a NaN into a
// channel): such a fade ends at once, on its target.
MC_BOT_FADE_BASE::MC_BOT_FADE_BASE(float duration, std::uint32_t targetARGB, float delay)
    : MC_BOT_BASE("bot_color"),
      mTarget(targetARGB),
      mDuration(std::isfinite(duration) ? duration : 0.0f),
      mRemaining(mDuration) {
  mDelay = delay;
}

void MC_BOT_FADE_BASE::fCapture() {
  mStart = MS_COLOR(fRead());
  mDeltaRed = int(mTarget.r) - int(mStart.r);
  mDeltaGreen = int(mTarget.g) - int(mStart.g);
  mDeltaBlue = int(mTarget.b) - int(mStart.b);
  mDeltaAlpha = int(mTarget.a) - int(mStart.a);
}

namespace {

// start + elapsed * delta / duration, truncated, low 8 bits kept.
int fChannel(std::uint8_t start, int delta, float elapsed, float duration) {
  const float value = float(start) + elapsed * float(delta) / duration;
  return static_cast<int>(value) & 0xff;
}

}  // namespace

int MC_BOT_FADE_BASE::fUpdate() {
  if (fCountDelay()) return 0;
  if (mRemaining <= 0.0f) return fEnd();
  // mRemaining > 0 means the duration is positive.
  const MS_COLOR colour(fChannel(mStart.a, mDeltaAlpha, mElapsed, mDuration),
                        fChannel(mStart.r, mDeltaRed, mElapsed, mDuration),
                        fChannel(mStart.g, mDeltaGreen, mElapsed, mDuration),
                        fChannel(mStart.b, mDeltaBlue, mElapsed, mDuration));
  fWrite(colour.fToARGB());
  mElapsed += fStep();
  mRemaining -= fStep();
  return 0;
}

void MC_BOT_FADE_BASE::fFinish() {
  mRemaining = 0.0f;
  fWrite(mTarget.fToARGB());
  fComplete();
}

}  // namespace MRV
