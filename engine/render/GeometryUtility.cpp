/*
 * Extracts the six planes that bound a view and tests boxes against them. The camera overload goes
 * through CameraView::FrustumPlanes, which comes back to the matrix overload with the combined
 * matrix.
 */
#include "engine/render/GeometryUtility.h"

#include <cmath>

#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

// The plane a*x + b*y + c*z + d = 0 with its normal made unit length.
Plane PlaneFromRow(const Vector4& row) {
    const Vector3 normal = row.xyz();
    const float length = normal.Magnitude();
    Plane plane;
    // Normal and distance are divided by the same length, which keeps the plane in place and makes
    // distances come out in world units. A row without a normal returns a default Plane.
    if (length > 0.0f) {
        plane.normal = normal / length;
        plane.distance = row.w / length;
    }
    return plane;
}

}  // namespace

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Camera& camera) {
    return camera.View().FrustumPlanes();
}

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& worldToProjection) {
    // A point is in view when -w <= x <= w, and likewise for y and z, so w + x >= 0 is the left
    // plane and w - x >= 0 the right one.
    const Vector4 x = worldToProjection.GetRow(0);
    const Vector4 y = worldToProjection.GetRow(1);
    const Vector4 z = worldToProjection.GetRow(2);
    const Vector4 w = worldToProjection.GetRow(3);
    return {PlaneFromRow(w + x), PlaneFromRow(w - x), PlaneFromRow(w + y),
            PlaneFromRow(w - y), PlaneFromRow(w + z), PlaneFromRow(w - z)};
}

bool GeometryUtility::TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds) {
    for (const Plane& plane : planes) {
        const Vector3& n = plane.normal;
        // The farthest the box extends along the normal. Extents (1, 2, 3) with normal (0.6, 0.8,
        // 0) reach 2.2, so a centre 2 behind the plane still passes. With no planes the test is
        // true.
        const float reach = bounds.extents.x * std::fabs(n.x) + bounds.extents.y * std::fabs(n.y) +
                            bounds.extents.z * std::fabs(n.z);
        if (plane.GetDistanceToPoint(bounds.center) + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace engine
