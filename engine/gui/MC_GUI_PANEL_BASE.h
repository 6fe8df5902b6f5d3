#pragma once

#include <memory>

#include "engine/gui/MC_GUI_OBJECT.h"
#include "engine/gui/MS_HIT_AREA.h"

namespace MRV {

// What the plain and the nine-part panel share: a size, a rectangular hit area
// on the control's transform, hover (enter 3, leave 4), press (7) and click (8)
// with the left button, and dragging (9 plus the grab delegate on every move)
// while movable. Owns the hit area and the grab delegate.
class MC_GUI_PANEL_BASE : public MC_GUI_OBJECT {
 public:
  ~MC_GUI_PANEL_BASE() override;

  MS_GUI_EVENT* fButtonUp() override;
  MS_GUI_EVENT* fButtonDown() override;
  MS_GUI_EVENT* fPointerMove() override;
  // Ends a press whose release will not come: the drag stops where the panel
  // is and no later release clicks it. A panel that held its own press is
  // left as if the pointer had gone (the next move over it enters again);
  // one holding none keeps its hover.
  void fCancelPress() override;

  void fSetMovable(bool movable) { mMovable = movable; }
  bool fIsMovable() const { return mMovable; }
  // Replaces (and deletes) the delegate held before; owned from then on.
  void fSetGrabDelegate(MS_DELEGATE* delegate);
  MS_DELEGATE* fGetGrabDelegate() const { return mGrabDelegate; }
  bool fIsHovered() const { return mHovered; }
  bool fIsDragging() const { return mDragging; }
  const MS_HIT_AREA* fGetHitArea() const { return mHitArea.get(); }

 protected:
  MC_GUI_PANEL_BASE(int id, int kind, bool movable);
  // A new hit area of the current size, replacing any earlier one.
  void fMakeHitArea();
  // Gives the hit area (when there is one) the current size.
  void fFitHitArea();

  bool mMovable;
  MS_DELEGATE* mGrabDelegate = nullptr;
  bool mHovered = false;
  bool mDragging = false;
  int mWidth = 0;
  int mHeight = 0;
  int mDragOffsetX = 0;
  int mDragOffsetY = 0;
  std::unique_ptr<MS_HIT_AREA> mHitArea;
};

}  // namespace MRV
