/*
 * Zooms a transform into a point of a 1024x768 screen. Capture saves the transform and derives a
 * zoom amount and offset from the point's distance to the screen centre. Each update applies the
 * fraction elapsed/duration to both. Finish restores the saved pivot, position and scale.
 */
#include "engine/objects/MC_BOT_ZOOM_INTO.h"

#include <algorithm>
#include <cmath>

namespace MRV {

MC_BOT_ZOOM_INTO::MC_BOT_ZOOM_INTO(MS_TRANSFORM3* target, MS_VECTOR2 point, float duration,
                                   const MS_DELEGATE* onDone, float delay)
    : mDuration(duration), mTarget(target), mPoint(point) {
  mDelay = delay;
  if (onDone != nullptr) fMessage(MSG_SET_DELEGATE, 0, 0, 0, const_cast<MS_DELEGATE*>(onDone));
  fCaptureUnlessDelayed();
}

void MC_BOT_ZOOM_INTO::fCapture() {
  if (mTarget == nullptr) return;
  mSaved = *mTarget;
  mOffsetX = SCREEN_WIDTH / 2.0f - mPoint.x;
  mOffsetY = SCREEN_HEIGHT / 2.0f - mPoint.y;
  // The zoom is the larger of the relative distances. For example, the point (768, 384) gives
  // offsets (-256, 0) and a zoom of max(256/1024, 0) = 0.25.
  mZoom = std::max(std::fabs(mOffsetX) / SCREEN_WIDTH, std::fabs(mOffsetY) / SCREEN_HEIGHT);
  // An offset is kept only for a point right of or below the centre. In the example, x 768 > 512
  // keeps -256, while y 384 <= 384 clears it.
  if (mPoint.x <= SCREEN_WIDTH / 2.0f) mOffsetX = 0.0f;
  if (mPoint.y <= SCREEN_HEIGHT / 2.0f) mOffsetY = 0.0f;
}

void MC_BOT_ZOOM_INTO::fApply(float elapsed) {
  // A zoom of no duration is at its full extent at once.
  const float f = mDuration > 0.0f ? elapsed / mDuration : 1.0f;
  // At full extent the example reaches a scale of 1.25 and an x shift of -256 from the saved
  // position.
  const float s = mZoom * f + 1.0f;
  mWork.fSetScale(s, s, 0.0f);
  mWork.fSetPosition(mSaved.position.x + mOffsetX * f, mSaved.position.y + mOffsetY * f, 0.0f);
  if (mTarget == nullptr) return;
  mTarget->position.x = mWork.position.x;
  mTarget->position.y = mWork.position.y;
  mTarget->fSetScale(s, s, 0.0f);
}

int MC_BOT_ZOOM_INTO::fUpdate() {
  if (fCountDelay()) return 0;
  // This is checked before applying, and fApply gets the elapsed time from before the step, so
  // updates never show the full fraction.
  if (mElapsed >= mDuration) return fEnd();
  fApply(mElapsed);
  mElapsed += fStep();
  return 0;
}

void MC_BOT_ZOOM_INTO::fFinish() {
  mElapsed = mDuration;
  // The full extent is applied, then pivot, position and scale are overwritten with the saved
  // values, so the target ends as captured.
  fApply(mDuration);
  if (mTarget != nullptr) {
    mTarget->pivot.x = mSaved.pivot.x;
    mTarget->pivot.y = mSaved.pivot.y;
    mTarget->position.x = mSaved.position.x;
    mTarget->position.y = mSaved.position.y;
    mTarget->fSetScale(mSaved.scale.x, mSaved.scale.y, 0.0f);
  }
  fComplete();
}

MC_BOT_ZOOM_INTO* fNewBotZoomInto(MS_TRANSFORM3* target, MS_VECTOR2 point, float duration) {
  return new MC_BOT_ZOOM_INTO(target, point, duration, nullptr, 0.0f);
}

}  // namespace MRV
