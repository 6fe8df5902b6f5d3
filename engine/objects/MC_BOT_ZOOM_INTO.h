#pragma once

#include "engine/core/MS_TRANSFORM3.h"
#include "engine/core/MS_VECTOR2.h"
#include "engine/objects/MC_BOT_BASE.h"

namespace MRV {

// Zooms a transform in towards a point of the logical screen (scale from 1
// to 1 + zoom, position shifted towards the point) and puts the transform
// back as it was when the zoom ends. Keeps the plain object settings.
class MC_BOT_ZOOM_INTO : public MC_BOT_BASE {
 public:
  // The logical screen the point lies on.
  static constexpr float SCREEN_WIDTH = 1024.0f;
  static constexpr float SCREEN_HEIGHT = 768.0f;

  MC_BOT_ZOOM_INTO(MS_TRANSFORM3* target, MS_VECTOR2 point, float duration, const MS_DELEGATE* onDone,
                   float delay);

  float fGetZoom() const { return mZoom; }
  MS_VECTOR2 fGetOffset() const { return {mOffsetX, mOffsetY}; }

 protected:
  int fUpdate() override;
  void fCapture() override;
  void fFinish() override;

 private:
  void fApply(float elapsed);

  float mDuration;
  float mElapsed = 0.0f;
  float mZoom = 0.0f;
  float mOffsetX = 0.0f;
  float mOffsetY = 0.0f;
  MS_TRANSFORM3 mWork;
  MS_TRANSFORM3* mTarget;
  MS_TRANSFORM3 mSaved;
  MS_VECTOR2 mPoint;
};

MC_BOT_ZOOM_INTO* fNewBotZoomInto(MS_TRANSFORM3* target, MS_VECTOR2 point, float duration);

}  // namespace MRV
