#pragma once

#include "engine/core/MS_TRANSFORM3.h"

namespace MRV {

// Shape codes of a hit area.
enum MR_HIT_AREA_TYPE : int {
  HA_NONE = 0,
  HA_CIRCLE = 1,
  HA_RECTANGLE = 2,
};

// The shape a GUI control tests the pointer against: a circle or a rectangle
// on the control's transform, so it follows the control's position, parents,
// rotation and anchor. A plain value owned by its control; the transform is
// the control's and must outlive the area.
struct MS_HIT_AREA {
  int type = HA_NONE;
  float width = 0.0f;    // circle: radius; rectangle: width in the owner's local pixels
  float height = 0.0f;   // rectangle only
  float offsetX = 0.0f;  // stored for the controls; the point test does not use it
  MS_TRANSFORM3* owner = nullptr;
  float offsetY = 0.0f;

  MS_HIT_AREA() = default;
  MS_HIT_AREA(int areaType, MS_TRANSFORM3* ownerTransform, float areaWidth, float areaHeight,
              float offX = 0.0f, float offY = 0.0f);

  void fSetWidth(float value) { width = value; }
  void fSetRadius(float value) { width = value; }
  void fSetHeight(float value) { height = value; }
  void fSetOffsetX(float value) { offsetX = value; }

  // The point in logical-screen pixels. A circle is centred on the owner's
  // world position (pivot, rotation and scale do not apply); a point on its
  // rim is outside. A rectangle is exactly the quad a sprite of that size
  // draws on the owner transform, whatever its anchor, turn and scale; its
  // edges are outside.
  bool fIsInside(float x, float y) const;

 private:
  bool fIsInsideCircle(const MS_TRANSFORM3& world, float x, float y) const;
  bool fIsInsideRectangle(const MS_TRANSFORM3& world, float x, float y) const;
};

}  // namespace MRV
