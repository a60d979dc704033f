#include "game/world/WorldRegistration.h"

#include "engine/assets/Resources.h"
#include "engine/core/ComponentRegistry.h"
#include "game/world/AreaTemplate.h"
#include "game/world/LevelGenerator.h"
#include "game/world/NavLinkDebugRecord.h"
#include "game/world/NavLinkGeneratorSettings.h"
#include "game/world/NavMeshUpdateOnEnable.h"
#include "game/world/NavmeshBaker.h"
#include "game/world/NavmeshRoot.h"
#include "game/world/ZoneTemplate.h"

namespace game {

void RegisterWorldTypes() {
    engine::Resources::Register<ZoneTemplate>();
    engine::Resources::Register<AreaTemplate>();
    engine::Resources::Register<NavLinkGeneratorSettings>();
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Get();
    registry.Register<LevelGenerator>("LevelGenerator");
    registry.Register<NavmeshBaker>("NavmeshBaker");
    registry.Register<NavmeshRoot>("NavmeshRoot");
    registry.Register<NavMeshUpdateOnEnable>("NavMeshUpdateOnEnable");
    registry.Register<NavLinkDebugRecord>("NavLinkDebugRecord");
}

}  // namespace game
