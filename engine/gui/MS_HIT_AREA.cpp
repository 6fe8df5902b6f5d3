#include "engine/gui/MS_HIT_AREA.h"

#include "engine/core/MR_GEOMETRY.h"

namespace MRV {

MS_HIT_AREA::MS_HIT_AREA(int areaType, MS_TRANSFORM3* ownerTransform, float areaWidth, float areaHeight,
                         float offX, float offY)
    : type(areaType),
      width(areaWidth),
      height(areaHeight),
      offsetX(offX),
      owner(ownerTransform),
      offsetY(offY) {}

bool MS_HIT_AREA::fIsInside(float x, float y) const {
  if (!owner) return false;
  switch (type) {
    case HA_CIRCLE:
      return fIsInsideCircle(owner->fGetWorld(false, false, false), x, y);
    case HA_RECTANGLE:
      return fIsInsideRectangle(owner->fGetWorld(false, false, false), x, y);
    default:
      return false;
  }
}

bool MS_HIT_AREA::fIsInsideCircle(const MS_TRANSFORM3& world, float x, float y) const {
  const float cx = world.position.x, cy = world.position.y, r = width;
  // The bounding square first: a point on its edge still goes on to the
  // distance test, which is strict.
  if (x > cx + r || x < cx - r || y > cy + r || y < cy - r) return false;
  return fGetDistance(x, y, cx, cy) < r;
}

bool MS_HIT_AREA::fIsInsideRectangle(const MS_TRANSFORM3& world, float x, float y) const {
  // Undo what drawing does to a local point v: (v - pivot), turned, scaled,
  // moved to the world position.
  if (world.scale.x == 0.0f || world.scale.y == 0.0f) return false;
  float lx = (x - world.position.x) / world.scale.x;
  float ly = (y - world.position.y) / world.scale.y;
  fRotatePoint(0.0f, 0.0f, &lx, &ly, -world.rotation.z);
  lx += world.pivot.x;
  ly += world.pivot.y;
  return lx > 0.0f && lx < width && ly > 0.0f && ly < height;
}

}  // namespace MRV
