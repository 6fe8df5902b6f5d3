#pragma once

#include "engine/core/MS_VECTOR2.h"
#include "engine/core/MS_VECTOR3.h"

// The placement of everything the engine draws: pivot, rotation, scale and
// position, optionally relative to a parent transform. The parent is never
// owned; whoever owns a child keeps its parent alive or clears the pointer.
// Animators read and write the fields directly.
namespace MRV {

struct MS_TRANSFORM3 {
  MS_VECTOR3 pivot;     // local point placed at the position
  MS_VECTOR3 rotation;  // radians about x, y, z; 2D uses z
  MS_VECTOR3 scale{1.0f, 1.0f, 1.0f};
  MS_VECTOR3 position;  // in the parent's space
  MS_TRANSFORM3* parent = nullptr;

  MS_TRANSFORM3() = default;
  MS_TRANSFORM3(const MS_TRANSFORM3&) = default;
  MS_TRANSFORM3& operator=(const MS_TRANSFORM3&) = default;
  explicit MS_TRANSFORM3(const char* text);

  void fSetPosition(float x, float y, float z);
  void fSetPositionV3(const MS_VECTOR3& p);
  void fSetPositionXY(const MS_VECTOR2& p);
  void fMoveBy(float dx, float dy);
  void fSetPivot(float x, float y, float z);
  void fSetRotation(float x, float y, float z);
  void fSetRotationZ(float angle);
  void fSetScale(float x, float y, float z);

  MS_VECTOR2 fGetPosition() const;
  void fGetPosition(MS_VECTOR2& out) const;
  MS_VECTOR3 fGetPosition3() const;

  // The parent chain folded into one transform. The switches leave out the
  // immediate parent's position, rotation or scale; higher ancestors always
  // count in full.
  MS_TRANSFORM3 fGetWorld(bool ignoreParentPosition = false, bool ignoreParentRotation = false,
                          bool ignoreParentScale = false) const;
  // Folds one parent's world transform into this one.
  void fApplyParent(MS_TRANSFORM3 parentWorld, bool ignorePosition, bool ignoreRotation, bool ignoreScale);
  // Another folding: moves first, then turns, then scales (the position is
  // not scaled).
  void fAddTransform(const MS_TRANSFORM3& other);
  // A screen point as offsets from the world position in this transform's
  // unrotated frame (scale is not undone); the second form adds the pivot.
  void fWorldToLocal(float* x, float* y) const;
  void fWorldToLocalPivot(float* x, float* y) const;

  // Twelve numbers: position, pivot, rotation, scale, in one buffer shared by
  // all transforms.
  const char* fToText() const;
  // Resets to the identity, then reads twelve numbers in the order of
  // fToText; with fewer the identity stays.
  void fFromText(const char* text);
};

}  // namespace MRV
