/*
 * Makes the character components, and the assets they are built from, known to the engine by name
 * and type. The solver types are registered first, then the components, then the template class
 * and the resource types. The component work sits in the initializer of a function-local static,
 * which the language runs once, on the first call.
 */
#include "game/characters/CharactersRegistration.h"

#include "engine/assets/Resources.h"
#include "engine/core/ComponentRegistry.h"
#include "game/characters/AIControl.h"
#include "game/characters/ArmorAttachment.h"
#include "game/characters/ArmorControl.h"
#include "game/characters/CharacterBackpackContainer.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/CharacterHitBox.h"
#include "game/characters/CharacterIK.h"
#include "game/characters/CharacterInventoryManager.h"
#include "game/characters/CharacterLinkMover.h"
#include "game/characters/CharacterPlacement.h"
#include "game/characters/CharacterTemplate.h"
#include "game/characters/HitReactionSetup.h"
#include "game/characters/IKControlLeft.h"
#include "game/characters/IKControlRight.h"
#include "game/characters/LootManager.h"
#include "game/characters/LootTemplate.h"
#include "game/characters/Lootable.h"
#include "game/characters/Pickable.h"
#include "game/characters/SandboxLevel.h"
#include "game/characters/UnitFaction.h"
#include "game/characters/WeaponControl.h"
#include "game/core/TemplateClasses.h"
#include "platform/ik/IKRegistration.h"

namespace game {

void RegisterCharactersTypes() {
    platform::RegisterIKTypes();  // the solvers every character carries
    // AuthoredFields adds to the type's field table, so the registration runs once.
    static const bool registered = [] {
        engine::ComponentRegistry& registry = engine::ComponentRegistry::Get();
        // Register returns the type's field table. It is wrapped here because the character adds
        // its authored fields, and one method, in a separate step; the other components need
        // nothing beyond their registration.
        engine::FieldTable<CharacterControl> characterFields(
            registry.Register<CharacterControl>("CharacterControl"));
        CharacterControl::AuthoredFields(characterFields);
        characterFields.Method("OnStandUp", &CharacterControl::OnStandUp);  // the stand-up clip's event
        // Scenes and blueprints refer to components by these strings, so renaming a class must
        // leave its string alone, or authored objects no longer find their component.
        registry.Register<AIControl>("AIControl");
        registry.Register<CharacterHitBox>("CharacterHitBox");
        registry.Register<CharacterIK>("CharacterIK");
        registry.Register<CharacterLinkMover>("CharacterLinkMover");
        registry.Register<HitReactionSetup>("HitReactionSetup");
        registry.Register<IKControlLeft>("IKControlLeft");
        registry.Register<IKControlRight>("IKControlRight");
        registry.Register<CharacterPlacement>("CharacterPlacement");
        registry.Register<SandboxLevel>("SandboxLevel");
        registry.Register<CharacterInventoryManager>("CharacterInventoryManager");
        registry.Register<ArmorControl>("ArmorControl");
        registry.Register<ArmorAttachment>("ArmorAttachment");
        registry.Register<ArmorModelOptions>("ArmorModelOptions");
        registry.Register<HairStyleControl>("HairStyleControl");
        registry.Register<WeaponControl>("WeaponControl");
        registry.Register<Pickable>("Pickable");
        registry.Register<Lootable>("Lootable");
        registry.Register<LootManager>("LootManager");
        registry.Register<CharacterBackpackContainer>("CharacterBackpackContainer");
        // Character templates are registered twice: under their class tag with the template
        // classes, and as a resource type.
        TemplateClasses::Register<CharacterTemplate>("CharacterTemplate");
        engine::Resources::Register<CharacterTemplate>();
        // Factions and loot tables are registered as resource types only; character templates
        // refer to both by content path.
        engine::Resources::Register<UnitFaction>();
        engine::Resources::Register<LootTemplate>();
        // The value itself is not used; the lambda returns something only so that the static has
        // an initializer to run. The cast to void below keeps the compiler from warning about an
        // unused variable.
        return true;
    }();
    (void)registered;
}

}  // namespace game
