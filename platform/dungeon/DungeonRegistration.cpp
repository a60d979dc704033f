/*
 * Enters the generator in the component registry under its name and the flow in the resource
 * loader by type.
 */
#include "platform/dungeon/DungeonRegistration.h"

#include "engine/assets/Resources.h"
#include "engine/core/ComponentRegistry.h"
#include "platform/dungeon/DungeonGenerator.h"

namespace platform {

void RegisterDungeonTypes() {
    engine::ComponentRegistry::Get().Register<DungeonGenerator>("DungeonGenerator");
    engine::Resources::Register<DungeonFlow>();
}

}  // namespace platform
