#pragma once

#include <memory>
#include <string>

#include "engine/core/MS_VECTOR2.h"
#include "engine/gui/MC_GUI_OBJECT.h"
#include "engine/gui/MS_HIT_AREA.h"
#include "engine/render/MS_ATLAS_FRAME.h"

namespace MRV {

class MC_QUAD;
class MC_TEXTURE;

// A light horizontal slider with a value from 0 to 1: a track picture whose
// texture holds the empty track (left half) and the filled track (right half)
// side by side, and a thumb dragged along it. The options screen reads its
// value as a volume. Owns its two quads, their transforms and the thumb's hit
// rectangle, built at the first resource acquisition.
class MC_GUI_SIMPLE_SLIDER : public MC_GUI_OBJECT {
 public:
  MC_GUI_SIMPLE_SLIDER(int id, const std::string& trackTextureName, const std::string& thumbTextureName);
  ~MC_GUI_SIMPLE_SLIDER() override;

  MS_GUI_EVENT* fUpdate() override;
  MS_GUI_EVENT* fButtonUp() override;
  MS_GUI_EVENT* fButtonDown() override;
  MS_GUI_EVENT* fPointerMove() override;
  void fDraw() override;
  // Ends a drag without its release: the thumb stays where it is, with its value.
  void fCancelPress() override;
  void fAcquireResources() override;
  void fReleaseResources() override;

  // Puts the thumb on the whole pixel nearest below the value's place, clamped
  // to the track, and takes the value back from that pixel.
  void fSetValue(float value);
  // The thumb's centre to screen x, clamped to the travel.
  void fMoveThumbTo(int x);
  // The empty track, then the filled part from its left edge to under the thumb.
  void fDrawTrack();

  float fGetValue() const { return value; }
  float fGetTravel() const { return mTravel; }
  bool fIsDragging() const { return mDragging; }
  const MS_VECTOR2& fGetTrackSize() const { return mTrackSize; }
  const MS_VECTOR2& fGetThumbSize() const { return mThumbSize; }
  MC_QUAD* fGetTrackQuad() const { return mTrackQuad.get(); }
  MC_QUAD* fGetThumbQuad() const { return mThumbQuad.get(); }
  const MS_HIT_AREA* fGetHitArea() const { return mHitArea.get(); }

  // 0 to 1; the options screen reads it directly.
  float value = 0.0f;

 private:
  void fBuild(const MS_ATLAS_FRAME& trackTexture, const MS_ATLAS_FRAME& thumbTexture);
  float fTrackCentreX() const;

  std::string mTrackTextureName;
  std::string mThumbTextureName;
  MS_VECTOR2 mThumbSize;
  MS_VECTOR2 mTrackSize;
  std::unique_ptr<MS_TRANSFORM3> mTrackTransform, mThumbTransform;
  std::unique_ptr<MC_QUAD> mTrackQuad, mThumbQuad;
  std::unique_ptr<MS_HIT_AREA> mHitArea;
  float mTravel = 0.0f;
  bool mDragging = false;
};

}  // namespace MRV
