#pragma once

#include <memory>

#include "engine/core/MS_POINT2I.h"
#include "engine/core/MS_VECTOR2.h"
#include "engine/gui/MC_GUI_OBJECT.h"
#include "engine/gui/MS_HIT_AREA.h"

namespace MRV {

struct MS_DELEGATE;

// States of each slider piece (decrease button, increase button, thumb).
enum MR_SLIDER_PIECE_STATE : int {
  SP_NORMAL = 0,
  SP_HOVER = 1,
  SP_PRESSED = 2,
};

// A slider without a look of its own: a value between a minimum and a maximum,
// set by a thumb that travels along a straight line, with a decrease button at
// the line's start and an increase button at its end. It owns the geometry,
// the three pieces with their hover and press states, the value with its
// clamping and snapping, and the input handling; the drawn sliders add the
// pictures. Owns its three transforms (children of its own transform), its
// three hit circles and its value-changed delegate.
class MC_BASESLIDER : public MC_GUI_OBJECT {
 public:
  // The line from start to end is shortened by half a cell at each end and the
  // control is centred on it; the points themselves are kept as given.
  MC_BASESLIDER(int id, MS_VECTOR2 start, MS_VECTOR2 end, float cellSize, float radius, float distanceFactor,
                float minimum, float maximum, float step, float value);
  // A 100-pixel horizontal line round the control's position, range 0..100.
  MC_BASESLIDER(int id, float cellSize, float distanceFactor);
  ~MC_BASESLIDER() override;

  MS_GUI_EVENT* fUpdate() override;
  MS_GUI_EVENT* fButtonUp() override;
  MS_GUI_EVENT* fButtonDown() override;
  MS_GUI_EVENT* fPointerMove() override;
  // Ends a press held on a piece without its release: a pressed button steps
  // nothing, a dragged thumb stays on the value it has. The pieces are normal
  // again, as if the pointer had left them.
  void fCancelPress() override;

  // Clamps to the range (the minimum wins when it exceeds the maximum), puts
  // the thumb on the value and fires the value-changed delegate.
  virtual void fSetValue(float value);
  void fStep(int count);
  float fGetValue() const { return mValue; }
  float fGetMinimum() const { return mMinimum; }
  float fGetMaximum() const { return mMaximum; }
  float fGetStep() const { return mStep; }
  void fSetRange(float minimum, float maximum);
  void fSetLine(float startX, float startY, float endX, float endY);
  void fSetRadius(float radius);
  void fSetCellSize(int cellSize);
  float fGetCellSize() const { return mCellSize; }
  float fGetRadius() const { return mDecreaseArea->width; }
  float fGetLength() const;
  float fGetButtonOffset() const { return mButtonOffset; }
  float fGetDistanceFactor() const { return mDistanceFactor; }
  // Shortens the line by half a cell at each end and centres the control on
  // it; the points become relative to the control.
  void fFitLine(MS_VECTOR2& start, MS_VECTOR2& end, float cellSize);
  // The pointer lies in the thin ellipse round the line between the two
  // buttons.
  bool fIsOverLine() const;
  // One step of dragging the thumb towards the pointer, snapped to the step;
  // fires no delegate (the drag's end does).
  void fDrag();
  void fUpdatePieceHover(int& state, const MS_HIT_AREA* area);
  // Circles round the pieces and the outline, for debugging layouts.
  void fDrawDebug();
  void fResetStates();

  int fGetDecreaseState() const { return mDecreaseState; }
  int fGetIncreaseState() const { return mIncreaseState; }
  int fGetThumbState() const { return mThumbState; }
  // The thumb follows the pointer for as long as it is pressed, whatever
  // the pointer passes over on the way.
  bool fIsDragging() const { return mThumbState == SP_PRESSED; }
  const MS_VECTOR2& fGetStartPoint() const { return mStartPoint; }
  const MS_VECTOR2& fGetEndPoint() const { return mEndPoint; }
  const MS_VECTOR2& fGetStepVector() const { return mStepVector; }
  const MS_VECTOR2& fGetOffsetVector() const { return mOffsetVector; }
  const MS_VECTOR2& fGetDirection() const { return mDirection; }
  const MS_POINT2I& fGetOutlineTopLeft() const { return mOutlineTopLeft; }
  const MS_POINT2I& fGetOutlineBottomRight() const { return mOutlineBottomRight; }
  MS_TRANSFORM3* fGetStartTransform() const { return mStartTransform.get(); }
  MS_TRANSFORM3* fGetEndTransform() const { return mEndTransform.get(); }
  MS_TRANSFORM3* fGetThumbTransform() const { return mThumbTransform.get(); }
  const MS_HIT_AREA* fGetDecreaseArea() const { return mDecreaseArea.get(); }
  const MS_HIT_AREA* fGetIncreaseArea() const { return mIncreaseArea.get(); }
  const MS_HIT_AREA* fGetThumbArea() const { return mThumbArea.get(); }

  // Fired with no argument whenever fSetValue runs; owned by the slider.
  void fSetValueChangedDelegate(MS_DELEGATE* delegate);
  MS_DELEGATE* fGetValueChangedDelegate() const { return mValueChanged; }

 protected:
  // The line's direction turned into the pieces' rotation: 2*pi for a line
  // from left to right.
  float fLineAngle() const;
  MS_VECTOR2 fPointer() const;
  // The three transforms and hit circles.
  void fCreatePieces(float radius);
  void fComputeOutline(float sx, float sy, float ex, float ey);
  // One button of the per-frame machine; true when it holds the pass.
  bool fUpdateButton(int& state, const MS_HIT_AREA* area, bool mayEnter, int direction);
  void fUpdateThumb();
  // Where the drag snaps the pointer's distance along the travel range.
  float fSnap(float distance) const;

  float mButtonOffset = 0.0f;
  float mMinimum = 0.0f;
  float mMaximum = 100.0f;
  float mStep = 1.0f;
  float mValue = 0.0f;
  MS_VECTOR2 mStartPoint;
  MS_VECTOR2 mEndPoint;
  float mCellSize = 0.0f;
  int mDecreaseState = SP_NORMAL;
  int mIncreaseState = SP_NORMAL;
  int mThumbState = SP_NORMAL;
  MS_POINT2I mOutlineTopLeft;
  MS_POINT2I mOutlineBottomRight;
  MS_VECTOR2 mStepVector;
  MS_VECTOR2 mOffsetVector;
  MS_VECTOR2 mDirection;
  std::unique_ptr<MS_TRANSFORM3> mStartTransform;
  std::unique_ptr<MS_TRANSFORM3> mEndTransform;
  std::unique_ptr<MS_TRANSFORM3> mThumbTransform;
  std::unique_ptr<MS_HIT_AREA> mDecreaseArea;
  std::unique_ptr<MS_HIT_AREA> mIncreaseArea;
  std::unique_ptr<MS_HIT_AREA> mThumbArea;
  MS_DELEGATE* mValueChanged = nullptr;
  float mDistanceFactor = 0.0f;
};

}  // namespace MRV
