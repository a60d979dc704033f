#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

// The points p with Dot(normal, p) + distance == 0; normal is unit length (zero if built from a zero normal).
struct Plane {
    Vector3 normal = Vector3::Up();
    float distance = 0.0f;

    Plane() = default;
    Plane(const Vector3& inNormal, float d) : normal(inNormal.Normalized()), distance(d) {}
    Plane(const Vector3& inNormal, const Vector3& inPoint);
    // Through three points; the normal is Cross(b - a, c - a), so a clockwise winding seen from the front
    // faces the viewer.
    Plane(const Vector3& a, const Vector3& b, const Vector3& c);

    // Signed: positive on the side the normal points to.
    float GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(normal, point) + distance; }
    bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
    Vector3 ClosestPointOnPlane(const Vector3& point) const {
        return point - normal * GetDistanceToPoint(point);
    }
    // enter: metres along the ray to the plane. False for a ray parallel to the plane (enter 0) or pointing
    // away from it (enter negative).
    bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace engine
