#pragma once

#include "engine/core/MS_COLOR.h"
#include "engine/objects/MC_BOT_BASE.h"
#include "engine/render/MS_MESH_DATA.h"

namespace MRV {

// What the two blinkers share: bursts of blinks with random alphas and
// random lengths drawn from the current generator, a pause after each burst,
// a lifetime (unless endless) after which the mesh is left opaque. Blinks per
// burst 0 makes one endless burst that never pauses and never ends.
class MC_BOT_BLINK_BASE : public MC_BOT_BASE {
 protected:
  MC_BOT_BLINK_BASE(const char* name, MS_MESH_DATA* mesh, int minAlpha, int maxAlpha, float minTime,
                    float maxTime, int blinksPerBurst, float pause, bool endless, float lifetime,
                    float delay);

  int fUpdate() override;
  void fFinish() override;
  bool fCanFinish() const override { return false; }

  // One blink step after the burst bookkeeping.
  virtual void fBlink() = 0;

  float fRandomTime() const;
  int fRandomAlpha() const;
  // The mesh's colour with another alpha, written to every vertex.
  void fWriteAlpha(int alpha);

  MS_MESH_DATA* mMesh;
  int mMinAlpha;
  int mMaxAlpha;
  float mMinTime;
  float mMaxTime;
  int mBlinksPerBurst;
  float mPause;
  float mLifetime;
  bool mEndless;
  int mBlinkCount = 0;
  float mPauseLeft;
  MS_COLOR mColour;  // the last colour written; opaque white at first
};

}  // namespace MRV
