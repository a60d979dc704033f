#pragma once

#include <vector>

#include "engine/navigation/NavMeshBuildSource.h"

namespace engine {
class GameObject;
}

namespace engine::detail {

// The physics colliders on the active subtree of `root` as bake sources: boxes and meshes as they are,
// spheres and capsules as the boxes around them. Left out: disabled colliders, triggers, colliders on a
// body that physics moves (not kinematic), and objects on layers outside layerMask. Mesh sources point into
// the colliders' meshes, which live at least as long as the bake call.
void CollectColliderSources(const GameObject& root, int layerMask, std::vector<NavMeshBuildSource>& out);

}  // namespace engine::detail
