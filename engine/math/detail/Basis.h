#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::detail {

// The rotation whose x, y and z axes are the given orthonormal columns.
Quaternion RotationFromBasis(const Vector3& right, const Vector3& up, const Vector3& forward);

}  // namespace engine::detail
