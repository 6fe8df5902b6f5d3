#pragma once

#include <memory>

#include "engine/gui/MC_BASESLIDER.h"

namespace MRV {

class MC_QUAD;
class MC_TEXTURE;

// A slider drawn from a strip of 12 equal cells (buttons, thumb, caps and a
// tiled track, no fill), complete from construction: the layout reader hands
// it a texture from the repository, which it gives back when destroyed. It
// runs the base's per-frame machine. Owns its six quads and the transforms of
// the caps and the track.
class MC_GUI_SLIDER12 : public MC_BASESLIDER {
 public:
  static constexpr int CELL_COUNT = 12;

  MC_GUI_SLIDER12(int id, MC_TEXTURE* texture, MS_VECTOR2 start, MS_VECTOR2 end, float radius,
                  float distanceFactor, float minimum, float maximum, float step, float value);
  // Buttons 1.5 cells in.
  MC_GUI_SLIDER12(int id, MC_TEXTURE* texture, MS_VECTOR2 start, MS_VECTOR2 end, float radius, float minimum,
                  float maximum, float step, float value);
  // On the base's 100-pixel horizontal line.
  MC_GUI_SLIDER12(int id, MC_TEXTURE* texture, float distanceFactor);
  ~MC_GUI_SLIDER12() override;

  MS_GUI_EVENT* fUpdate() override;
  void fDraw() override;
  float fGetWidth() const override;
  float fGetHeight() const override;
  // Moves the line to new end points, relative to the control as it stands.
  void fRelayout(MS_VECTOR2 start, MS_VECTOR2 end);

  MC_TEXTURE* fGetTexture() const { return mTexture; }
  float fGetCellWidth() const { return mCellWidth; }
  float fGetTrackLength() const { return mTrackLength; }
  MC_QUAD* fGetDecreaseQuad() const { return mDecreaseQuad.get(); }
  MC_QUAD* fGetIncreaseQuad() const { return mIncreaseQuad.get(); }
  MC_QUAD* fGetThumbQuad() const { return mThumbQuad.get(); }
  MC_QUAD* fGetTrackQuad() const { return mTrackQuad.get(); }
  MS_TRANSFORM3* fGetStartCapTransform() const { return mStartCapTransform.get(); }

 private:
  void fBuild(MS_VECTOR2 start, MS_VECTOR2 end);
  void fTurnPieces(float trackTurn);
  void fShowFrames();

  float mCellWidth = 0.0f;
  float mCellHeight = 0.0f;
  MS_VECTOR2 mOffsetVector12;
  MS_VECTOR2 mFittedStart, mStartCapPosition, mTrackPosition, mEndCapPosition, mFittedEnd;
  float mTrackLength = 0.0f;
  MC_TEXTURE* mTexture = nullptr;
  std::unique_ptr<MS_TRANSFORM3> mStartCapTransform, mEndCapTransform, mTrackTransform;
  std::unique_ptr<MC_QUAD> mDecreaseQuad, mIncreaseQuad, mThumbQuad, mStartCapQuad, mEndCapQuad, mTrackQuad;
};

}  // namespace MRV
