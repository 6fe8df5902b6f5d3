/*
 * A slider control built from three pieces: a decrease button at the line's start, an increase
 * button at its end and a thumb between them, each with its own transform parented to the
 * control's transform and a circular hit area. fSetLine and fSetRange turn the line into an offset
 * vector and a per-unit step vector, which fSetValue uses to place the thumb. The pointer is
 * handled in two ways that share the same piece states: event calls (fPointerMove, fButtonDown,
 * fButtonUp) and a per-frame pass (fUpdate), both testing the pointer against an ellipse around
 * the line.
 */
#include "engine/gui/MC_BASESLIDER.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MR_CONSTANTS.h"
#include "engine/core/MS_DELEGATE.h"
#include "engine/render/MC_RENDERER.h"

namespace MRV {

namespace {

constexpr float kLineSlack = 0.05f;  // the ellipse's focal sum exceeds the line's length by this share
constexpr int kDebugPoints = 90;

MS_VECTOR2 fXY(const MS_VECTOR3& v) { return MS_VECTOR2(v.x, v.y); }

// Used wherever the pointer is compared with a piece, since piece transforms hold positions
// relative to the control.
MS_VECTOR2 fWorldXY(const MS_TRANSFORM3& transform) {
  return fXY(transform.fGetWorld(false, false, false).position);
}

void fPlace(MS_TRANSFORM3& transform, const MS_VECTOR2& p) {
  transform.position.x = p.x;
  transform.position.y = p.y;
}

float fTrunc(float v) { return std::trunc(v); }

}  // namespace

// Order matters: range, step and value are stored before fSetLine, because fSetLine ends in
// fSetRange and fSetValue, which also need the pieces from fCreatePieces and the button offset
// from fSetCellSize.
MC_BASESLIDER::MC_BASESLIDER(int id, MS_VECTOR2 start, MS_VECTOR2 end, float cellSize, float radius,
                             float distanceFactor, float minimum, float maximum, float step, float value)
    : MC_GUI_OBJECT(id), mStartPoint(start), mEndPoint(end), mDistanceFactor(distanceFactor) {
  MS_VECTOR2 fittedStart = start;
  MS_VECTOR2 fittedEnd = end;
  // Trims half a cell from each end and centres the control on the line, so the fitted ends become
  // offsets from the control's position.
  fFitLine(fittedStart, fittedEnd, cellSize);
  mMinimum = minimum;
  mMaximum = maximum;
  mStep = step;
  mValue = value;
  fCreatePieces(radius);
  fSetCellSize(static_cast<int>(cellSize));
  fSetLine(fittedStart.x, fittedStart.y, fittedEnd.x, fittedEnd.y);
}

MC_BASESLIDER::MC_BASESLIDER(int id, float cellSize, float distanceFactor)
    : MC_GUI_OBJECT(id), mStartPoint(-50.0f, 0.0f), mEndPoint(50.0f, 0.0f), mDistanceFactor(distanceFactor) {
  fCreatePieces(15.0f);
  fSetCellSize(static_cast<int>(cellSize));
  fSetLine(mStartPoint.x, mStartPoint.y, mEndPoint.x, mEndPoint.y);
  mKind = GK_SLIDER;
}

// The slider deletes the value-changed delegate it holds.
MC_BASESLIDER::~MC_BASESLIDER() { delete mValueChanged; }

void MC_BASESLIDER::fCreatePieces(float radius) {
  // Each piece transform takes the control transform as parent, so pieces follow the control; the
  // pointer stored is the one current at creation.
  for (auto* transform : {&mStartTransform, &mEndTransform, &mThumbTransform}) {
    *transform = std::make_unique<MS_TRANSFORM3>();
    (*transform)->parent = mTransform;
  }
  mDecreaseArea = std::make_unique<MS_HIT_AREA>(HA_CIRCLE, mStartTransform.get(), radius, 0.0f);
  mIncreaseArea = std::make_unique<MS_HIT_AREA>(HA_CIRCLE, mEndTransform.get(), radius, 0.0f);
  mThumbArea = std::make_unique<MS_HIT_AREA>(HA_CIRCLE, mThumbTransform.get(), radius, 0.0f);
}

void MC_BASESLIDER::fSetValueChangedDelegate(MS_DELEGATE* delegate) {
  fReplaceDelegate(mValueChanged, delegate);
}

// ---- value and geometry ----

void MC_BASESLIDER::fSetValue(float value) {
  mValue = value;
  // The maximum is applied before the minimum, so with an inverted range such as min 10, max 0 a
  // value of 5 drops to 0 and then rises to 10.
  if (mValue > mMaximum) mValue = mMaximum;
  if (mMinimum > mValue) mValue = mMinimum;
  const float along = mValue - mMinimum;
  // The thumb sits at the start plus the button offset plus one step vector per unit above the
  // minimum, all in the control's local space.
  mThumbTransform->position.x = mStartTransform->position.x + mOffsetVector.x + mStepVector.x * along;
  mThumbTransform->position.y = mStartTransform->position.y + mOffsetVector.y + mStepVector.y * along;
  // The delegate runs on every call, even when the value did not change.
  fInvokeDelegate(mValueChanged);
}

void MC_BASESLIDER::fStep(int count) { fSetValue(mValue + static_cast<float>(count) * mStep); }

void MC_BASESLIDER::fSetRange(float minimum, float maximum) {
  mMinimum = minimum;
  mMaximum = maximum;
  MS_VECTOR2 d = fXY(mEndTransform->position) - fXY(mStartTransform->position);
  const float pixels =
      maximum == minimum ? 0.0f : (d.fGetLength() - 2.0f * mButtonOffset) / std::fabs(maximum - minimum);
  d.fNormalize();
  mOffsetVector = d * mButtonOffset;
  mStepVector = d * pixels;
  // Re-places the thumb with the new vectors and clamps the value into the new range.
  fSetValue(mValue);
}

void MC_BASESLIDER::fComputeOutline(float sx, float sy, float ex, float ey) {
  // The decrease area's width serves as the radius for all three pieces; the box is the line's
  // bounds widened by it, truncated to ints.
  const int radius = static_cast<int>(mDecreaseArea->width);
  mOutlineTopLeft =
      MS_POINT2I(static_cast<int>(std::min(sx, ex)) - radius, static_cast<int>(std::min(sy, ey)) - radius);
  mOutlineBottomRight =
      MS_POINT2I(static_cast<int>(std::max(sx, ex)) + radius, static_cast<int>(std::max(sy, ey)) + radius);
}

void MC_BASESLIDER::fSetLine(float startX, float startY, float endX, float endY) {
  mStartTransform->fSetPosition(startX, startY, 0.0f);
  mEndTransform->fSetPosition(endX, endY, 0.0f);
  mDirection = MS_VECTOR2(endX - startX, endY - startY);
  // Normalized here so fLineAngle and fDrag can use it as a unit direction; for a zero-length line
  // it stays zero.
  mDirection.fNormalize();
  fComputeOutline(startX, startY, endX, endY);
  fSetRange(mMinimum, mMaximum);
}

void MC_BASESLIDER::fSetRadius(float radius) {
  for (MS_HIT_AREA* area : {mDecreaseArea.get(), mIncreaseArea.get(), mThumbArea.get()})
    area->fSetRadius(radius);
  fComputeOutline(mStartTransform->position.x, mStartTransform->position.y, mEndTransform->position.x,
                  mEndTransform->position.y);
  fSetRange(mMinimum, mMaximum);
}

void MC_BASESLIDER::fSetCellSize(int cellSize) {
  mCellSize = static_cast<float>(cellSize);
  // The new offset reaches the thumb only at the next fSetRange, so set the cell size before the
  // line or range.
  mButtonOffset = static_cast<float>(cellSize) * mDistanceFactor;
}

float MC_BASESLIDER::fGetLength() const {
  return (fXY(mEndTransform->position) - fXY(mStartTransform->position)).fGetLength() + mCellSize;
}

void MC_BASESLIDER::fFitLine(MS_VECTOR2& start, MS_VECTOR2& end, float cellSize) {
  // Example: start (0, 0), end (200, 0), cell 20 trims to (10, 0) and (190, 0), places the control
  // at (100, 0) and leaves the ends at (-90, 0) and (90, 0).
  MS_VECTOR2 u = end - start;
  u.fNormalize();
  start += u * cellSize / 2.0f;
  end -= u * cellSize / 2.0f;
  const MS_VECTOR2 centre = (start + end) / 2.0f;
  fPlace(*mTransform, centre);
  start -= centre;
  end -= centre;
}

float MC_BASESLIDER::fLineAngle() const {
  // When the end's y exceeds the start's, acos of the direction's x gives [0, pi]; otherwise the
  // mirrored cosine plus pi is used, so direction (0, -1) gives pi/2 + pi.
  if (mEndTransform->position.y > mStartTransform->position.y) return std::acos(mDirection.x);
  return std::acos(-mDirection.x) + PI;
}

MS_VECTOR2 MC_BASESLIDER::fPointer() const {
  return MS_VECTOR2(static_cast<float>(fPointerX()), static_cast<float>(fPointerY()));
}

// The line runs between the two buttons where they are drawn, whatever moves,
// turns or scales the control, so a slider placed anywhere on the screen
// tests the pointer where it shows.
bool MC_BASESLIDER::fIsOverLine() const {
  const MS_VECTOR2 p = fPointer();
  const MS_VECTOR2 a = fWorldXY(*mStartTransform);
  const MS_VECTOR2 b = fWorldXY(*mEndTransform);
  const float length = a.fGetDistance(b);
  return p.fGetDistance(a) + p.fGetDistance(b) - length <= kLineSlack * length;
}

// ---- dragging ----

float MC_BASESLIDER::fSnap(float distance) const {
  const float unit = mStepVector.fGetLength();
  // Equal minimum and maximum leave no travel per unit: only the minimum fits.
  if (unit == 0.0f) return mMinimum;
  // Pixel distance becomes whole value units, floored: distance 57 at 10 per unit from minimum 0
  // gives 5.
  const float q = std::floor(distance / unit + mMinimum);
  const double whole = std::trunc(static_cast<double>(mStep));
  // Steps below 1 have no whole part to snap to; the value stays on whole units.
  if (whole == 0.0) return q;
  // Subtracting the remainder of the whole step lands values on multiples counted from zero, not
  // from the minimum: 5 with step 2 gives 4, and with minimum -10 and distance 15 at 10 per unit,
  // -9 gives -8.
  return q - static_cast<float>(std::fmod(std::trunc(static_cast<double>(q)), whole));
}

void MC_BASESLIDER::fDrag() {
  mEvent.type = GE_VALUE_CHANGED;
  const MS_VECTOR2 v = fPointer() - fWorldXY(*mStartTransform);
  const MS_VECTOR2 start = fXY(mStartTransform->position);
  const MS_VECTOR2 d = fXY(mEndTransform->position) - start;
  // Projects the pointer's offset from the start onto the line through the cosine of the angle
  // between them; a pointer behind the start projects to 0.
  float p = v.fGetLength() * std::cos(d.fGetAngleTo(v));
  if (p < 0.0f) p = 0.0f;
  const MS_VECTOR2 thumb = start + mDirection * p;
  // The thumb follows the pointer unsnapped during the drag; only mValue is snapped, and the thumb
  // lands on it when fSetValue runs at the drag's end.
  fPlace(*mThumbTransform, thumb);
  mValue = fSnap(thumb.fGetDistance(start) - mButtonOffset);
  // Within one step of an end the value jumps to that end and the thumb to its offset position:
  // with range 0 to 16 and step 2, 15 becomes 16 and 1 becomes 0.
  if (mValue > mMaximum - mStep) {
    mValue = mMaximum;
    fPlace(*mThumbTransform, fXY(mEndTransform->position) - mOffsetVector);
  }
  if (mMinimum + mStep > mValue) {
    mValue = mMinimum;
    fPlace(*mThumbTransform, start + mOffsetVector);
  }
}

// ---- the pointer passes ----

void MC_BASESLIDER::fUpdatePieceHover(int& state, const MS_HIT_AREA* area) {
  // Only one hover change is reported per move: once a piece sets an event, the later pieces wait
  // for the next move.
  if (mEvent.type != GE_NONE) return;
  const bool inside = fPointerIn(area);
  if (state == SP_NORMAL && inside) {
    mEvent.type = GE_ENTER;
    state = SP_HOVER;
  } else if (state == SP_HOVER && !inside) {
    mEvent.type = GE_LEAVE;
    state = SP_NORMAL;
  }
}

MS_GUI_EVENT* MC_BASESLIDER::fPointerMove() {
  mEvent.type = GE_NONE;
  const bool over = fIsOverLine();
  // Kept for fButtonDown, which presses nothing unless the last move was over the line.
  mFocused = over;
  if (over) {
    fUpdatePieceHover(mDecreaseState, mDecreaseArea.get());
    fUpdatePieceHover(mIncreaseState, mIncreaseArea.get());
    fUpdatePieceHover(mThumbState, mThumbArea.get());
    // A hover change takes the whole move, so a pressed thumb skips dragging on it.
    if (mEvent.type != GE_NONE) return &mEvent;
    if (mThumbState == SP_PRESSED) {
      fDrag();
      return &mEvent;
    }
    return nullptr;
  }
  // Leaving the line ends a thumb drag on the snapped value; a pressed button
  // stays pressed.
  if (mThumbState != SP_PRESSED) return nullptr;
  // Back to hover, not normal; fSetValue snaps the thumb onto the value and runs the delegate.
  mThumbState = SP_HOVER;
  fSetValue(mValue);
  return fReport(GE_VALUE_CHANGED);
}

MS_GUI_EVENT* MC_BASESLIDER::fButtonDown() {
  mEvent.type = GE_NONE;
  // The first hovered piece in the order decrease, increase, thumb is pressed; the down delegate
  // runs whether or not anything was.
  if (mFocused && fKeyPressed(1)) {
    for (int* state : {&mDecreaseState, &mIncreaseState, &mThumbState}) {
      if (*state != SP_HOVER) continue;
      *state = SP_PRESSED;
      mEvent.type = GE_DOWN;
      break;
    }
  }
  fInvokeDelegate(mDownDelegate);
  return fReport(mEvent.type);
}

// A pressed button counts as clicked wherever the left button goes up.
MS_GUI_EVENT* MC_BASESLIDER::fButtonUp() {
  mEvent.type = GE_NONE;
  if (fKeyReleased(1)) {
    if (mDecreaseState == SP_PRESSED) {
      mEvent.type = GE_VALUE_CHANGED;
      fStep(-1);
      mDecreaseState = SP_HOVER;
    } else if (mIncreaseState == SP_PRESSED) {
      mEvent.type = GE_VALUE_CHANGED;
      fStep(1);
      mIncreaseState = SP_HOVER;
    } else if (mThumbState == SP_PRESSED) {
      // Snaps the thumb onto the value the drag reached and runs the value-changed delegate.
      fSetValue(mValue);
      mEvent.type = GE_VALUE_CHANGED;
      mThumbState = SP_HOVER;
    }
  }
  fInvokeDelegate(mUpDelegate);
  return fReport(mEvent.type);
}

// ---- the per-frame machine ----

// Here a release counts only over the pressed button, and a pressed button
// keeps the pass to itself until it is let go.
bool MC_BASESLIDER::fUpdateButton(int& state, const MS_HIT_AREA* area, bool mayEnter, int direction) {
  const bool inside = fPointerIn(area);
  // Returning true claims the pass so later pieces are skipped: on a press, on a release, and on
  // every pass the button stays held.
  switch (state) {
    case SP_NORMAL:
      if (inside && mayEnter) {
        mEvent.type = GE_ENTER;
        state = SP_HOVER;
      }
      return false;
    case SP_HOVER:
      if (inside && fKeyPressed(1)) {
        mEvent.type = GE_DOWN;
        state = SP_PRESSED;
        return true;
      }
      if (!inside) {
        mEvent.type = GE_LEAVE;
        state = SP_NORMAL;
      }
      return false;
    case SP_PRESSED:
      if (fKeyReleased(1)) {
        state = SP_HOVER;
        // A release away from the button only drops it to hover with no step and no event; the
        // next pass outside reports the leave.
        if (inside) {
          mEvent.type = GE_VALUE_CHANGED;
          fStep(direction);
          return true;
        }
      }
      mEvent.type = GE_NONE;
      return true;
    default:
      return false;
  }
}

void MC_BASESLIDER::fUpdateThumb() {
  const bool inside = fPointerIn(mThumbArea.get());
  if (mThumbState == SP_NORMAL) {
    if (inside) {
      mEvent.type = GE_ENTER;
      mThumbState = SP_HOVER;
    }
  } else if (mThumbState == SP_HOVER) {
    if (inside && fKeyPressed(1)) {
      mEvent.type = GE_DOWN;
      mThumbState = SP_PRESSED;
    } else if (!inside) {
      mEvent.type = GE_LEAVE;
      mThumbState = SP_NORMAL;
    }
  } else if (mThumbState == SP_PRESSED) {
    fDrag();  // the pass runs only with the pointer over the line
    // The drag runs on the release pass too, so the value comes from the final pointer position
    // before snapping.
    if (fKeyReleased(1)) {
      mThumbState = SP_HOVER;
      fSetValue(mValue);
      mEvent.type = GE_VALUE_CHANGED;
    }
  }
}

MS_GUI_EVENT* MC_BASESLIDER::fUpdate() {
  mEvent.type = GE_NONE;
  // Off the line nothing changes, unlike fPointerMove, so a held piece stays pressed until the
  // pointer returns.
  if (!fIsOverLine()) return nullptr;
  if (fUpdateButton(mDecreaseState, mDecreaseArea.get(),
                    mIncreaseState == SP_NORMAL && mThumbState == SP_NORMAL, -1)) {
    return &mEvent;
  }
  if (fUpdateButton(mIncreaseState, mIncreaseArea.get(), mThumbState == SP_NORMAL, 1)) return &mEvent;
  const int before = mThumbState;
  fUpdateThumb();
  // A thumb that was pressed keeps the pass, and so does one just pressed.
  if (before == SP_PRESSED || mThumbState == SP_PRESSED) return &mEvent;
  return fReport(mEvent.type);
}

void MC_BASESLIDER::fCancelPress() {
  const bool thumbHeld = mThumbState == SP_PRESSED;
  for (int* state : {&mDecreaseState, &mIncreaseState, &mThumbState}) {
    // Pressed pieces drop to normal, not hover, so the next pass must enter them again.
    if (*state == SP_PRESSED) *state = SP_NORMAL;
  }
  // The thumb goes onto the value the drag had reached, as the drag's end puts it.
  if (thumbHeld) fSetValue(mValue);
}

void MC_BASESLIDER::fResetStates() {
  // Unlike fCancelPress, the thumb is not re-placed and no delegate runs.
  mDecreaseState = mIncreaseState = mThumbState = SP_NORMAL;
  mKind = GK_SLIDER;
}

// ---- debugging ----

void MC_BASESLIDER::fDrawDebug() {
  if (!mcRENDERER) return;
  struct Piece {
    const MS_TRANSFORM3* transform;
    const MS_HIT_AREA* area;
    int state;
    uint32_t color;
  };
  const Piece pieces[] = {{mStartTransform.get(), mDecreaseArea.get(), mDecreaseState, 0xff0000ffu},
                          {mEndTransform.get(), mIncreaseArea.get(), mIncreaseState, 0xffff0000u},
                          {mThumbTransform.get(), mThumbArea.get(), mThumbState, 0xff00ff00u}};
  for (const Piece& piece : pieces) {
    const int cx = static_cast<int>(piece.transform->position.x);
    const int cy = static_cast<int>(piece.transform->position.y);
    // Circles are drawn at the pieces' local positions with no parent transform applied, and the
    // point size is the state value plus one.
    const float radius = fTrunc(piece.area->width);
    // Ninety points a radian apart scatter round the whole circle.
    for (int i = 0; i < kDebugPoints; ++i) {
      const float a = static_cast<float>(i);
      mcRENDERER->fDrawPoint(static_cast<int>(cx + radius * std::sin(a)),
                             static_cast<int>(cy + radius * std::cos(a)), piece.color,
                             static_cast<float>(piece.state + 1));
    }
  }
  const MS_POINT2I& tl = mOutlineTopLeft;
  const MS_POINT2I& br = mOutlineBottomRight;
  mcRENDERER->fDrawLine(tl.x, tl.y, br.x, tl.y, 0xffff0000u);
  mcRENDERER->fDrawLine(br.x, tl.y, br.x, br.y, 0xffff0000u);
  mcRENDERER->fDrawLine(br.x, br.y, tl.x, br.y, 0xffff0000u);
  mcRENDERER->fDrawLine(tl.x, br.y, tl.x, tl.y, 0xffff0000u);
}

}  // namespace MRV
