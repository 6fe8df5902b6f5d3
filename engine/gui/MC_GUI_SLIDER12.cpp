/*
 * Builds a slider from one texture strip cut into twelve equal cells. The constructors size the
 * cells from the texture, and fBuild creates the cap and track transforms and six quads, then
 * places and turns them along the line. On every fUpdate, fShowFrames picks the button and thumb
 * cells from the base's states. fDraw paints the six quads, and fRelayout resizes and re-places
 * only the caps and track after the line moves. Every constructor builds, so the quads exist for
 * the object's whole life, and the destructor hands the texture back through the release delegate.
 */
#include "engine/gui/MC_GUI_SLIDER12.h"

#include "engine/core/MR_CONSTANTS.h"
#include "engine/core/MR_GLOBALS.h"
#include "engine/core/MS_DELEGATE.h"
#include "engine/gui/MR_SLIDER_STRIP.h"
#include "engine/render/MC_QUAD.h"
#include "engine/render/MC_TEXTURE.h"

namespace MRV {

namespace {

// The cell width is the texture width over CELL_COUNT, so a 240-pixel strip gives 20; a null
// texture gives 0.
float fCell(const MC_TEXTURE* texture) {
  return static_cast<float>((texture ? texture->fGetSize().x : 0) / MC_GUI_SLIDER12::CELL_COUNT);
}
// The strip's full height is used as every cell's height; a null texture gives 0.
float fStripHeight(const MC_TEXTURE* texture) {
  return texture ? static_cast<float>(texture->fGetSize().y) : 0.0f;
}

MS_VECTOR2 fXY(const MS_TRANSFORM3& t) { return MS_VECTOR2(t.position.x, t.position.y); }

// Only x and y are set, so the transform's z stays as it was.
void fPlace(MS_TRANSFORM3& t, const MS_VECTOR2& p) {
  t.position.x = p.x;
  t.position.y = p.y;
}

}  // namespace

MC_GUI_SLIDER12::MC_GUI_SLIDER12(int id, MC_TEXTURE* texture, MS_VECTOR2 start, MS_VECTOR2 end, float radius,
                                 float distanceFactor, float minimum, float maximum, float step, float value)
    : MC_BASESLIDER(id, start, end, fCell(texture), radius, distanceFactor, minimum, maximum, step, value),
      mCellWidth(fCell(texture)),
      mCellHeight(fStripHeight(texture)),
      mTexture(texture) {
  // The base keeps the points as given; only the copies passed to fBuild are adjusted by fFitLine
  // to the cell width.
  MS_VECTOR2 s = start, e = end;
  fFitLine(s, e, mCellWidth);
  fBuild(s, e);
}

MC_GUI_SLIDER12::MC_GUI_SLIDER12(int id, MC_TEXTURE* texture, MS_VECTOR2 start, MS_VECTOR2 end, float radius,
                                 float minimum, float maximum, float step, float value)
    : MC_GUI_SLIDER12(id, texture, start, end, radius, 1.5f, minimum, maximum, step, value) {}

MC_GUI_SLIDER12::MC_GUI_SLIDER12(int id, MC_TEXTURE* texture, float distanceFactor)
    : MC_BASESLIDER(id, fCell(texture), distanceFactor),
      mCellWidth(fCell(texture)),
      mCellHeight(fStripHeight(texture)),
      mTexture(texture) {
  // Builds on the line the base constructor set up, reading its end points back from the start and
  // end transforms.
  fBuild(fXY(*mStartTransform), fXY(*mEndTransform));
}

// The texture came from the repository through the layout reader; the
// application's release delegate gives it back.
MC_GUI_SLIDER12::~MC_GUI_SLIDER12() {
  // Skipped when there is no decrease quad or it holds no texture; that quad's texture is the one
  // all six quads were built with.
  if (mDecreaseQuad && mDecreaseQuad->fGetTexture())
    fInvokeDelegate(DLG_RELEASE_RESOURCE, mDecreaseQuad->fGetTexture());
}

void MC_GUI_SLIDER12::fBuild(MS_VECTOR2 start, MS_VECTOR2 end) {
  mFittedStart = start;
  mFittedEnd = end;
  // With a direction of (1,0), 20-pixel cells and a factor of 1.5 on a line from x 0 to 200: half
  // is 10 and the offset 30, the caps sit at 20 and 180, the track centre is at 100, and the track
  // is |170 - 30| + 2 = 142 long.
  const MS_VECTOR2 half = mDirection * mCellWidth / 2.0f;
  mOffsetVector12 = mDirection * mCellWidth * mDistanceFactor;
  mStartCapPosition = start + mOffsetVector12 - half;
  mTrackPosition = (start + end) / 2.0f;
  mEndCapPosition = end - (mOffsetVector12 - half);
  mTrackLength = ((end - mOffsetVector12) - (start + mOffsetVector12)).fGetLength() + 2.0f;

  // The transforms must exist before the quads below, which take their raw pointers; each one
  // hangs from the control's transform.
  for (auto* transform : {&mStartCapTransform, &mEndCapTransform, &mTrackTransform}) {
    *transform = std::make_unique<MS_TRANSFORM3>();
    (*transform)->parent = mTransform;
  }
  const float w = mCellWidth, h = mCellHeight;
  mDecreaseQuad.reset(fNewStripQuad(mTexture, mStartTransform.get(), w, h));
  mIncreaseQuad.reset(fNewStripQuad(mTexture, mEndTransform.get(), w, h));
  mThumbQuad.reset(fNewStripQuad(mTexture, mThumbTransform.get(), w, h));
  mStartCapQuad.reset(fNewStripQuad(mTexture, mStartCapTransform.get(), w, h));
  mEndCapQuad.reset(fNewStripQuad(mTexture, mEndCapTransform.get(), w, h));
  // The track quad is one cell wide and mTrackLength tall; the extra quarter turn in fTurnPieces
  // lays that height along the line.
  mTrackQuad.reset(fNewStripQuad(mTexture, mTrackTransform.get(), w, mTrackLength));
  fShowFrames();
  // Cells 9, 11 and 10 are the start cap, end cap and tiled track; fShowFrames has already picked
  // the button and thumb cells.
  fShowStripCell(mStartCapQuad.get(), CELL_COUNT, 9);
  fShowStripCell(mEndCapQuad.get(), CELL_COUNT, 11);
  fShowStripTile(mTrackQuad.get(), CELL_COUNT, 10, HS_MID);
  fPlace(*mStartCapTransform, mStartCapPosition);
  fPlace(*mEndCapTransform, mEndCapPosition);
  fPlace(*mTrackTransform, mTrackPosition);
  fTurnPieces(-HALF_PI);
}

void MC_GUI_SLIDER12::fTurnPieces(float trackTurn) {
  const float angle = fLineAngle();
  for (MS_TRANSFORM3* t : {mStartTransform.get(), mEndTransform.get(), mThumbTransform.get(),
                           mStartCapTransform.get(), mEndCapTransform.get(), mTrackTransform.get()}) {
    t->rotation.z = angle;
  }
  // Rotation is assigned from the line angle on each call, so fBuild's -HALF_PI and fRelayout's
  // HALF_PI replace each other rather than add up.
  mTrackTransform->rotation.z += trackTurn;
}

void MC_GUI_SLIDER12::fShowFrames() {
  // Each state offsets into its piece's block: decrease from cell 0, increase from 3, thumb from
  // 6, so increase state 1 shows cell 4.
  fShowStripCell(mDecreaseQuad.get(), CELL_COUNT, mDecreaseState);
  fShowStripCell(mIncreaseQuad.get(), CELL_COUNT, 3 + mIncreaseState);
  fShowStripCell(mThumbQuad.get(), CELL_COUNT, 6 + mThumbState);
}

MS_GUI_EVENT* MC_GUI_SLIDER12::fUpdate() {
  MS_GUI_EVENT* record = MC_BASESLIDER::fUpdate();
  // Frames are refreshed after the base's pass, so a state it changed shows in the same frame.
  fShowFrames();
  return record;
}

void MC_GUI_SLIDER12::fDraw() {
  for (MC_QUAD* quad : {mStartCapQuad.get(), mEndCapQuad.get(), mTrackQuad.get(), mDecreaseQuad.get(),
                        mIncreaseQuad.get(), mThumbQuad.get()}) {
    quad->fDrawWorld();
  }
}

float MC_GUI_SLIDER12::fGetWidth() const {
  // The extent comes from the two end transforms, the cell size and the decrease quad's height;
  // that quad is always set because every constructor builds.
  return fStripExtent(fXY(*mStartTransform), fXY(*mEndTransform), mCellSize, mDecreaseQuad->fGetHeight(),
                      false)
      .x;
}

float MC_GUI_SLIDER12::fGetHeight() const {
  return fStripExtent(fXY(*mStartTransform), fXY(*mEndTransform), mCellSize, mDecreaseQuad->fGetHeight(),
                      false)
      .y;
}

void MC_GUI_SLIDER12::fRelayout(MS_VECTOR2 start, MS_VECTOR2 end) {
  fSetLine(start.x, start.y, end.x, end.y);
  const MS_VECTOR2 d = end - start;
  // Sizes are whole pixels: a line from x 0 to 200 with 20-pixel cells gives a track 20 wide and
  // 140 long, with caps 22 pixels in from each end.
  mTrackQuad->fSetSize(static_cast<float>(static_cast<int>(mCellWidth)),
                       static_cast<float>(static_cast<int>(d.fGetLength() - 3.0f * mCellWidth)));
  fPlace(*mStartCapTransform, start + mDirection * (mCellWidth + 2.0f));
  fPlace(*mEndCapTransform, end - mDirection * (mCellWidth + 2.0f));
  fPlace(*mTrackTransform, start + d / 2.0f);
  // The track sits at the line's midpoint with z reset to 0; mTrackLength and the fitted points
  // keep their built values.
  mTrackTransform->position.z = 0.0f;
  for (MC_QUAD* quad : {mStartCapQuad.get(), mEndCapQuad.get(), mTrackQuad.get()})
    quad->fSetHotSpot(HS_MID, 0.0f, 0.0f);
  fTurnPieces(HALF_PI);
}

}  // namespace MRV
