#pragma once

#include "engine/core/MS_COLORF.h"
#include "engine/objects/MC_BOT_BASE.h"
#include "engine/render/MS_MESH_DATA.h"

namespace MRV {

// Fades a mesh's alpha to opaque (state 0) or transparent (any other state)
// on request, holds, and reverses a given number of times or for ever. Idle
// until one of its start operations runs; never finished, its owner deletes
// it. Takes neither a completion delegate nor message 45.
class MC_BOT_LAZY_BLINKER : public MC_BOT_BASE {
 public:
  MC_BOT_LAZY_BLINKER(MS_MESH_DATA* mesh, int state, float fadeTime, float holdTime, float extra);

  // `count` fades (0: for ever), after `delay`.
  void fStart(int count, float delay);
  void fSetState(int state, float delay);
  void fToggle(float delay);
  void fRestart(float delay);

  int fGetState() const { return mState; }

 protected:
  int fUpdate() override;
  bool fCanFinish() const override { return false; }
  bool fTakesDelegate() const override { return false; }

 private:
  void fAim();

  MS_MESH_DATA* mMesh;
  float mFadeTime;
  float mHoldTime;
  int mState;
  float mFadeLeft;
  float mHoldLeft;
  int mTurnsLeft = 0;
  bool mEndless = false;
  MS_COLORF mStart;
  MS_COLORF mDelta;
};

MC_BOT_LAZY_BLINKER* fNewBotLazyBlinker(MS_MESH_DATA* mesh, int state, float fadeTime, float holdTime,
                                        float extra);

}  // namespace MRV
