#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

// The walkable surface of every data set in the world as triangles. Vertices are shared: triangles that
// touch use the same index for the same corner, also across tiles. Heights are the polygons' corners.
struct NavMeshTriangulation {
    std::vector<Vector3> vertices;
    std::vector<int> indices;  // three per triangle
    std::vector<int> areas;    // one per triangle
};

}  // namespace engine
