/*
 * Bakes a navigation mesh from a single flat box and adds it to the global NavMesh.
 */
#include "tests/support/WalkableFloor.h"

#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshBuildSource.h"
#include "engine/navigation/NavMeshBuilder.h"

namespace test {

void AddWalkableFloor(float half) {
    engine::NavMeshBuildSource box;
    // The box is 0.5 high and centred at -0.25, which puts its top face at height 0. A half of 5
    // makes it 10 x 10 across.
    box.transform = engine::Matrix4x4::Translate({0.0f, -0.25f, 0.0f});
    box.size = {2.0f * half, 0.5f, 2.0f * half};
    const std::vector<engine::NavMeshBuildSource> sources{box};
    engine::NavMesh::AddNavMeshData(
        engine::NavMeshBuilder::BuildNavMeshData(engine::NavMeshBuildSettings{}, sources, "floor"));
}

}  // namespace test
