#pragma once

#include "engine/core/MS_DELEGATE.h"
#include "engine/objects/MC_BOT_BASE.h"

namespace MRV {

// A timer: waits a number of seconds, then writes a value into an int (when
// given one), invokes its completion delegate and finishes. With a null
// target it is a plain timer; windows time every opening and closing
// animation with it. The first update already counts.
class MC_BOT_SLEEP : public MC_BOT_BASE {
 public:
  // `onDone`, when given, is copied; the caller keeps its own record.
  MC_BOT_SLEEP(int* target, const MS_DELEGATE* onDone, float time, int value);

 protected:
  int fUpdate() override;
  void fFinish() override;

 private:
  int* mTarget;
  int mValue;
  float mTime;
};

MC_BOT_SLEEP* fNewBotSleep(int* target, const MS_DELEGATE* onDone, float time, int value);

}  // namespace MRV
