/*
 * Keeps an eye position and three axes, and rebuilds the view matrix after every move or turn.
 * Moves change only the position; turns rotate two axes about the third with a rotation matrix.
 * fUpdateView then squares the axes up again, builds the view and hands it to the sink. The angles
 * are summed separately and never read back into the axes.
 */
#include "engine/core/MC_CAMERA.h"

#include <cmath>
#include <utility>

#include "engine/core/MR_CONSTANTS.h"
#include "engine/core/MR_MATRIX_BUILDERS.h"

namespace MRV {

MC_CAMERA::MC_CAMERA(float width, float height, VIEW_SINK viewSink) : sink(std::move(viewSink)) {
  // Example for height 767: halfHeight is 384, tan(pi/8) is about 0.4142, so z is about -927. At
  // that distance half the height fills half the pi/4 opening.
  const float halfHeight = (height + 1.0f) / 2.0f;
  position.fSet((width + 1.0f) / 2.0f, -halfHeight, -halfHeight / std::tan(EIGHTH_PI));
  forward.fSet(0.0f, 0.0f, 1.0f);
  up.fSet(0.0f, 1.0f, 0.0f);
  right.fSet(1.0f, 0.0f, 0.0f);
  savedPosition = position;
  fUpdateView();
}

void MC_CAMERA::fUpdateView() {
  forward.fNormalize();
  // Forward is kept as it is and the other two axes are rebuilt from it, so drift from repeated
  // turns cannot leave the three axes skewed.
  right = up.fCross(forward);
  right.fNormalize();
  up = forward.fCross(right);
  up.fNormalize();
  view = fMatrixView(right, up, forward, position);
  fWriteView();
}

void MC_CAMERA::fPositionChanged() {
  savedPosition = position;
  fUpdateView();
}

void MC_CAMERA::fSetPosition(float x, float y, float z) {
  position.fSet(x, y, z);
  fPositionChanged();
}

void MC_CAMERA::fSetX(float x) {
  position.x = x;
  fPositionChanged();
}

void MC_CAMERA::fSetY(float y) {
  position.y = y;
  fPositionChanged();
}

void MC_CAMERA::fSetZ(float z) {
  position.z = z;
  fPositionChanged();
}

void MC_CAMERA::fMove(float forwardAmount, float rightAmount, float upAmount) {
  position += forward * forwardAmount;
  position += right * rightAmount;
  position += up * upAmount;
  fPositionChanged();
}

void MC_CAMERA::fTurn(MS_VECTOR3& axis, float angle, MS_VECTOR3& a, MS_VECTOR3& b) {
  MS_MATRIX4 turn;
  turn.fSetRotationAxis(angle, axis);
  turn.fTransformNormal(a);
  turn.fTransformNormal(b);
}

void MC_CAMERA::fTurnYaw(float angle) { fTurn(up, angle, forward, up); }

void MC_CAMERA::fTurnPitch(float angle) { fTurn(right, angle, forward, up); }

void MC_CAMERA::fTurnRoll(float angle) { fTurn(forward, angle, right, up); }

void MC_CAMERA::fYaw(float angle) {
  angles.y = angle;
  fTurnYaw(angle);
  fUpdateView();
}

void MC_CAMERA::fPitch(float angle) {
  angles.x = angle;
  fTurnPitch(angle);
  fUpdateView();
}

void MC_CAMERA::fRoll(float angle) {
  angles.z = angle;
  fTurnRoll(angle);
  fUpdateView();
}

void MC_CAMERA::fRotate(float yaw, float pitch, float roll) {
  angles.y += yaw;
  angles.x += pitch;
  angles.z += roll;
  fTurnYaw(yaw);
  fTurnPitch(pitch);
  fTurnRoll(roll);
  fUpdateView();
}

void MC_CAMERA::fSetAngles(float yaw, float pitch, float roll) {
  forward.fSet(0.0f, 0.0f, 1.0f);
  up.fSet(0.0f, 1.0f, 0.0f);
  right.fSet(1.0f, 0.0f, 0.0f);
  angles.fSet(0.0f, 0.0f, 0.0f);
  // Axes and angles are reset first, so fRotate's sums leave angles equal to exactly these three
  // values.
  fRotate(yaw, pitch, roll);
}

void MC_CAMERA::fWriteView() {
  if (sink) sink(view);
}

}  // namespace MRV
