/*
 * Tweens a transform's position, scale and rotation linearly from a start read at capture to an
 * end. The end is flattened to world values at construction. Finish writes the end fields exactly
 * and detaches the target.
 */
#include "engine/objects/MC_BOT_TRANSFORM.h"

#include "engine/objects/G_MATH.h"

namespace MRV {

MC_BOT_TRANSFORM::MC_BOT_TRANSFORM(MS_TRANSFORM3* target, MS_TRANSFORM3 end, float duration, float delay)
    : MC_BOT_BASE("bot_transform"), mTarget(target), mEnd(end.fGetWorld()), mDuration(duration) {
  mDelay = delay;
  fCaptureUnlessDelayed();
}

void MC_BOT_TRANSFORM::fCapture() {
  if (mTarget != nullptr) mStart = *mTarget;
}

namespace {

// Lerps each component on its own; t is elapsed over duration.
void fBlendVector(MS_VECTOR3& out, const MS_VECTOR3& a, const MS_VECTOR3& b, float t) {
  out.x = MRV_GF::fLerp(a.x, b.x, t);
  out.y = MRV_GF::fLerp(a.y, b.y, t);
  out.z = MRV_GF::fLerp(a.z, b.z, t);
}

}  // namespace

int MC_BOT_TRANSFORM::fUpdate() {
  if (fCountDelay()) return 0;
  mElapsed += fStep();
  // A zero or negative duration ends at once, so t never divides by zero. For example, duration 2
  // and elapsed 0.5 give t 0.25, a quarter of the way.
  if (mElapsed > mDuration || mDuration <= 0.0f) return fEnd();
  const float t = mElapsed / mDuration;
  fBlendVector(mTarget->position, mStart.position, mEnd.position, t);
  fBlendVector(mTarget->scale, mStart.scale, mEnd.scale, t);
  fBlendVector(mTarget->rotation, mStart.rotation, mEnd.rotation, t);
  return 0;
}

void MC_BOT_TRANSFORM::fFinish() {
  if (mTarget != nullptr) {
    mTarget->position = mEnd.position;
    mTarget->rotation = mEnd.rotation;
    mTarget->scale = mEnd.scale;
    // The target is cleared so a repeated finish writes nothing more.
    mTarget = nullptr;
  }
  // Elapsed is pushed past the duration, so any later update takes the end branch straight away.
  mElapsed = mDuration + 1.0f;
  fComplete();
}

MC_BOT_TRANSFORM* fNewBotTransform(MS_TRANSFORM3* target, MS_TRANSFORM3 end, float duration, float delay) {
  return new MC_BOT_TRANSFORM(target, end, duration, delay);
}

}  // namespace MRV
