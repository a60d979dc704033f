#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"

namespace engine::navtest {

// A box with its top at `top`, for floors, walls and platforms.
inline NavMeshBuildSource Box(Vector3 center, Vector3 size, int area = NavMesh::WalkableArea) {
    NavMeshBuildSource box;
    box.transform = Matrix4x4::Translate(center);
    box.size = size;
    box.area = area;
    return box;
}
// A floor slab whose walkable top is at y = 0.
inline NavMeshBuildSource Floor(float minX, float minZ, float maxX, float maxZ,
                                int area = NavMesh::WalkableArea) {
    return Box({(minX + maxX) * 0.5f, -0.25f, (minZ + maxZ) * 0.5f}, {maxX - minX, 0.5f, maxZ - minZ}, area);
}

inline NavMeshData Bake(std::initializer_list<NavMeshBuildSource> sources) {
    const std::vector<NavMeshBuildSource> list(sources);
    return NavMeshBuilder::BuildNavMeshData(NavMeshBuildSettings{}, list, "test");
}

// The length of a path through its corners.
inline float Length(std::span<const Vector3> corners) {
    float length = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i)
        length += Vector3::Distance(corners[i - 1], corners[i]);
    return length;
}

inline float Horizontal(const Vector3& a, const Vector3& b) {
    return Vector3::Distance({a.x, 0.0f, a.z}, {b.x, 0.0f, b.z});
}

// Every test starts and ends with an empty world (Runtime::Reset also empties the navigation mesh).
class NavWorldTest : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Get().Reset(); }
    void TearDown() override { Runtime::Get().Reset(); }
};

}  // namespace engine::navtest
