#pragma once

#include "engine/core/MS_DELEGATE.h"
#include "engine/objects/MC_BASE.h"

namespace MRV {

// What every animator shares: its name and list settings, the completion
// delegate given by message 38, the delay that runs before the start is
// captured, and the one-time finish. Each kind derives from it and supplies
// its update step, its capture and its finish step.
//
// A finish runs once: after message 45 has finished an animator, its next
// update answers -113 with no further effect. The completion delegate is the
// last thing a finish touches, so a delegate may delete the animator's owner.
class MC_BOT_BASE : public MC_BASE {
 public:
  // Animator settings: sort key MAX_FLOAT and draw layer 0, so a list
  // updates animators but never draws them and never has to re-sort them.
  explicit MC_BOT_BASE(const char* name);
  // Plain MC_BASE settings, for the few kinds that keep them.
  MC_BOT_BASE();

  int fMessage(int code, int a, int b, int c, void* param) override;

  const MS_DELEGATE& fGetCompletion() const { return mCompletion; }
  bool fIsFinished() const { return mFinished; }

 protected:
  // One update while the animator has not finished: 0, or -113 when done.
  virtual int fUpdate() = 0;
  // Takes the target's state when the delay is over (or at construction
  // when there is no delay).
  virtual void fCapture() {}
  // The finish step: writes the end state where the kind has one, then
  // calls fComplete as its last action.
  virtual void fFinish() { fComplete(); }
  // Whether message 45 finishes the animator in its present state.
  virtual bool fCanFinish() const { return true; }
  // Whether message 38 is taken.
  virtual bool fTakesDelegate() const { return true; }

  // Counts the delay down; true while this update belongs to the delay.
  // Runs fCapture in the update that uses the delay up.
  bool fCountDelay();
  // Runs fCapture at construction when there is no delay to wait for.
  void fCaptureUnlessDelayed();
  // Finishes from inside fUpdate: marks, runs fFinish, answers -113.
  int fEnd();
  // Invokes the completion delegate with a null argument.
  void fComplete();

  static float fStep();

  MS_DELEGATE mCompletion{nullptr, nullptr, nullptr};
  float mDelay = 0.0f;
  bool mFinished = false;
};

// The rule that settles a duration and a speed from the length of a change:
// neither given gives 1 second (and speed = length), a missing duration is
// length / speed, a missing speed is length / duration.
void fSettleDuration(float length, float& duration, float& speed);

}  // namespace MRV
