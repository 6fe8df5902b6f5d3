#pragma once

#include "engine/core/MS_MATRIX4.h"
#include "engine/core/MS_VECTOR3.h"

// The view, projection and rotation matrices the renderer sets on the device,
// in the row-vector, left-handed convention of MS_MATRIX4.
namespace MRV {

// The matrix that applies a first and b after it (the mathematical a.b);
// the same as the engine's b * a.
MS_MATRIX4 fMatrixMultiply(const MS_MATRIX4& a, const MS_MATRIX4& b);

// Roll about z first, then pitch about x, then yaw about y.
MS_MATRIX4 fMatrixRotationYawPitchRoll(float yaw, float pitch, float roll);

// A view from an eye whose camera axes are right, up and forward (each of unit
// length and at right angles): world points land in camera space.
MS_MATRIX4 fMatrixView(const MS_VECTOR3& right, const MS_VECTOR3& up, const MS_VECTOR3& forward,
                       const MS_VECTOR3& eye);

// A left-handed view from eye towards target with the given up direction.
MS_MATRIX4 fMatrixLookAtLH(const MS_VECTOR3& eye, const MS_VECTOR3& target, const MS_VECTOR3& up);

// A left-handed perspective projection: vertical field of view in radians,
// aspect = width / height, near and far planes mapped to depth 0 and 1.
MS_MATRIX4 fMatrixPerspectiveFovLH(float fovY, float aspect, float nearPlane, float farPlane);

}  // namespace MRV
