#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// The answer of NavMesh::SamplePosition and NavMesh::Raycast.
struct NavMeshHit {
    Vector3 position;    // the mesh point found, or where a ray stopped (m, world space)
    Vector3 normal;      // up for a sampled point; the wall's horizontal normal where a ray stopped
    float distance = 0;  // m from the query point
    int mask = 0;        // the area bit (1 << area) of the polygon at `position`; 0 when none
    bool hit = false;    // a point was found / the ray stopped
};

}  // namespace engine
