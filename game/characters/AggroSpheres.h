#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {
class SphereCollider;
}

namespace game {

class CharacterControl;

// A character whose aggro sphere a query sphere touches.
struct AggroSphereHit {
    CharacterControl* character;
    const engine::SphereCollider* sphere;
    float distance;  // m from the query's centre to the sphere's surface; 0 inside it
    int colliderId;
};

// The characters whose aggro spheres (the sphere collider of each one's AIControl) touch a sphere, found in
// the team rosters rather than in the physics world, and given as a sphere overlap query on their layer
// would give them: the spheres in the physics world (enabled, on an active object) on a layer of the mask,
// nearest surface first, then by collider id, at most `capacity` of them. A character gets into them at
// its start, with its roster.
class AggroSpheres {
public:
    // Valid until the next call; raw pointers, for use within the caller's call only.
    static std::span<const AggroSphereHit> Overlap(const engine::Vector3& centre, float radius, int layerMask,
                                                   std::size_t capacity);

private:
    static inline std::vector<AggroSphereHit> s_hits;
};

}  // namespace game
