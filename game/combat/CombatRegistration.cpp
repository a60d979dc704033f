#include "game/combat/CombatRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "game/combat/FactionManager.h"

namespace game {

void RegisterCombatTypes() {
    static const bool registered = [] {
        engine::ComponentRegistry::Get().Register<FactionManager>("FactionManager");
        return true;
    }();
    (void)registered;
}

}  // namespace game
