#pragma once

#include "engine/physics/detail/Bullet.h"

namespace engine::detail {

// Exact ray and distance tests for Bullet's boxes, spheres and capsules, which Bullet itself answers with its
// general convex algorithms at several times the cost. Shapes are read as Bullet holds them: a box's margin
// lies inside its half extents, and a sphere or capsule is exactly its radius. `frame` places the shape in
// the world.

// Whether the two tests below answer for this shape.
bool IsPrimitive(const btCollisionShape& shape);

// Where the segment from -> to (world, m) first enters the shape: the fraction along it (0..1) and the unit
// world normal there. False when it misses, or starts inside or on the shape.
bool RayPrimitive(const btCollisionShape& shape, const btTransform& frame, const btVector3& from,
                  const btVector3& to, btScalar& fraction, btVector3& normal);

// The distance (m) from a world point to the shape; 0 inside it.
btScalar DistanceToPrimitive(const btCollisionShape& shape, const btTransform& frame, const btVector3& point);

}  // namespace engine::detail
