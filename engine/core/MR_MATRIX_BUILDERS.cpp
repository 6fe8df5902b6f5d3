/*
 * Builds the view, projection and rotation matrices by filling an MS_MATRIX4, row vectors on the
 * left, in left-handed form.
 */
#include "engine/core/MR_MATRIX_BUILDERS.h"

#include <cmath>

namespace MRV {

MS_MATRIX4 fMatrixMultiply(const MS_MATRIX4& a, const MS_MATRIX4& b) { return b * a; }

MS_MATRIX4 fMatrixRotationYawPitchRoll(float yaw, float pitch, float roll) {
  MS_MATRIX4 result;
  // M = M * X makes the newest step act first: yaw acts last, roll first.
  result.fRotateY(yaw);
  result.fRotateX(pitch);
  result.fRotateZ(roll);
  return result;
}

MS_MATRIX4 fMatrixView(const MS_VECTOR3& right, const MS_VECTOR3& up, const MS_VECTOR3& forward,
                       const MS_VECTOR3& eye) {
  MS_MATRIX4 view;
  const MS_VECTOR3* axes[3] = {&right, &up, &forward};
  // Each camera axis fills a column, and row 3 holds -eye . axis, so the eye lands at the origin:
  // eye (0,0,-5) with forward (0,0,1) puts the world origin at z = 5.
  for (int c = 0; c < 3; ++c) {
    view.m[0][c] = axes[c]->x;
    view.m[1][c] = axes[c]->y;
    view.m[2][c] = axes[c]->z;
    view.m[3][c] = -eye.fDot(*axes[c]);
  }
  return view;
}

MS_MATRIX4 fMatrixLookAtLH(const MS_VECTOR3& eye, const MS_VECTOR3& target, const MS_VECTOR3& up) {
  MS_VECTOR3 forward = target - eye;
  forward.fNormalize();
  MS_VECTOR3 right = up.fCross(forward);
  right.fNormalize();
  MS_VECTOR3 trueUp = forward.fCross(right);
  return fMatrixView(right, trueUp, forward, eye);
}

MS_MATRIX4 fMatrixPerspectiveFovLH(float fovY, float aspect, float nearPlane, float farPlane) {
  const float yScale = 1.0f / std::tan(fovY / 2.0f);
  const float depth = farPlane / (farPlane - nearPlane);
  MS_MATRIX4 projection;
  projection.m[0][0] = yScale / aspect;
  projection.m[1][1] = yScale;
  projection.m[2][2] = depth;
  // w takes view z for the divide; with near 1 and far 101, depth is 1.01, so z = 1 maps to 0 and
  // z = 101 to 1.
  projection.m[2][3] = 1.0f;
  projection.m[3][2] = -nearPlane * depth;
  projection.m[3][3] = 0.0f;
  return projection;
}

}  // namespace MRV
