/*
 * Setters, parent-chain folding, screen-to-local conversion and text conversion for a transform.
 * fGetWorld copies the transform and, when a parent is set, folds the parent's own fully computed
 * world transform into the copy through fApplyParent, so the chain resolves recursively from the
 * root down. fWorldToLocal and its pivot form both start from that world transform. fToText and
 * fFromText share one twelve-number order: position, pivot, rotation, scale.
 */
#include "engine/core/MS_TRANSFORM3.h"

#include "engine/core/MR_GEOMETRY.h"
#include "engine/core/MR_NUMBER_TEXT.h"
#include "engine/core/MR_STRINGS.h"

namespace MRV {

MS_TRANSFORM3::MS_TRANSFORM3(const char* text) { fFromText(text); }

void MS_TRANSFORM3::fSetPosition(float x, float y, float z) { position.fSet(x, y, z); }

void MS_TRANSFORM3::fSetPositionV3(const MS_VECTOR3& p) { position = p; }

void MS_TRANSFORM3::fSetPositionXY(const MS_VECTOR2& p) {
  position.x = p.x;
  position.y = p.y;
}

void MS_TRANSFORM3::fMoveBy(float dx, float dy) {
  position.x += dx;
  position.y += dy;
}

void MS_TRANSFORM3::fSetPivot(float x, float y, float z) { pivot.fSet(x, y, z); }

void MS_TRANSFORM3::fSetRotation(float x, float y, float z) { rotation.fSet(x, y, z); }

void MS_TRANSFORM3::fSetRotationZ(float angle) { rotation.z = angle; }

void MS_TRANSFORM3::fSetScale(float x, float y, float z) { scale.fSet(x, y, z); }

MS_VECTOR2 MS_TRANSFORM3::fGetPosition() const { return {position.x, position.y}; }

void MS_TRANSFORM3::fGetPosition(MS_VECTOR2& out) const { out = fGetPosition(); }

MS_VECTOR3 MS_TRANSFORM3::fGetPosition3() const { return position; }

MS_TRANSFORM3 MS_TRANSFORM3::fGetWorld(bool ignoreParentPosition, bool ignoreParentRotation,
                                       bool ignoreParentScale) const {
  // The copy keeps the parent pointer, so the result still names the same parent.
  MS_TRANSFORM3 world(*this);
  if (parent == nullptr) return world;
  world.fApplyParent(parent->fGetWorld(false, false, false), ignoreParentPosition, ignoreParentRotation,
                     ignoreParentScale);
  return world;
}

void MS_TRANSFORM3::fApplyParent(MS_TRANSFORM3 p, bool ignorePosition, bool ignoreRotation,
                                 bool ignoreScale) {
  // Scale comes first and also multiplies the local position, then the parent position is added,
  // then the point is turned about the parent position by the parent's z rotation; with parent
  // scale 2 at (100, 50), a child at (10, 0) becomes (20, 0), then (120, 50), before turning.
  if (!ignoreScale) {
    scale *= p.scale;
    position.x *= p.scale.x;
    position.y *= p.scale.y;
  }
  if (!ignorePosition) {
    position.x += p.position.x;
    position.y += p.position.y;
  }
  if (!ignoreRotation) {
    fRotatePoint(p.position.x, p.position.y, &position.x, &position.y, p.rotation.z);
    // All three rotation components add, though only z turns the position.
    rotation += p.rotation;
  }
}

void MS_TRANSFORM3::fAddTransform(const MS_TRANSFORM3& other) {
  position.x += other.position.x;
  position.y += other.position.y;
  fRotatePoint(other.position.x, other.position.y, &position.x, &position.y, other.rotation.z);
  scale *= other.scale;
  rotation += other.rotation;
}

void MS_TRANSFORM3::fWorldToLocal(float* x, float* y) const {
  MS_TRANSFORM3 world = fGetWorld(false, false, false);
  // Only the z turn is undone, about the world position, before that position is subtracted.
  fRotatePoint(world.position.x, world.position.y, x, y, -world.rotation.z);
  *x -= world.position.x;
  *y -= world.position.y;
}

void MS_TRANSFORM3::fWorldToLocalPivot(float* x, float* y) const {
  fWorldToLocal(x, y);
  // The world transform is computed a second time here, because fWorldToLocal does not hand it
  // back.
  MS_TRANSFORM3 world = fGetWorld(false, false, false);
  *x += world.pivot.x;
  *y += world.pivot.y;
}

const char* MS_TRANSFORM3::fToText() const {
  // Twelve floats up to 3.4e38 with three decimals each.
  static char buffer[600];
  auto d = [](float v) { return static_cast<double>(v); };
  fFormatText(buffer, sizeof buffer, "%.*f %.*f %.*f %.*f %.*f %.*f %.*f %.*f %.*f %.*f %.*f %.*f", 3,
              d(position.x), 3, d(position.y), 3, d(position.z), 3, d(pivot.x), 3, d(pivot.y), 3, d(pivot.z),
              3, d(rotation.x), 3, d(rotation.y), 3, d(rotation.z), 3, d(scale.x), 3, d(scale.y), 3,
              d(scale.z));
  return buffer;
}

void MS_TRANSFORM3::fFromText(const char* text) {
  *this = MS_TRANSFORM3();
  std::vector<std::string> pieces = fSplitText(text);
  if (pieces.size() < 12) return;
  // Pieces 0-2, 3-5, 6-8 and 9-11 fill the four groups in turn; pieces past the twelfth are
  // ignored.
  MS_VECTOR3* groups[4] = {&position, &pivot, &rotation, &scale};
  for (int g = 0; g < 4; ++g) {
    groups[g]->fSet(fTextToFloat(pieces[g * 3].c_str()), fTextToFloat(pieces[g * 3 + 1].c_str()),
                    fTextToFloat(pieces[g * 3 + 2].c_str()));
  }
}

}  // namespace MRV
