#pragma once

#include <memory>
#include <vector>

#include "engine/assets/JsonRecord.h"
#include "engine/assets/Resources.h"
#include "engine/core/Asset.h"
#include "game/core/CharacterStatusEffect.h"
#include "game/core/CraftAnimation.h"
#include "game/core/Item.h"

namespace game {

// One ingredient of a recipe: an item template and how many of it.
struct CraftingIngridient {
    std::shared_ptr<game::Item> Item;
    int Count = 1;

    static void Fields(engine::RecordFields<CraftingIngridient>& f) {
        f.Add("Item", &CraftingIngridient::Item);
        f.Add("Count", &CraftingIngridient::Count);
    }
};

// A crafting recipe, authored: what it takes, how long, what it makes and how the character looks doing it.
// Items are named by their template file paths.
class CraftingTemplate final : public engine::Asset {
public:
    std::vector<CraftingIngridient> Ingridients;
    std::shared_ptr<CharacterStatusEffect> StatusEffect;  // granted while crafting; may be empty
    std::vector<std::shared_ptr<game::Item>> Requires;    // tools that must be at hand
    float CraftingTime = 0.0f;                            // seconds
    std::shared_ptr<game::Item> Product;
    CraftAnimation CraftAnimationOption = CraftAnimation::Empty;
    bool FireWeapon = false;

    static void Fields(engine::RecordFields<CraftingTemplate>& f) {
        f.Add("Ingridients", &CraftingTemplate::Ingridients);
        f.Add("StatusEffect", &CraftingTemplate::StatusEffect);
        f.Add("Requires", &CraftingTemplate::Requires);
        f.Add("CraftingTime", &CraftingTemplate::CraftingTime);
        f.Add("Product", &CraftingTemplate::Product);
        f.Add("CraftAnimationOption", &CraftingTemplate::CraftAnimationOption);
        f.Add("FireWeapon", &CraftingTemplate::FireWeapon);
    }
};

// The recipes a crafting screen offers.
class CraftingRecipeList final : public engine::Asset {
public:
    std::vector<std::shared_ptr<CraftingTemplate>> CraftingTemplates;

    static void Fields(engine::RecordFields<CraftingRecipeList>& f) {
        f.Add("CraftingTemplates", &CraftingRecipeList::CraftingTemplates);
    }
};

}  // namespace game
