/*
 * Lays children out inside a fixed box and keeps three things in step with the child list:
 * mPositions and mAnchors hold one entry per child at the same index, and mWidthSum and mHeightSum
 * hold the total turned size of the children. fInsertChild and fRemoveChild update the entries and
 * sums around the base-class call and then call fArrangeOwn. fSetWidth and fSetHeight also call
 * fArrangeOwn, so the subclass's fArrange runs after every change; fArrangeRun is the shared
 * placement pass that fArrange can call.
 */
#include "engine/gui/MC_GUI_LAYOUT.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MC_QUAD.h"

namespace MRV {

MC_GUI_LAYOUT::MC_GUI_LAYOUT(int id, float width, float height, bool even, int layoutAnchor)
    : MC_GUI_OBJECT(id), mWidth(width), mHeight(height), mLayoutAnchor(layoutAnchor), mEven(even) {}

// Rotation is about z only, so the width is the cosine share of the width plus the sine share of
// the height. For r = 0 this is just the width.
float MC_GUI_LAYOUT::fTurnedWidth(const MC_GUI_OBJECT* child) {
  const float r = child->fGetTransform()->rotation.z;
  return std::cos(r) * child->fGetWidth() + std::sin(r) * child->fGetHeight();
}

float MC_GUI_LAYOUT::fTurnedHeight(const MC_GUI_OBJECT* child) {
  const float r = child->fGetTransform()->rotation.z;
  return std::cos(r) * child->fGetHeight() + std::sin(r) * child->fGetWidth();
}

void MC_GUI_LAYOUT::fInsertChild(MC_GUI_OBJECT* child, int index, int anchor, float position) {
  if (!child) return;
  const float width = fTurnedWidth(child);
  const float height = fTurnedHeight(child);
  // The check is against the box alone, not against the room left by the other children.
  if (width > mWidth || height > mHeight) return;
  // Out-of-range indices are pulled into 0..count: with 3 entries, 7 appends at 3 and -2 inserts
  // at 0.
  const int at = std::clamp(index, 0, static_cast<int>(mPositions.size()));
  mPositions.insert(mPositions.begin() + at, position);
  mAnchors.insert(mAnchors.begin() + at, anchor);
  // The entries go in first at the same index as the child, which keeps fAnchorAt(i) and
  // fPositionAt(i) matched to children[i].
  MC_GUI_OBJECT::fInsertChild(child, at);
  mWidthSum += width;
  mHeightSum += height;
  // The sums must already include the new child here, because the arrange pass uses them to size
  // the gaps.
  fArrangeOwn();
}

void MC_GUI_LAYOUT::fAddChild(MC_GUI_OBJECT* child, int anchor, float position) {
  fInsertChild(child, fGetChildCount(), anchor, position);
}

int MC_GUI_LAYOUT::fIndexOf(const MC_GUI_OBJECT* child) const {
  const auto& children = fGetChildren();
  return static_cast<int>(std::find(children.begin(), children.end(), child) - children.begin());
}

void MC_GUI_LAYOUT::fRemoveChild(MC_GUI_OBJECT* child) {
  const int index = fIndexOf(child);
  // fIndexOf returns the child count for an object that is not a direct child, so this stops
  // before anything is erased.
  if (index >= fGetChildCount()) return;
  const auto at = static_cast<std::size_t>(index);
  // The size guards cover children that entered the tree without entries, whose index may lie past
  // the end of the vectors.
  if (at < mPositions.size()) mPositions.erase(mPositions.begin() + index);
  if (at < mAnchors.size()) mAnchors.erase(mAnchors.begin() + index);
  // The child's turned size is read as it is now, before the base class removes it.
  mWidthSum -= fTurnedWidth(child);
  mHeightSum -= fTurnedHeight(child);
  MC_GUI_OBJECT::fRemoveChild(child);
  fArrangeOwn();
}

void MC_GUI_LAYOUT::fRemoveAt(int index) {
  if (index < 0 || index >= fGetChildCount()) return;
  fRemoveChild(fGetChildren()[static_cast<std::size_t>(index)]);
}

void MC_GUI_LAYOUT::fSetWidth(float width) {
  // The box never shrinks below what the placed children take up: asking for 50 while mWidthSum is
  // 80 gives 80.
  mWidth = std::max(width, mWidthSum);
  fArrangeOwn();
}

void MC_GUI_LAYOUT::fSetHeight(float height) {
  mHeight = std::max(height, mHeightSum);
  fArrangeOwn();
}

int MC_GUI_LAYOUT::fAnchorAt(std::size_t index) const {
  return index < mAnchors.size() ? mAnchors[index] : HS_MID;
}

float MC_GUI_LAYOUT::fPositionAt(std::size_t index) const {
  return index < mPositions.size() ? mPositions[index] : 0.0f;
}

void MC_GUI_LAYOUT::fArrangeRun(bool even, bool reversed, bool horizontal) {
  const float along = horizontal ? mWidth : mHeight;
  const float across = horizontal ? mHeight : mWidth;
  const float sum = horizontal ? mWidthSum : mHeightSum;
  const float sign = reversed ? -1.0f : 1.0f;
  // Invisible children count in the divisor, though they take no room.
  const float gap = std::max((along - sum) / static_cast<float>(fGetChildCount() + 1), 0.0f);
  // Placement starts at the box's leading edge, because the box is centred on the layout's own
  // position.
  float start = -along / 2.0f;
  const auto& children = fGetChildren();
  for (std::size_t i = 0; i < children.size(); ++i) {
    MC_GUI_OBJECT* child = children[i];
    if (!child->fIsVisible()) continue;
    const float size = horizontal ? fTurnedWidth(child) : fTurnedHeight(child);
    const float side = horizontal ? fTurnedHeight(child) : fTurnedWidth(child);
    // In the even mode every child is put one gap past the previous one. Otherwise its stored
    // leading space is used. Continuing the example, a first child 20 wide gets centre -50 + 10 +
    // 10 = -30.
    const float centre = start + (even ? gap : fPositionAt(i)) + size / 2.0f;
    const int anchor = fAnchorAt(i);
    // Start, middle or end across the run; a code outside 0..8 is the middle.
    const bool known = anchor >= HS_UL && anchor <= HS_DR;
    // A horizontal run aligns by the anchor's row (anchor / 3) and a vertical run by its column
    // (anchor % 3).
    const int line = !known ? 1 : (horizontal ? anchor / 3 : anchor % 3);
    float offset = 0.0f;
    // A start line puts the child's near side on the box's edge: across 50 and side 10 give an
    // offset of -20.
    if (line == 0) offset = -across / 2.0f + side / 2.0f;
    if (line == 2) offset = across / 2.0f - side / 2.0f;
    if (horizontal) {
      // The reversed mode mirrors the centre through the layout's origin, so the run starts from
      // the opposite edge.
      child->fSetPosition(sign * centre, offset, 0.0f);
    } else {
      child->fSetPosition(offset, sign * centre, 0.0f);
    }
    // The next child starts at the far side of this one, so the gaps and leading spaces come
    // between children.
    start = centre + size / 2.0f;
  }
}

}  // namespace MRV
