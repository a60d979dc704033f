#include "game/combat/CombatRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "game/combat/FactionManager.h"

namespace game {

void RegisterCombatTypes() {
    engine::ComponentRegistry::Get().Register<FactionManager>("FactionManager");
}

}  // namespace game
