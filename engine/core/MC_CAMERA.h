#pragma once

#include <functional>

#include "engine/core/MS_MATRIX4.h"
#include "engine/core/MS_VECTOR3.h"

namespace MRV {

// A free-flying 3D camera: an eye and three axes from which it rebuilds its
// view matrix and hands every rebuilt view to its sink (none only keeps the
// matrix). The renderer creates it for a screen size with a sink that makes
// the view the device's view transform. 2D drawing does not use it.
class MC_CAMERA {
 public:
  using VIEW_SINK = std::function<void(const MS_MATRIX4& view)>;

  // Placed so that a width x height rectangle at z = 0 just fills a vertical
  // opening angle of 2 * pi/8, looking along +z.
  MC_CAMERA(float width, float height, VIEW_SINK sink = nullptr);

  // Rebuilds the view from the axes and hands it to the sink.
  void fUpdateView();

  void fSetPosition(float x, float y, float z);
  void fSetX(float x);
  void fSetY(float y);
  void fSetZ(float z);
  // Along forward, then right, then up.
  void fMove(float forwardAmount, float rightAmount, float upAmount);

  // Turns about the camera's own up, right and forward axes.
  void fYaw(float angle);
  void fPitch(float angle);
  void fRoll(float angle);
  void fRotate(float yaw, float pitch, float roll);
  // Back to the starting axes, then turned by yaw, pitch and roll.
  void fSetAngles(float yaw, float pitch, float roll);

  MS_VECTOR3 fGetForward() const { return forward; }
  MS_VECTOR3 fGetUp() const { return up; }
  MS_VECTOR3 fGetRight() const { return right; }
  MS_VECTOR3 fGetPosition() const { return position; }
  MS_VECTOR3 fGetAngles() const { return angles; }
  const MS_MATRIX4& fGetView() const { return view; }

 private:
  void fTurnYaw(float angle);
  void fTurnPitch(float angle);
  void fTurnRoll(float angle);
  // Turns a and b about axis (which is normalised in place).
  static void fTurn(MS_VECTOR3& axis, float angle, MS_VECTOR3& a, MS_VECTOR3& b);
  void fPositionChanged();
  void fWriteView();

  MS_VECTOR3 angles;  // x pitch, y yaw, z roll: bookkeeping only
  MS_VECTOR3 savedPosition;
  VIEW_SINK sink;
  MS_MATRIX4 view;
  MS_VECTOR3 position;
  MS_VECTOR3 forward;
  MS_VECTOR3 up;
  MS_VECTOR3 right;
};

}  // namespace MRV
