#pragma once

#include <array>
#include <span>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"

namespace engine {

class Camera;

struct GeometryUtility {
    // Left, right, bottom, top, near, far, normals pointing inwards, of the view of `camera` as it is now.
    static std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera);
    // The same planes for a projection * world-to-camera matrix (clip depth in [-1, 1]).
    static std::array<Plane, 6> CalculateFrustumPlanes(const Matrix4x4& worldToProjection);
    // True when the box is inside or crosses every plane (on or in front of each); conservative near corners.
    static bool TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds);
};

}  // namespace engine
