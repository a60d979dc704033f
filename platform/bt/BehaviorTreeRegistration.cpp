/*
 * Registers the tree component under its scene name and the tree asset class with the resource
 * loader.
 */
#include "platform/bt/BehaviorTreeRegistration.h"

#include "engine/assets/Resources.h"
#include "engine/core/ComponentRegistry.h"
#include "platform/bt/BehaviorTree.h"

namespace platform {

void RegisterBehaviorTreeTypes() {
    engine::ComponentRegistry::Get().Register<BehaviorTree>("BehaviorTree");
    engine::Resources::Register<BehaviorTreeAsset>();
}

}  // namespace platform
