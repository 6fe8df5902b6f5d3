#include "engine/objects/MC_BOT_BASE.h"

#include "engine/core/MR_CONSTANTS.h"
#include "engine/core/MR_RESULTS.h"
#include "engine/platform/MC_TIMER.h"

namespace MRV {

MC_BOT_BASE::MC_BOT_BASE(const char* name) {
  mName = name;
  mSortKey = MAX_FLOAT;
  mDrawLayer = 0;
}

MC_BOT_BASE::MC_BOT_BASE() = default;

int MC_BOT_BASE::fMessage(int code, int, int, int, void* param) {
  switch (code) {
    case MSG_UPDATE:
      return mFinished ? RC_FINISHED : fUpdate();
    case MSG_SET_DELEGATE:
      if (param != nullptr && fTakesDelegate()) {
        const auto* given = static_cast<const MS_DELEGATE*>(param);
        mCompletion.object = given->object;
        mCompletion.name = given->name;
        mCompletion.function = given->function;
      }
      return 0;
    case MSG_FINISH:
      if (!mFinished && fCanFinish()) {
        mFinished = true;
        fFinish();
      }
      return 0;
    default:
      return 0;
  }
}

bool MC_BOT_BASE::fCountDelay() {
  if (mDelay <= 0.0f) return false;
  mDelay -= fStep();
  if (mDelay <= 0.0f) fCapture();
  return true;
}

void MC_BOT_BASE::fCaptureUnlessDelayed() {
  // A negative delay counts as none: waiting for it would never capture.
  if (mDelay <= 0.0f) fCapture();
}

int MC_BOT_BASE::fEnd() {
  mFinished = true;
  fFinish();
  return RC_FINISHED;
}

void MC_BOT_BASE::fComplete() {
  // The delegate may delete this animator (through its list's owner), so it
  // runs from a copy and nothing touches the animator afterwards.
  const MS_DELEGATE completion = mCompletion;
  fInvokeDelegate(&completion, nullptr);
}

float MC_BOT_BASE::fStep() { return gFrameStep.load(std::memory_order_relaxed); }

void fSettleDuration(float length, float& duration, float& speed) {
  if (duration == 0.0f && speed == 0.0f) {
    duration = 1.0f;
    speed = length;
  } else if (duration == 0.0f) {
    duration = length / speed;
  } else if (speed == 0.0f) {
    speed = length / duration;
  }
}

}  // namespace MRV
