/*
 * Makes the combat classes known to the engine in one call: the components go to the component
 * registry, each under a name equal to its class name, and the faction settings go to the
 * resources.
 */
#include "game/combat/CombatRegistration.h"

#include "engine/assets/Resources.h"
#include "engine/core/ComponentRegistry.h"
#include "game/characters/CharacterControl.h"
#include "game/combat/AutomaticWeaponControl.h"
#include "game/combat/CollisionManager.h"
#include "game/combat/DamageSystem.h"
#include "game/combat/FactionManager.h"
#include "game/combat/FactionManagerConfig.h"
#include "game/combat/MeleeWeaponControl.h"
#include "game/combat/SimpleProjectile.h"
#include "game/combat/WeaponDamageComponent.h"

namespace game {

void RegisterCombatTypes() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Get();
    registry.Register<FactionManager>("FactionManager");
    registry.Register<CollisionManager>("CollisionManager");
    registry.Register<WeaponDamageComponent>("WeaponDamageComponent");
    registry.Register<AutomaticWeaponControl>("AutomaticWeaponControl");
    registry.Register<MeleeWeaponControl>("MeleeWeaponControl");
    registry.Register<SimpleProjectile>("SimpleProjectile");
    registry.Register<DamageSystem>("DamageSystem");
    // This one is a resource type and not a component, so it is registered with Resources, and no
    // name is given here.
    engine::Resources::Register<FactionManagerConfig>();
}

}  // namespace game
