#include "game/characters/ArmorControl.h"
#include "game/characters/CharacterControl.h"
#include "game/core/HairStyle.h"
#include "game/core/IWeaponTemplate.h"
#include "game/core/Item.h"
#include "game/core/TemplateBehavior.h"

namespace game {

CharacterControl::ModelChoice<ArmorControl> CharacterControl::GetChestArmor(std::string_view armorId) const {
    for (std::size_t i = 0; i < Armors.size(); ++i) {
        ArmorControl* armor = Armors[i].Get();
        if (armor == nullptr || armor->Armor == nullptr || armor->Armor->id != armorId) continue;
        if (armor->Gender == Gender::Any || armor->Gender == StaticFields.Gender)
            return {armor, static_cast<int>(i)};
    }
    return {};
}

CharacterControl::ModelChoice<HairStyleControl> CharacterControl::GetHairStyle(
    std::string_view hairStyleId) const {
    for (std::size_t i = 0; i < HairStyles.size(); ++i) {
        HairStyleControl* hair = HairStyles[i].Get();
        if (hair == nullptr || hair->Gender != StaticFields.Gender) continue;
        const TemplateBehavior* style = hair->GetComponent<TemplateBehavior>();
        const auto hairStyle = style != nullptr ? style->Cast<HairStyle>() : nullptr;
        if (hairStyle != nullptr && hairStyle->id == hairStyleId) return {hair, static_cast<int>(i)};
    }
    return {};
}

void CharacterControl::SetGender(game::Gender gender, float layerWeight) {
    if (engine::Animator* animator = Animator()) {
        for (const int layer : {CutifyLayer, ZombifyLayer, MechifyLayer, BrutalizeLayer})
            animator->SetLayerWeight(layer, 0.0f);
        if (gender == Gender::Zombie) animator->SetLayerWeight(ZombifyLayer, layerWeight);
        if (gender == Gender::Mutant) animator->SetLayerWeight(BrutalizeLayer, layerWeight);
        if (gender == Gender::Mech) animator->SetLayerWeight(MechifyLayer, layerWeight);
        animator->SetInteger("Gender", static_cast<int>(gender));
    }
    StaticFields.Gender = gender;
}

std::vector<TemplateBehavior*> CharacterControl::CarriedWeapons() const {
    std::vector<TemplateBehavior*> held;
    GetComponentsInChildren(held, true);
    std::erase_if(held, [](const TemplateBehavior* behavior) {
        return IWeaponTemplate::Of(behavior->Cast<Item>().get()) == nullptr;
    });
    return held;
}

}  // namespace game
