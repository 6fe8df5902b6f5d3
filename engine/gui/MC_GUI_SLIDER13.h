#pragma once

#include <memory>
#include <string>

#include "engine/gui/MC_BASESLIDER.h"

namespace MRV {

class MC_QUAD;
class MC_TEXTURE;

// A slider drawn from a strip of 13 equal cells: decrease button (cells 0-2),
// increase button (3-5), thumb (6-8), start cap (9), track (10, tiled), end
// cap (11) and a fill (12, tiled) from the start of the travel to the thumb.
// It takes its texture by name and builds its pieces at the first resource
// acquisition; the list box uses one as its scroller. Owns its seven quads and
// the four transforms of the caps, track and fill.
class MC_GUI_SLIDER13 : public MC_BASESLIDER {
 public:
  static constexpr int CELL_COUNT = 13;

  MC_GUI_SLIDER13(int id, const std::string& textureName, MS_VECTOR2 start, MS_VECTOR2 end, float radius,
                  float distanceFactor, float minimum, float maximum, float step, float value);
  explicit MC_GUI_SLIDER13(int id);
  // Built at once from a texture the caller keeps.
  MC_GUI_SLIDER13(int id, MC_TEXTURE* texture, MS_VECTOR2 start, MS_VECTOR2 end, float radius,
                  float distanceFactor, float minimum, float maximum, float step, float value);
  ~MC_GUI_SLIDER13() override;

  MS_GUI_EVENT* fUpdate() override;
  MS_GUI_EVENT* fButtonUp() override;
  MS_GUI_EVENT* fButtonDown() override;
  MS_GUI_EVENT* fPointerMove() override;
  void fDraw() override;
  float fGetWidth() const override;
  float fGetHeight() const override;
  void fAcquireResources() override;
  void fReleaseResources() override;
  void fSetValue(float value) override;

  void fBuild(MC_TEXTURE* texture);
  // The fill hangs from where the thumb sits at the minimum down to the thumb.
  void fUpdateFill();
  void fUpdateFrames(const MS_GUI_EVENT* record);
  // Moves the line to new end points (the list box does on resizing).
  void fRelayout(MS_VECTOR2 start, MS_VECTOR2 end);

  bool fIsBuilt() const { return mBuilt; }
  const std::string& fGetTextureName() const { return mTextureName; }
  MC_TEXTURE* fGetTexture() const { return mTexture; }
  float fGetCellWidth() const { return mCellWidth; }
  float fGetCellHeight() const { return mCellHeight; }
  const MS_VECTOR2& fGetFillAnchor() const { return mFillAnchor; }
  float fGetFillLength() const { return mFillLength; }
  float fGetTrackLength() const { return mTrackLength; }
  MC_QUAD* fGetDecreaseQuad() const { return mDecreaseQuad.get(); }
  MC_QUAD* fGetIncreaseQuad() const { return mIncreaseQuad.get(); }
  MC_QUAD* fGetThumbQuad() const { return mThumbQuad.get(); }
  MC_QUAD* fGetStartCapQuad() const { return mStartCapQuad.get(); }
  MC_QUAD* fGetEndCapQuad() const { return mEndCapQuad.get(); }
  MC_QUAD* fGetTrackQuad() const { return mTrackQuad.get(); }
  MC_QUAD* fGetFillQuad() const { return mFillQuad.get(); }

 private:
  MC_QUAD* fQuads(int index) const;
  void fTurnPieces(float trackTurn);
  void fShowFrames();

  std::string mTextureName;
  MC_TEXTURE* mTexture = nullptr;
  std::unique_ptr<MS_TRANSFORM3> mStartCapTransform, mEndCapTransform, mTrackTransform, mFillTransform;
  std::unique_ptr<MC_QUAD> mDecreaseQuad, mIncreaseQuad, mThumbQuad;
  std::unique_ptr<MC_QUAD> mStartCapQuad, mEndCapQuad, mTrackQuad, mFillQuad;
  float mCellWidth = 0.0f;
  float mCellHeight = 0.0f;
  MS_VECTOR2 mOffsetCopy;
  MS_VECTOR2 mStartCapPosition, mTrackPosition, mEndCapPosition;
  MS_VECTOR2 mFillAnchor;
  float mFillLength = 0.0f;
  float mTrackLength = 0.0f;
  bool mBuilt = false;
};

}  // namespace MRV
