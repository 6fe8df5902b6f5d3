/*
 * Builds the static picture of a scroll bar from one texture cut into twelve cells. Three
 * transforms under the control carry the start button, the end button and the thumb, each with a
 * hit circle. The caps and the track use their own sprites' transforms, also parented to the
 * control. The constructor makes the transforms and circles before fBuild, because fBuild sizes
 * every piece from the start circle's radius and measures the track between the start and end
 * transforms. fBuild then picks each cell, places the pieces (fPlacePieces) and turns them
 * (fTurnPieces). The destructor frees the sprites before the transforms and returns the texture
 * through a delegate.
 */
#include "engine/gui/MC_GUI_SCROLL_BAR12.h"

#include <cmath>

#include "engine/core/MR_GLOBALS.h"
#include "engine/core/MS_DELEGATE.h"
#include "engine/gui/MR_GUI_RESOURCES.h"
#include "engine/render/MC_QUAD.h"
#include "engine/render/MC_RENDERER.h"

namespace MRV {

namespace {

// Fixed cells of the strip, each used as a frame index.
constexpr int START_CAP_CELL = 9;
constexpr int TRACK_CELL = 10;
constexpr int END_CAP_CELL = 11;
// Each is the first of three consecutive cells; a state from 0 to 2 is added to it.
constexpr int END_BUTTON_FIRST = 3;
constexpr int THUMB_FIRST = 6;
// The track's cell as a shift of u: ten twelfths of the strip.
constexpr float TRACK_U = 0.8333333f;
constexpr float HALF_TURN = 3.14f;
constexpr float QUARTER_TURN = 1.57f;

std::unique_ptr<MS_TRANSFORM3> fNewPoint(MS_TRANSFORM3* parent) {
  auto transform = std::make_unique<MS_TRANSFORM3>();
  transform->parent = parent;
  return transform;
}

// Truncates toward zero to whole pixels: 29.7 becomes 29, and -3.5 becomes -3.
float fTrunc(float value) { return static_cast<float>(static_cast<int>(value)); }

}  // namespace

MC_GUI_SCROLL_BAR12::MC_GUI_SCROLL_BAR12(int id, MC_TEXTURE* texture)
    : MC_GUI_OBJECT(id),
      mStartTransform(fNewPoint(mTransform)),
      mEndTransform(fNewPoint(mTransform)),
      mThumbTransform(fNewPoint(mTransform)) {
  // The radius goes in the width field, which fBuild doubles to size the sprites.
  mStartHit = std::make_unique<MS_HIT_AREA>(HA_CIRCLE, mStartTransform.get(), HIT_RADIUS, 0.0f);
  mEndHit = std::make_unique<MS_HIT_AREA>(HA_CIRCLE, mEndTransform.get(), HIT_RADIUS, 0.0f);
  mThumbHit = std::make_unique<MS_HIT_AREA>(HA_CIRCLE, mThumbTransform.get(), HIT_RADIUS, 0.0f);
  fBuild(texture);
}

MC_GUI_SCROLL_BAR12::~MC_GUI_SCROLL_BAR12() {
  // The sprites go before the transforms they stand on.
  mStartButton.reset();
  mEndButton.reset();
  mThumb.reset();
  fInvokeDelegate(DLG_RELEASE_RESOURCE, mTexture);
}

void MC_GUI_SCROLL_BAR12::fBuild(MC_TEXTURE* texture) {
  mTexture = texture;
  mStartButton.reset(fGuiNewSprite(texture, mStartTransform.get()));
  mEndButton.reset(fGuiNewSprite(texture, mEndTransform.get()));
  mThumb.reset(fGuiNewSprite(texture, mThumbTransform.get()));
  mStartCap.reset(fGuiNewSprite(texture, nullptr));
  mEndCap.reset(fGuiNewSprite(texture, nullptr));
  mTrack.reset(fGuiNewSprite(texture, nullptr));
  for (MC_QUAD* own : {mStartCap.get(), mEndCap.get(), mTrack.get()})
    own->fGetTransform()->parent = mTransform;

  // The diameter: a radius of 15 gives 30-pixel pieces.
  const float size = 2.0f * mStartHit->width;
  for (MC_QUAD* piece :
       {mStartButton.get(), mEndButton.get(), mThumb.get(), mStartCap.get(), mEndCap.get()}) {
    piece->fSetSize(fTrunc(size), fTrunc(size));
  }
  const MS_VECTOR2 line = mEndTransform->fGetPosition() - mStartTransform->fGetPosition();
  // The endpoint distance less three diameters; endpoints 200 apart with size 30 give a track 110
  // long.
  const float length = fTrunc(line.fGetLength() - 3.0f * size);
  // Texture pixels one to one, so the track's cell repeats along its length.
  const float textureWidth = texture ? static_cast<float>(texture->fGetSize().x) : 0.0f;
  // Sizing to one cell first (a 360-wide texture gives 30) makes fSetUvFromSize span one cell. The
  // shift then moves that span onto cell 10, and the later fSetSize gives the shown width.
  mTrack->fSetSize(fTrunc(textureWidth / CELL_COUNT), length);
  mTrack->fSetUvFromSize();
  mTrack->fMoveUV(TRACK_U, 0.0f);
  mTrack->fSetSize(fTrunc(size), length);

  for (MC_QUAD* piece :
       {mStartButton.get(), mEndButton.get(), mThumb.get(), mStartCap.get(), mEndCap.get(), mTrack.get()}) {
    piece->fSetHotSpot(HS_MID, 0.0f, 0.0f);
  }
  // The button and thumb frames add their state to the first cell of their run.
  mStartButton->fSetGridFrame(CELL_COUNT, 1, mStartState, false);
  mEndButton->fSetGridFrame(CELL_COUNT, 1, mEndState + END_BUTTON_FIRST, false);
  mThumb->fSetGridFrame(CELL_COUNT, 1, mThumbState + THUMB_FIRST, false);
  mStartCap->fSetGridFrame(CELL_COUNT, 1, START_CAP_CELL, false);
  mEndCap->fSetGridFrame(CELL_COUNT, 1, END_CAP_CELL, false);
  fPlacePieces(mStartHit->width);
  fTurnPieces();
}

void MC_GUI_SCROLL_BAR12::fPlacePieces(float radius) {
  const MS_VECTOR2 start = mStartTransform->fGetPosition();
  const MS_VECTOR2 end = mEndTransform->fGetPosition();
  const MS_VECTOR2 capAt = start + mStartCapOffset;
  mStartCap->fSetPosition(capAt.x, capAt.y, 0.0f);
  // The end cap sits two radii back from the end along mDirection; with radius 15, end (100,0) and
  // direction (1,0) it lands at (70,0).
  const MS_VECTOR2 endCapAt = end - mDirection * (2.0f * radius);
  mEndCap->fSetPosition(endCapAt.x, endCapAt.y, 0.0f);
  // The track is centred halfway between the two end points.
  const MS_VECTOR2 middle = start + (end - start) * 0.5f;
  mTrack->fSetPosition(middle.x, middle.y, 0.0f);
}

void MC_GUI_SCROLL_BAR12::fTurnPieces() {
  const bool downwards = mStartTransform->position.y < mEndTransform->position.y;
  // The angle comes from the direction's x through acos. When the start's y is not below the
  // end's, the angle is taken from the negated x plus a half turn, so both orientations get
  // distinct angles.
  const float angle = downwards ? std::acos(mDirection.x) : std::acos(-mDirection.x) + HALF_TURN;
  for (MS_TRANSFORM3* turned : {mTrack->fGetTransform(), mEndCap->fGetTransform(), mStartCap->fGetTransform(),
                                mThumbTransform.get(), mEndTransform.get(), mStartTransform.get()}) {
    turned->rotation.z = angle;
  }
  // The track runs along its height, so it gets a quarter turn less than the other pieces.
  mTrack->fGetTransform()->rotation.z -= QUARTER_TURN;
}

void MC_GUI_SCROLL_BAR12::fDraw() {
  // The caps and the track go first so the buttons and the thumb are drawn over them.
  for (MC_QUAD* piece :
       {mStartCap.get(), mEndCap.get(), mTrack.get(), mStartButton.get(), mEndButton.get(), mThumb.get()}) {
    piece->fDrawWorld();
  }
  fDrawOutline(*mStartHit);
  fDrawOutline(*mThumbHit);
  fDrawOutline(*mEndHit);
}

// The circle's own position, not composed with its parents.
void MC_GUI_SCROLL_BAR12::fDrawOutline(const MS_HIT_AREA& area) {
  // Without a renderer or an owning transform there is nothing to place the points on.
  if (!mcRENDERER || !area.owner) return;
  const float x = area.owner->position.x;
  const float y = area.owner->position.y;
  const float w = area.width / 2.0f;
  const float h = area.height / 2.0f;
  auto point = [](float px, float py, uint32_t color) {
    mcRENDERER->fDrawPoint(static_cast<int>(px), static_cast<int>(py), color, POINT_SIZE);
  };
  // The centre point and four corner points, with the right pair and the left pair in different
  // colours.
  point(x, y, CENTRE_COLOR);
  point(x + w, y + h, RIGHT_COLOR);
  point(x + w, y - h, RIGHT_COLOR);
  point(x - w, y + h, LEFT_COLOR);
  point(x - w, y - h, LEFT_COLOR);
}

}  // namespace MRV
