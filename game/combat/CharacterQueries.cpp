/*
 * Answers questions about a character's armour, hostility and firing from its current state,
 * changing nothing. IsAttacking builds on IsShooting: it looks at the recent time stamps first and
 * reads the animator only if they do not settle it.
 */
#include "game/combat/CharacterQueries.h"

#include <cstddef>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "game/characters/AnimationTags.h"
#include "game/characters/ArmorControl.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/IUnitRelations.h"
#include "game/core/Armor.h"
#include "game/core/Provider.h"

namespace game {

const Armor* CharacterQueries::CurrentArmor(const CharacterControl& character) {
    const int index = character.Fields.Armor;
    // An index outside the list, such as a negative one, means no armour.
    if (index < 0 || index >= static_cast<int>(character.Armors.size())) return nullptr;
    const ArmorControl* model = character.Armors[static_cast<std::size_t>(index)].Get();
    return model != nullptr ? dynamic_cast<const Armor*>(model->Armor.get()) : nullptr;
}

bool CharacterQueries::IsHostile(const CharacterControl& of, const CharacterControl& toward) {
    if (of.StaticFields.Team == toward.StaticFields.Team) return false;
    IUnitRelations* relations = Provider<IUnitRelations>::Get();
    return relations == nullptr || relations->IsHostile(of, toward);
}

bool CharacterQueries::IsShooting(const CharacterControl& character) {
    const engine::Animator* animator = character.Animator();
    if (animator == nullptr) return false;
    const int fire = AnimationTags::Get().Fire;
    // A layer index that is negative or beyond this animator's layers is skipped, so a character
    // may lack some of them.
    for (const int layer : {0, character.RifleLayer, character.MeleeLayer, character.BowLayer})
        if (layer >= 0 && layer < animator->layerCount() &&
            animator->GetCurrentAnimatorStateInfo(layer).tagHash == fire)
            return true;
    return false;
}

bool CharacterQueries::IsAttacking(const CharacterControl& character) {
    constexpr float kWindow = 0.25f;
    const float now = engine::Time::time();
    // A stamp of 0 means never: without that test, a character that has not fired would count as
    // attacking at time 0.1, as 0.1 is below 0.25.
    const auto recent = [now](float stamp) { return stamp > 0.0f && now - stamp < kWindow; };
    return recent(character.Timings.lastFire) || recent(character.Timings.fireEventTime) ||
           IsShooting(character);
}

}  // namespace game
