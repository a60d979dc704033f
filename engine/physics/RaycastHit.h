#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// One hit of a ray or sphere cast. The pointers are valid in the frame of the query only; keep colliderId (or
// a Handle) to remember the collider longer.
struct RaycastHit {
    Vector3 point;       // world position of the hit (m); for a sphere cast, where the sphere first touches
    Vector3 normal;      // unit surface normal at the hit, facing the cast
    float distance = 0;  // m from the cast's origin along its direction
    int triangleIndex = -1;  // the triangle of a MeshCollider that was hit; -1 for other shapes
    int colliderId = 0;      // the collider's instance id; 0 for an empty hit
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's attached body at the query, or nullptr

    // The collider's transform; nullptr for an empty hit.
    Transform* transform() const;
};

// The order of every hit list the engine returns: ascending distance, then collider instance id, then
// triangle index.
struct RaycastHitComparer {
    bool operator()(const RaycastHit& a, const RaycastHit& b) const;
};

}  // namespace engine
