/*
 * A horizontal slider with a track texture that holds the empty and filled track side by side, and
 * a separate thumb texture, both looked up as atlas frames by name. The first fAcquireResources
 * builds the pieces: a track transform under the control, a thumb transform under the track, and a
 * hit rectangle on the thumb. Later calls only rebind the frames. value stays between 0 and 1
 * because fSetValue and pointer drags both pass through fMoveThumbTo's clamp. fDraw draws the
 * track twice, first empty and then filled up to the thumb.
 */
#include "engine/gui/MC_GUI_SIMPLE_SLIDER.h"

#include <cmath>

#include "engine/gui/MR_GUI_RESOURCES.h"
#include "engine/render/MC_QUAD.h"

namespace MRV {

MC_GUI_SIMPLE_SLIDER::MC_GUI_SIMPLE_SLIDER(int id, const std::string& trackTextureName,
                                           const std::string& thumbTextureName)
    : MC_GUI_OBJECT(id), mTrackTextureName(trackTextureName), mThumbTextureName(thumbTextureName) {}

// The textures are given back when the slider is destroyed.
MC_GUI_SIMPLE_SLIDER::~MC_GUI_SIMPLE_SLIDER() { fReleaseResources(); }

void MC_GUI_SIMPLE_SLIDER::fAcquireResources() {
  const MS_ATLAS_FRAME track = fGuiFrameForName(mTrackTextureName);
  const MS_ATLAS_FRAME thumb = fGuiFrameForName(mThumbTextureName);
  // All three exist only after fBuild, so a partial set is rebuilt from scratch.
  if (mTrackQuad && mThumbQuad && mHitArea) {
    mThumbQuad->fRebindFrame(&thumb);
    mTrackQuad->fRebindFrame(&track);
    return;
  }
  fBuild(track, thumb);
}

void MC_GUI_SIMPLE_SLIDER::fBuild(const MS_ATLAS_FRAME& trackTexture, const MS_ATLAS_FRAME& thumbTexture) {
  // The old pieces are freed before the transforms they stand on are replaced.
  mHitArea.reset();
  mThumbQuad.reset();
  mTrackQuad.reset();
  mTrackTransform = std::make_unique<MS_TRANSFORM3>();
  mTrackTransform->parent = mTransform;
  mThumbTransform = std::make_unique<MS_TRANSFORM3>();
  mThumbTransform->parent = mTrackTransform.get();

  mTrackQuad.reset(fGuiNewSprite(trackTexture, mTrackTransform.get()));
  // The texture holds the empty and the filled track side by side.
  mTrackSize = MS_VECTOR2(mTrackQuad->fGetWidth() * 0.5f, mTrackQuad->fGetHeight());
  mTrackQuad->fSetSizeVec(mTrackSize);
  mTrackQuad->fSetHotSpot(HS_MID, 0.0f, 0.0f);
  mThumbQuad.reset(fGuiNewSprite(thumbTexture, mThumbTransform.get()));
  mThumbQuad->fSetHotSpot(HS_MID, 0.0f, 0.0f);
  mThumbSize = MS_VECTOR2(mThumbQuad->fGetWidth(), mThumbQuad->fGetHeight());
  // The distance the thumb's centre can move: a 200 track and a 20 thumb give 180.
  mTravel = mTrackSize.x - mThumbSize.x;
  mHitArea = std::make_unique<MS_HIT_AREA>(HA_RECTANGLE, mThumbTransform.get(), mThumbSize.x, mThumbSize.y);
  // Reapplies the stored value, so a value set before building places the thumb.
  fSetValue(value);
}

void MC_GUI_SIMPLE_SLIDER::fReleaseResources() {
  for (MC_QUAD* quad : {mTrackQuad.get(), mThumbQuad.get()}) {
    if (!quad) continue;
    // Each texture is released and replaced by the default one, so the quads can still draw and
    // the next acquisition rebinds them instead of rebuilding.
    fGuiReleaseTexture(quad->fGetTexture());
    quad->fSetTexture(fGuiDefaultTexture());
  }
}

float MC_GUI_SIMPLE_SLIDER::fTrackCentreX() const { return mTrackTransform->fGetWorld().position.x; }

void MC_GUI_SIMPLE_SLIDER::fMoveThumbTo(int x) {
  // These are world x limits for the thumb's centre: a track centre of 300 and a travel of 180
  // give 210 to 390.
  const float left = fTrackCentreX() - mTravel / 2.0f;
  const float right = left + mTravel;
  // x is clamped to the truncated limits. With the limits above, 500 becomes 390 (value 1), and
  // 255 gives value 0.25.
  float p = static_cast<float>(x) > left ? static_cast<float>(x) : std::trunc(left);
  if (!(right > p)) p = std::trunc(right);
  // A thumb as wide as the track has nowhere to travel: the value stays at 0
  // rather than becoming a division by zero.
  value = mTravel > 0.0f ? (p - left) / mTravel : 0.0f;
  // The position is local to the track transform, so value 0.25 puts the thumb at 180 x -0.25 =
  // -45.
  if (mThumbQuad) mThumbTransform->fSetPosition(mTravel * (value - 0.5f), 0.0f, 0.0f);
}

void MC_GUI_SIMPLE_SLIDER::fSetValue(float newValue) {
  value = newValue;
  if (!mTrackQuad) return;
  // The value becomes a whole-pixel x and then goes back through the clamp. So 1.5 ends at 1, and
  // 0.333 gives x 269 and value 0.328.
  fMoveThumbTo(static_cast<int>(mTravel * newValue + fTrackCentreX() - mTravel / 2.0f));
}

// The slider reports nothing per frame.
MS_GUI_EVENT* MC_GUI_SIMPLE_SLIDER::fUpdate() { return nullptr; }

// Any press over the thumb starts a drag, whichever button it was.
MS_GUI_EVENT* MC_GUI_SIMPLE_SLIDER::fButtonDown() {
  mEvent.type = GE_NONE;
  if (!fPointerIn(mHitArea.get())) return nullptr;
  mDragging = true;
  return fReport(GE_DOWN);
}

MS_GUI_EVENT* MC_GUI_SIMPLE_SLIDER::fPointerMove() {
  mEvent.type = GE_NONE;
  // Only a press that began over the thumb moves it, and only along x.
  if (!mDragging) return nullptr;
  fMoveThumbTo(fPointerX());
  return fReport(GE_GRAB);
}

MS_GUI_EVENT* MC_GUI_SIMPLE_SLIDER::fButtonUp() {
  mEvent.type = GE_NONE;
  if (!mDragging) return nullptr;
  mDragging = false;
  return fReport(GE_UP);
}

// The drag ends without reporting an event.
void MC_GUI_SIMPLE_SLIDER::fCancelPress() { mDragging = false; }

void MC_GUI_SIMPLE_SLIDER::fDraw() {
  if (!mTrackQuad) return;
  fDrawTrack();
  if (mThumbQuad) mThumbQuad->fDrawWorld();
}

void MC_GUI_SIMPLE_SLIDER::fDrawTrack() {
  const float width = mTrackSize.x;
  // The empty left half is drawn across the whole track.
  mTrackQuad->fSetUv(0.0f, 0.0f, 0.5f, 1.0f);
  mTrackQuad->fSetWidth(width);
  mTrackQuad->fDrawWorld();
  if (width <= 0.0f) return;
  const float thumbX = mThumbTransform->fGetWorld().position.x;
  // Measured over the full track width, not the travel; a thumb at 255 on a 200-wide track centred
  // at 300 gives 0.275.
  const float filled = (thumbX - (fTrackCentreX() - 0.5f * width)) / width;
  // The pivot stays at the full track's centre, so the narrower quad still
  // starts at the track's left edge.
  mTrackQuad->fSetUv(0.5f, 0.0f, 0.5f + 0.5f * filled, 1.0f);
  // The second pass shows the filled right half cropped to that fraction.
  mTrackQuad->fSetWidth(width * filled);
  mTrackQuad->fDrawWorld();
}

}  // namespace MRV
