/*
 * Builds a slider from a texture strip cut into thirteen equal cells. Besides the buttons, thumb,
 * caps and track, it adds a fill quad that runs from the start of the travel to the thumb. fBuild
 * runs at once in the texture constructor, or on the first fAcquireResources for the named
 * texture. It creates the four piece transforms and seven quads and sets mBuilt, which gates
 * drawing, fill updates and fRelayout. Input comes only through the pointer and button handlers:
 * each runs the base handler, and an event it reports refreshes the fill and cells before the same
 * type is reported back.
 */
#include "engine/gui/MC_GUI_SLIDER13.h"

#include "engine/core/MR_CONSTANTS.h"
#include "engine/core/MS_DELEGATE.h"
#include "engine/gui/MR_GUI_RESOURCES.h"
#include "engine/gui/MR_SLIDER_STRIP.h"
#include "engine/render/MC_QUAD.h"
#include "engine/render/MC_TEXTURE.h"

namespace MRV {

namespace {

constexpr int kRepeatUV = 3;  // texture addressing that repeats in u and v

// A null texture counts as 0 wide and 0 high.
int fTextureWidth(const MC_TEXTURE* texture) { return texture ? texture->fGetSize().x : 0; }
int fTextureHeight(const MC_TEXTURE* texture) { return texture ? texture->fGetSize().y : 0; }

MS_VECTOR2 fXY(const MS_TRANSFORM3& t) { return MS_VECTOR2(t.position.x, t.position.y); }

void fPlace(MS_TRANSFORM3& t, const MS_VECTOR2& p) {
  t.position.x = p.x;
  t.position.y = p.y;
}

// A new transform hung from parent, so it follows the control.
std::unique_ptr<MS_TRANSFORM3> fChildTransform(MS_TRANSFORM3* parent) {
  auto transform = std::make_unique<MS_TRANSFORM3>();
  transform->parent = parent;
  return transform;
}

}  // namespace

// Cells are first sized from the default texture; nothing is built until fAcquireResources finds
// the named texture and fBuild resizes from it.
MC_GUI_SLIDER13::MC_GUI_SLIDER13(int id, const std::string& textureName, MS_VECTOR2 start, MS_VECTOR2 end,
                                 float radius, float distanceFactor, float minimum, float maximum, float step,
                                 float value)
    : MC_BASESLIDER(id, start, end, static_cast<float>(fTextureWidth(fGuiDefaultTexture()) / CELL_COUNT),
                    radius, distanceFactor, minimum, maximum, step, value),
      mTextureName(textureName),
      mTexture(fGuiDefaultTexture()) {
  mKind = GK_SLIDER;
}

// The cell size and distance factor start at 0 and there is no texture name; the pieces exist only
// once fBuild is called.
MC_GUI_SLIDER13::MC_GUI_SLIDER13(int id) : MC_BASESLIDER(id, 0.0f, 0.0f), mTexture(fGuiDefaultTexture()) {
  mKind = GK_SLIDER;
}

MC_GUI_SLIDER13::MC_GUI_SLIDER13(int id, MC_TEXTURE* texture, MS_VECTOR2 start, MS_VECTOR2 end, float radius,
                                 float distanceFactor, float minimum, float maximum, float step, float value)
    : MC_BASESLIDER(id, start, end, static_cast<float>(fTextureWidth(texture) / CELL_COUNT), radius,
                    distanceFactor, minimum, maximum, step, value),
      mTexture(fGuiDefaultTexture()) {
  mKind = GK_SLIDER;
  // fBuild replaces the default texture set above with the caller's texture; the texture name
  // stays empty.
  fBuild(texture);
}

MC_GUI_SLIDER13::~MC_GUI_SLIDER13() = default;

// A fixed order used for drawing and texture swaps: caps, track, fill, buttons, thumb. An index of
// 7 or more, or a piece not yet built, gives nullptr.
MC_QUAD* MC_GUI_SLIDER13::fQuads(int index) const {
  const std::unique_ptr<MC_QUAD>* all[] = {&mStartCapQuad, &mEndCapQuad,   &mTrackQuad, &mFillQuad,
                                           &mDecreaseQuad, &mIncreaseQuad, &mThumbQuad};
  return index < 7 ? all[index]->get() : nullptr;
}

void MC_GUI_SLIDER13::fBuild(MC_TEXTURE* texture) {
  // Set first, so the fUpdateFill call at the end of this pass is not skipped.
  mBuilt = true;
  const int cell = fTextureWidth(texture) / CELL_COUNT;
  fSetCellSize(cell);
  // The base's stored points are adjusted in place to the cell width and the line is reset from
  // them, unlike fRelayout, which stores the points it is given.
  fFitLine(mStartPoint, mEndPoint, static_cast<float>(cell));
  fSetLine(mStartPoint.x, mStartPoint.y, mEndPoint.x, mEndPoint.y);
  mCellWidth = static_cast<float>(cell);
  mCellHeight = static_cast<float>(fTextureHeight(texture));

  const MS_VECTOR2& s = mStartPoint;
  const MS_VECTOR2& e = mEndPoint;
  // With a direction of (1,0), 20-pixel cells and a factor of 1.5 on a line from x 0 to 200: the
  // offset is 30 and half is 10, the caps sit at 20 and 180, the track centre is at 100, and the
  // track length is 140, with no extra 2 as in MC_GUI_SLIDER12.
  mOffsetCopy = mDirection * mCellWidth * mDistanceFactor;
  const MS_VECTOR2 half = mDirection * mCellWidth * 0.5f;
  mStartCapPosition = s + mOffsetCopy - half;
  mEndCapPosition = e - (mOffsetCopy - half);
  mTrackPosition = (s + e) / 2.0f;
  mTrackLength = ((e - mOffsetCopy) - (s + mOffsetCopy)).fGetLength();
  const MS_VECTOR2 travelStart = s + mOffsetCopy;
  // The fill length is the distance from the start of the travel to the thumb, read from the
  // thumb's transform.
  mFillLength = (fXY(*mThumbTransform) - travelStart).fGetLength();
  mTexture = texture;

  // The transforms come before the quads below, which take their raw pointers.
  mStartCapTransform = fChildTransform(mTransform);
  mEndCapTransform = fChildTransform(mTransform);
  mTrackTransform = fChildTransform(mTransform);
  mFillTransform = fChildTransform(mTransform);
  const float w = mCellWidth, h = mCellHeight;
  mDecreaseQuad.reset(fNewStripQuad(texture, mStartTransform.get(), w, h));
  mIncreaseQuad.reset(fNewStripQuad(texture, mEndTransform.get(), w, h));
  mThumbQuad.reset(fNewStripQuad(texture, mThumbTransform.get(), w, h));
  mStartCapQuad.reset(fNewStripQuad(texture, mStartCapTransform.get(), w, h));
  mEndCapQuad.reset(fNewStripQuad(texture, mEndCapTransform.get(), w, h));
  mTrackQuad.reset(fNewStripQuad(texture, mTrackTransform.get(), w, mTrackLength));
  mFillQuad.reset(fNewStripQuad(texture, mFillTransform.get(), w, mFillLength));
  mThumbQuad->fSetAddressing(kRepeatUV);
  mTrackQuad->fSetAddressing(kRepeatUV);
  fShowFrames();
  // Cells 9 to 12 are the start cap, end cap, tiled track and tiled fill.
  fShowStripCell(mStartCapQuad.get(), CELL_COUNT, 9);
  fShowStripCell(mEndCapQuad.get(), CELL_COUNT, 11);
  fShowStripTile(mTrackQuad.get(), CELL_COUNT, 10, HS_MID);
  fShowStripTile(mFillQuad.get(), CELL_COUNT, 12, HS_MID);

  fPlace(*mStartCapTransform, mStartCapPosition);
  fPlace(*mEndCapTransform, mEndCapPosition);
  fPlace(*mTrackTransform, mTrackPosition);
  // This midpoint placement is replaced by fUpdateFill at the end of the pass, which hangs the
  // fill from the start of the travel.
  fPlace(*mFillTransform, (travelStart + fXY(*mThumbTransform)) / 2.0f);
  fTurnPieces(-HALF_PI);
  fUpdateFill();
}

// The line's angle on every piece; the track and fill turn a further quarter
// so their height runs along the line.
void MC_GUI_SLIDER13::fTurnPieces(float trackTurn) {
  const float angle = fLineAngle();
  for (MS_TRANSFORM3* t :
       {mStartTransform.get(), mEndTransform.get(), mThumbTransform.get(), mStartCapTransform.get(),
        mEndCapTransform.get(), mTrackTransform.get(), mFillTransform.get()}) {
    t->rotation.z = angle;
  }
  // Rotation is assigned from the angle on each call, so fBuild's -HALF_PI and fRelayout's HALF_PI
  // replace each other rather than add up.
  mTrackTransform->rotation.z += trackTurn;
  mFillTransform->rotation.z += trackTurn;
}

void MC_GUI_SLIDER13::fShowFrames() {
  // Each state offsets into its piece's three cells, so increase state 1 shows cell 4 and thumb
  // state 2 shows cell 8.
  fShowStripCell(mDecreaseQuad.get(), CELL_COUNT, mDecreaseState);
  fShowStripCell(mIncreaseQuad.get(), CELL_COUNT, 3 + mIncreaseState);
  fShowStripCell(mThumbQuad.get(), CELL_COUNT, 6 + mThumbState);
}

void MC_GUI_SLIDER13::fUpdateFill() {
  // Does nothing until fBuild has made the fill quad.
  if (!mBuilt || !mFillQuad) return;
  mFillAnchor = mStartPoint + mOffsetCopy;
  // With the travel starting at x 30 and the thumb at 130, the fill is 100 long; the size is cut
  // to whole pixels.
  mFillLength = (fXY(*mThumbTransform) - mFillAnchor).fGetLength();
  mFillQuad->fSetSize(static_cast<float>(static_cast<int>(mCellWidth)),
                      static_cast<float>(static_cast<int>(mFillLength)));
  // The upper-middle hot spot makes the quad hang from the anchor along the line instead of being
  // centred on it; the tile is then redone for the new length.
  mFillQuad->fSetHotSpot(HS_MU, 0.0f, 0.0f);
  fShowStripTile(mFillQuad.get(), CELL_COUNT, 12, HS_MU);
  fPlace(*mFillTransform, mFillAnchor);
}

void MC_GUI_SLIDER13::fUpdateFrames(const MS_GUI_EVENT* record) {
  // A null or empty record leaves mEvent.type as the caller reset it, so nothing is refreshed and
  // GE_NONE is reported.
  if (!record || record->type == GE_NONE) return;
  mEvent.type = record->type;
  fUpdateFill();
  fShowFrames();
}

void MC_GUI_SLIDER13::fSetValue(float value) {
  // The fill is recomputed from the thumb transform as the base leaves it after taking the value.
  MC_BASESLIDER::fSetValue(value);
  fUpdateFill();
}

// No per-frame work: the base's update is not run, so this slider changes only through the pointer
// and button handlers and fSetValue.
MS_GUI_EVENT* MC_GUI_SLIDER13::fUpdate() { return nullptr; }

MS_GUI_EVENT* MC_GUI_SLIDER13::fPointerMove() {
  // Reset first, so a move the base ignores reports GE_NONE.
  mEvent.type = GE_NONE;
  fUpdateFrames(MC_BASESLIDER::fPointerMove());
  return fReport(mEvent.type);
}

MS_GUI_EVENT* MC_GUI_SLIDER13::fButtonDown() {
  mEvent.type = GE_NONE;
  fUpdateFrames(MC_BASESLIDER::fButtonDown());
  return fReport(mEvent.type);
}

// The base's release pass has fired the up delegate once already; a release
// that did something fires it a second time.
MS_GUI_EVENT* MC_GUI_SLIDER13::fButtonUp() {
  mEvent.type = GE_NONE;
  fUpdateFrames(MC_BASESLIDER::fButtonUp());
  // The second call happens only with an up delegate set and an event from the base.
  if (mUpDelegate && mEvent.type != GE_NONE) fInvokeDelegate(mUpDelegate);
  return fReport(mEvent.type);
}

void MC_GUI_SLIDER13::fDraw() {
  // Before fBuild there are no pieces to draw.
  if (!mBuilt) return;
  for (int i = 0; i < 7; ++i) {
    if (MC_QUAD* quad = fQuads(i)) quad->fDrawWorld();
  }
}

float MC_GUI_SLIDER13::fGetWidth() const {
  // Returns 0 until fBuild has made the buttons.
  if (!mDecreaseQuad) return 0.0f;
  return fStripExtent(fXY(*mStartTransform), fXY(*mEndTransform), mCellSize, mDecreaseQuad->fGetHeight(),
                      true)
      .x;
}

float MC_GUI_SLIDER13::fGetHeight() const {
  if (!mDecreaseQuad) return 0.0f;
  return fStripExtent(fXY(*mStartTransform), fXY(*mEndTransform), mCellSize, mDecreaseQuad->fGetHeight(),
                      true)
      .y;
}

void MC_GUI_SLIDER13::fAcquireResources() {
  // The first call builds everything from the named texture. Later calls only point the existing
  // quads at it, keeping the cell sizes and lengths from the first build.
  MC_TEXTURE* texture = fGuiTextureForName(mTextureName);
  if (!mBuilt) {
    fBuild(texture);
    return;
  }
  mTexture = texture;
  for (int i = 0; i < 7; ++i) {
    if (MC_QUAD* quad = fQuads(i)) quad->fSetTexture(texture);
  }
}

void MC_GUI_SLIDER13::fReleaseResources() {
  // Works before building too: fQuads gives nullptr for missing pieces, which the loop skips, and
  // any quads that exist get the default texture.
  fGuiReleaseTexture(mTexture);
  mTexture = fGuiDefaultTexture();
  for (int i = 0; i < 7; ++i) {
    if (MC_QUAD* quad = fQuads(i)) quad->fSetTexture(mTexture);
  }
}

void MC_GUI_SLIDER13::fRelayout(MS_VECTOR2 start, MS_VECTOR2 end) {
  // Does nothing before fBuild.
  if (!mBuilt) return;
  mStartPoint = start;
  mEndPoint = end;
  MS_VECTOR2 fittedStart = start, fittedEnd = end;
  fFitLine(fittedStart, fittedEnd, mCellSize);
  fSetLine(fittedStart.x, fittedStart.y, fittedEnd.x, fittedEnd.y);
  fSetLine(start.x, start.y, end.x, end.y);

  // The ends and thumb are read back from their transforms once the line is set.
  const MS_VECTOR2 s = fXY(*mStartTransform);
  const MS_VECTOR2 e = fXY(*mEndTransform);
  const MS_VECTOR2 thumb = fXY(*mThumbTransform);
  const MS_VECTOR2 d = e - s;
  // Ends at x 0 and 200 with 20-pixel cells and the thumb at 100 give a track 140 long and a fill
  // of int(100 - 40) = 60. The caps sit 22 in from each end, the track at 100 and the fill centre
  // at 40.
  const float w = static_cast<float>(static_cast<int>(mCellWidth));
  mTrackQuad->fSetSize(w, static_cast<float>(static_cast<int>(d.fGetLength() - 3.0f * mCellWidth)));
  mFillQuad->fSetSize(w, static_cast<float>(static_cast<int>((thumb - s).fGetLength() - 2.0f * mCellWidth)));
  fPlace(*mStartCapTransform, s + mDirection * (mCellWidth + 2.0f));
  fPlace(*mEndCapTransform, e - mDirection * (mCellWidth + 2.0f));
  fPlace(*mTrackTransform, s + d / 2.0f);
  mTrackTransform->position.z = 0.0f;
  fPlace(*mFillTransform, s + (thumb - (s + mDirection * mCellWidth)) / 2.0f);
  // All four pieces get middle hot spots here, the fill included; the next fUpdateFill gives the
  // fill its upper-middle hot spot and moves it back to the start of the travel. mTrackLength is
  // not updated.
  for (MC_QUAD* quad : {mStartCapQuad.get(), mEndCapQuad.get(), mTrackQuad.get(), mFillQuad.get()}) {
    quad->fSetHotSpot(HS_MID, 0.0f, 0.0f);
  }
  fTurnPieces(HALF_PI);
}

}  // namespace MRV
