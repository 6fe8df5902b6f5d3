#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/MS_VECTOR2.h"
#include "engine/gui/MC_GUI_OBJECT.h"
#include "engine/gui/MS_HIT_AREA.h"

namespace MRV {

class MC_QUAD;
class MC_TEXTURE;

// The drawn part of a scroll bar: a track between a start and an end point,
// a button at each end, a thumb and two end caps, all cut from one strip of
// twelve cells (buttons 0-2 and 3-5, thumb 6-8, caps 9 and 11, track 10
// repeated along its length). Built once by its constructor; it has no value
// and takes no input, and draws a point outline of its three hit circles for
// debugging. Owns its sprites, transforms and hit circles; the texture is
// given back through DLG_RELEASE_RESOURCE when it is destroyed.
class MC_GUI_SCROLL_BAR12 : public MC_GUI_OBJECT {
 public:
  static constexpr int CELL_COUNT = 12;
  static constexpr float HIT_RADIUS = 15.0f;
  static constexpr float POINT_SIZE = 5.0f;
  static constexpr uint32_t CENTRE_COLOR = 0xFFFF0000u;
  static constexpr uint32_t RIGHT_COLOR = 0xFF00FF00u;
  static constexpr uint32_t LEFT_COLOR = 0xFF0000FFu;

  MC_GUI_SCROLL_BAR12(int id, MC_TEXTURE* texture);
  ~MC_GUI_SCROLL_BAR12() override;

  void fDraw() override;

  MC_TEXTURE* fGetTexture() const { return mTexture; }
  MC_QUAD* fGetStartButton() const { return mStartButton.get(); }
  MC_QUAD* fGetEndButton() const { return mEndButton.get(); }
  MC_QUAD* fGetThumb() const { return mThumb.get(); }
  MC_QUAD* fGetStartCap() const { return mStartCap.get(); }
  MC_QUAD* fGetEndCap() const { return mEndCap.get(); }
  MC_QUAD* fGetTrack() const { return mTrack.get(); }
  const MS_HIT_AREA* fGetStartHitArea() const { return mStartHit.get(); }
  const MS_HIT_AREA* fGetEndHitArea() const { return mEndHit.get(); }
  const MS_HIT_AREA* fGetThumbHitArea() const { return mThumbHit.get(); }
  MS_TRANSFORM3* fGetStartTransform() const { return mStartTransform.get(); }
  MS_TRANSFORM3* fGetEndTransform() const { return mEndTransform.get(); }
  MS_TRANSFORM3* fGetThumbTransform() const { return mThumbTransform.get(); }

 private:
  void fBuild(MC_TEXTURE* texture);
  void fPlacePieces(float size);
  void fTurnPieces();
  static void fDrawOutline(const MS_HIT_AREA& area);

  MC_TEXTURE* mTexture = nullptr;
  int mStartState = 0;
  int mEndState = 0;
  int mThumbState = 0;
  std::unique_ptr<MC_QUAD> mStartButton;
  std::unique_ptr<MC_QUAD> mEndButton;
  std::unique_ptr<MC_QUAD> mThumb;
  std::unique_ptr<MC_QUAD> mStartCap;
  std::unique_ptr<MC_QUAD> mEndCap;
  std::unique_ptr<MC_QUAD> mTrack;
  MS_VECTOR2 mStartCapOffset;
  MS_VECTOR2 mDirection;
  std::unique_ptr<MS_HIT_AREA> mStartHit;
  std::unique_ptr<MS_HIT_AREA> mEndHit;
  std::unique_ptr<MS_HIT_AREA> mThumbHit;
  std::unique_ptr<MS_TRANSFORM3> mStartTransform;
  std::unique_ptr<MS_TRANSFORM3> mEndTransform;
  std::unique_ptr<MS_TRANSFORM3> mThumbTransform;
};

}  // namespace MRV
