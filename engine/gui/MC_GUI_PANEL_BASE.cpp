#include "engine/gui/MC_GUI_PANEL_BASE.h"

#include "engine/core/MS_DELEGATE.h"

namespace MRV {

MC_GUI_PANEL_BASE::MC_GUI_PANEL_BASE(int id, int kind, bool movable) : MC_GUI_OBJECT(id), mMovable(movable) {
  mKind = kind;
}

MC_GUI_PANEL_BASE::~MC_GUI_PANEL_BASE() { delete mGrabDelegate; }

void MC_GUI_PANEL_BASE::fSetGrabDelegate(MS_DELEGATE* delegate) { fReplaceDelegate(mGrabDelegate, delegate); }

void MC_GUI_PANEL_BASE::fMakeHitArea() {
  mHitArea = std::make_unique<MS_HIT_AREA>(HA_RECTANGLE, mTransform, static_cast<float>(mWidth),
                                           static_cast<float>(mHeight));
}

void MC_GUI_PANEL_BASE::fFitHitArea() {
  if (!mHitArea) return;
  mHitArea->fSetWidth(static_cast<float>(mWidth));
  mHitArea->fSetHeight(static_cast<float>(mHeight));
}

MS_GUI_EVENT* MC_GUI_PANEL_BASE::fPointerMove() {
  mEvent.type = GE_NONE;
  if (!mHitArea) return nullptr;
  // Hover is judged where the panel is before this move drags it along.
  const bool inside = fPointerIn(mHitArea.get());
  if (inside && !mHovered) {
    fFire(mEnterDelegate);
    mEvent.type = GE_ENTER;
    mHovered = true;
  } else if (!inside && mHovered) {
    fFire(mLeaveDelegate);
    mEvent.type = GE_LEAVE;
    mHovered = false;
  }
  if (mDragging && mMovable) {
    fSetPosition(static_cast<float>(fPointerX() - mDragOffsetX),
                 static_cast<float>(fPointerY() - mDragOffsetY), 0.0f);
    fFire(mGrabDelegate);
    mEvent.type = GE_GRAB;
  }
  return fReport(mEvent.type);
}

MS_GUI_EVENT* MC_GUI_PANEL_BASE::fButtonDown() {
  mEvent.type = GE_NONE;
  if (!mHitArea || !fKeyPressed(1)) return nullptr;
  if (!mHovered) {
    mFocused = false;
    return nullptr;
  }
  // A press starts the drag state even on a panel that does not move.
  mDragging = true;
  mFocused = true;
  mDragOffsetX = fPointerX() - static_cast<int>(mTransform->position.x);
  mDragOffsetY = fPointerY() - static_cast<int>(mTransform->position.y);
  fFire(mDownDelegate);
  return fReport(GE_DOWN);
}

MS_GUI_EVENT* MC_GUI_PANEL_BASE::fButtonUp() {
  mEvent.type = GE_NONE;
  if (!mHitArea || !mHovered || !mFocused || !fKeyReleased(1)) return nullptr;
  mDragging = false;
  fFire(mUpDelegate);
  return fReport(GE_UP);
}

// The focus goes whoever held the press: a press on a child focuses the
// panel too, and a focused panel clicks at any release over it.
void MC_GUI_PANEL_BASE::fCancelPress() {
  mFocused = false;
  if (!mDragging) return;
  mDragging = false;
  if (!mHovered) return;
  mHovered = false;
  fFire(mLeaveDelegate);
}

}  // namespace MRV
