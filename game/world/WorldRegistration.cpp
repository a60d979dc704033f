/*
 * Registers the world's asset types with the resource system and its component types with the
 * component registry, in one pass that runs on the first call. Content can name these types only
 * once this has run, which is why it comes before scene loading. A new world asset or component
 * type needs its own line here.
 */
#include "game/world/WorldRegistration.h"

#include "engine/assets/Resources.h"
#include "engine/core/ComponentRegistry.h"
#include "game/world/AreaTemplate.h"
#include "game/world/DayNightCycle.h"
#include "game/world/DayNightCycleConfig.h"
#include "game/world/Encounter.h"
#include "game/world/ExclusionArea.h"
#include "game/world/LevelGenerator.h"
#include "game/world/NavLinkDebugRecord.h"
#include "game/world/NavLinkGeneratorSettings.h"
#include "game/world/NavMeshUpdateOnEnable.h"
#include "game/world/NavmeshBaker.h"
#include "game/world/NavmeshRoot.h"
#include "game/world/ObjectCreate.h"
#include "game/world/PlayerDeathPositon.h"
#include "game/world/PlayerStartBoundsPositon.h"
#include "game/world/PlayerStartPositon.h"
#include "game/world/UnitHolder.h"
#include "game/world/UnitTemplate.h"
#include "game/world/ZoneTemplate.h"

namespace game {

void RegisterWorldTypes() {
    // The initialiser of a function-local static runs once, even if several threads arrive
    // together, so later calls skip the whole lambda.
    static const bool registered = [] {
        // Asset types are registered by type alone; the components further down also pass a name.
        engine::Resources::Register<ZoneTemplate>();
        engine::Resources::Register<AreaTemplate>();
        engine::Resources::Register<Encounter>();
        engine::Resources::Register<UnitTemplate>();
        engine::Resources::Register<NavLinkGeneratorSettings>();
        engine::Resources::Register<DayNightCycleConfig>();
        engine::ComponentRegistry& registry = engine::ComponentRegistry::Get();
        // The string is the name content files use, independent of the C++ class name. Renaming a
        // class must leave its string as it is, including spellings such as "PlayerStartPositon".
        registry.Register<ObjectCreate>("ObjectCreate");
        registry.Register<UnitHolder>("UnitHolder");
        registry.Register<PlayerStartPositon>("PlayerStartPositon");
        registry.Register<PlayerDeathPositon>("PlayerDeathPositon");
        registry.Register<PlayerStartBoundsPositon>("PlayerStartBoundsPositon");
        registry.Register<ExclusionArea>("ExclusionArea");
        registry.Register<LevelGenerator>("LevelGenerator");
        registry.Register<NavmeshBaker>("NavmeshBaker");
        registry.Register<NavmeshRoot>("NavmeshRoot");
        registry.Register<NavMeshUpdateOnEnable>("NavMeshUpdateOnEnable");
        registry.Register<NavLinkDebugRecord>("NavLinkDebugRecord");
        registry.Register<DayNightCycle>("DayNightCycle");
        return true;
    }();
    (void)registered;
}

}  // namespace game
