#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
struct CollisionMesh;
}

namespace engine::detail {

// A collider's shape in world space: its transform and scale applied to its parameters.
struct ShapeGeometry {
    enum class Kind { None, Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::None;
    Vector3 centre;                       // m; for a mesh, the origin of its local space
    Quaternion rotation;                  // of the collider's object
    Vector3 halfExtents;                  // Box, m
    float radius = 0.0f;                  // Sphere and Capsule, m
    float halfSegment = 0.0f;             // Capsule: half the distance between the centres of its caps, m
    int axis = 1;                         // Capsule: the local axis it lies along
    const CollisionMesh* mesh = nullptr;  // Mesh; its vertices are scaled by `scale`, then placed
    Vector3 scale = Vector3::One();
    bool convex = false;  // Mesh: stands for its hull
};

// The world-aligned box around the shape; empty for Kind::None or a mesh without vertices.
Bounds BoundsOf(const ShapeGeometry& shape);
// Whether the point is inside or on the shape; never for a non-convex mesh, which has no inside.
bool Contains(const ShapeGeometry& shape, const Vector3& point);
// The point of the shape nearest to `point`: `point` itself when Contains; `point` for Kind::None.
Vector3 ClosestPoint(const ShapeGeometry& shape, const Vector3& point);
// Whether the two need different Bullet shapes (their poses aside).
bool SameSize(const ShapeGeometry& a, const ShapeGeometry& b);
// A mesh vertex in world space.
Vector3 MeshVertex(const ShapeGeometry& shape, int index);

}  // namespace engine::detail
