#pragma once

#include <optional>
#include <vector>

#include "engine/assets/ObjectTree.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::detail {

struct RootPlacement {
    Transform* parent = nullptr;
    std::optional<Vector3> position;     // world; replaces the root's authored pose with `rotation`
    std::optional<Quaternion> rotation;  // world
};

// Makes the objects of `tree` in the active scene, as scene loads and blueprints do, with an ObjectBuilder:
// objects and components first, then every field (so references may point forwards), then Awake for every
// component and OnEnable for the active ones, all seeing their authored fields. Returns the roots made, in
// file order.
std::vector<GameObject*> BuildTree(const ObjectTree& tree, const RootPlacement& placement = {});

}  // namespace engine::detail
