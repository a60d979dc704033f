/*
 * Builds planes from points and finds where rays meet them.
 */
#include "engine/math/Plane.h"

#include <cmath>

namespace engine {

// distance uses the member normal, already normalised because it is declared first.
Plane::Plane(const Vector3& inNormal, const Vector3& inPoint)
    : normal(inNormal.Normalized()), distance(-Vector3::Dot(normal, inPoint)) {}

Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c) : Plane(Vector3::Cross(b - a, c - a), a) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = Vector3::Dot(ray.direction, normal);
    if (std::fabs(along) < 1e-6f) {
        enter = 0.0f;
        return false;
    }
    // From 5 above the plane, heading straight at it: -5 / -1 = 5.
    enter = -GetDistanceToPoint(ray.origin) / along;
    return enter > 0.0f;
}

}  // namespace engine
