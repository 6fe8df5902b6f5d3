/*
 * Fades a mesh's alpha in turns of fade then hold. A start operation sets the turn count and delay
 * and aims the fade from the mesh's current colour. Each update runs the fade, then the hold, then
 * flips the state and aims again.
 */
#include "engine/objects/MC_BOT_LAZY_BLINKER.h"

namespace MRV {

MC_BOT_LAZY_BLINKER::MC_BOT_LAZY_BLINKER(MS_MESH_DATA* mesh, int state, float fadeTime, float holdTime, float)
    : MC_BOT_BASE("bot_lazy_blinker"),
      mMesh(mesh),
      mFadeTime(fadeTime),
      mHoldTime(holdTime),
      mState(state),
      mFadeLeft(fadeTime),
      mHoldLeft(holdTime) {}

void MC_BOT_LAZY_BLINKER::fStart(int count, float delay) {
  mTurnsLeft = count;
  mEndless = count == 0;
  mDelay = delay;
  // A negative delay counts as none, so the fade is always aimed.
  if (delay <= 0.0f) fAim();
}

void MC_BOT_LAZY_BLINKER::fSetState(int state, float delay) {
  mState = state;
  fStart(1, delay);
}

void MC_BOT_LAZY_BLINKER::fToggle(float delay) {
  mState = mState == 0 ? 1 : 0;
  fStart(1, delay);
}

void MC_BOT_LAZY_BLINKER::fRestart(float delay) { fStart(1, delay); }

void MC_BOT_LAZY_BLINKER::fAim() {
  mStart = MS_COLORF(mMesh->fGetColor());
  MS_COLORF end = mStart;
  // Only alpha differs from the start, so RGB stays as captured; state 0 aims at 1.
  end.a = mState == 0 ? 1.0f : 0.0f;
  mDelta = end - mStart;
}

int MC_BOT_LAZY_BLINKER::fUpdate() {
  if (mDelay > 0.0f) {
    mDelay -= fStep();
    if (mDelay <= 0.0f) fAim();
    return 0;
  }
  if (mTurnsLeft <= 0 && !mEndless) return 0;
  if (mFadeLeft > 0.0f) {
    // mFadeLeft > 0 needs a positive fade time.
    const float p = (mFadeTime - mFadeLeft) / mFadeTime;
    mMesh->fSetColor((mStart + mDelta * p).fToARGB());
    mFadeLeft -= fStep();
  } else if (mHoldLeft > 0.0f) {
    mHoldLeft -= fStep();
  } else {
    // The turn is counted only here, after the hold, so the last turn ends with the state flipped
    // and the next fade aimed but not run.
    mState = mState == 0 ? 1 : 0;
    fAim();
    mFadeLeft = mFadeTime;
    mHoldLeft = mHoldTime;
    --mTurnsLeft;
  }
  return 0;
}

MC_BOT_LAZY_BLINKER* fNewBotLazyBlinker(MS_MESH_DATA* mesh, int state, float fadeTime, float holdTime,
                                        float extra) {
  return new MC_BOT_LAZY_BLINKER(mesh, state, fadeTime, holdTime, extra);
}

}  // namespace MRV
