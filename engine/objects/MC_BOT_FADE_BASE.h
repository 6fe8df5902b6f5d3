#pragma once

#include <cstdint>

#include "engine/core/MS_COLOR.h"
#include "engine/objects/MC_BOT_BASE.h"

namespace MRV {

// The linear colour fade shared by the mesh fade and the colour-variable
// fade: channel by channel from the colour captured at the start to a target
// colour, truncated to whole steps, and the target written exactly at the end.
class MC_BOT_FADE_BASE : public MC_BOT_BASE {
 protected:
  MC_BOT_FADE_BASE(float duration, std::uint32_t targetARGB, float delay);

  virtual std::uint32_t fRead() const = 0;
  virtual void fWrite(std::uint32_t argb) = 0;

  int fUpdate() override;
  void fCapture() override;
  void fFinish() override;

 private:
  MS_COLOR mTarget;
  int mDeltaRed = 0;
  int mDeltaGreen = 0;
  int mDeltaBlue = 0;
  int mDeltaAlpha = 0;
  MS_COLOR mStart;  // opaque white until captured
  float mElapsed = 0.0f;
  float mDuration;
  float mRemaining;
};

}  // namespace MRV
