#pragma once

#include <vector>

#include "engine/gui/MC_GUI_OBJECT.h"

namespace MRV {

// A container that places its visible children in a run inside a box of
// given width and height centred on its own position, with equal gaps or a
// leading space given per child, each child aligned across the run by its own
// anchor code (HS_UL .. HS_DR). The direction of the run comes from the
// layout's own anchor. Children must be added and removed through the
// layout's operations; they should be centred on their positions (HS_MID).
// Draws nothing and takes no input itself.
class MC_GUI_LAYOUT : public MC_GUI_OBJECT {
 public:
  MC_GUI_LAYOUT(int id, float width, float height, bool even, int layoutAnchor);

  // Refused (the child stays the caller's) when its turned size does not fit
  // the box; an index past the end appends.
  void fInsertChild(MC_GUI_OBJECT* child, int index, int anchor, float position);
  void fAddChild(MC_GUI_OBJECT* child, int anchor, float position);
  // Deletes a direct child and closes the run; anything else is left alone.
  void fRemoveChild(MC_GUI_OBJECT* child);
  void fRemoveAt(int index);
  // The child count when it is not a direct child.
  int fIndexOf(const MC_GUI_OBJECT* child) const;
  // Never smaller than the children already placed need.
  void fSetWidth(float width);
  void fSetHeight(float height);

  float fGetWidth() const override { return mWidth; }
  float fGetHeight() const override { return mHeight; }
  virtual void fArrange(bool even, int layoutAnchor) = 0;

  float fGetWidthSum() const { return mWidthSum; }
  float fGetHeightSum() const { return mHeightSum; }
  int fGetLayoutAnchor() const { return mLayoutAnchor; }
  bool fIsEven() const { return mEven; }

  // The child's width and height turned by its rotation.
  static float fTurnedWidth(const MC_GUI_OBJECT* child);
  static float fTurnedHeight(const MC_GUI_OBJECT* child);

 protected:
  void fArrangeOwn() { fArrange(mEven, mLayoutAnchor); }
  // Places the visible children along x (horizontal) or y, from the start
  // edge of the box or, reversed, from the opposite edge; across the run each
  // goes to the start, middle or end by its anchor's row (horizontal) or
  // column.
  void fArrangeRun(bool even, bool reversed, bool horizontal);
  // Children that reached the tree some other way have no entries: they
  // are centred across the run with no leading space.
  int fAnchorAt(std::size_t index) const;
  float fPositionAt(std::size_t index) const;

  float mWidth;
  float mHeight;
  std::vector<float> mPositions;
  std::vector<int> mAnchors;
  float mWidthSum = 0.0f;
  float mHeightSum = 0.0f;
  int mLayoutAnchor;
  bool mEven;
};

}  // namespace MRV
