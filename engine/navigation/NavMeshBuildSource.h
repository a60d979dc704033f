#pragma once

#include <span>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class NavMeshBuildSourceShape { Box, Mesh };

// One piece of geometry for a bake. A triangle may be walked on when its corners run clockwise seen from
// above (the engine's front faces); both faces block.
struct NavMeshBuildSource {
    NavMeshBuildSourceShape shape = NavMeshBuildSourceShape::Box;
    Matrix4x4 transform = Matrix4x4::Identity();  // local to world
    Vector3 size = Vector3::One();      // Box: full size in local space, centred on the local origin
    std::span<const Vector3> vertices;  // Mesh: local space; must outlive the bake call
    std::span<const int> indices;       // Mesh: three per triangle
    int area = 0;                       // 0 walkable, 1 not walkable, 2 jump, ... up to 15
};

}  // namespace engine
