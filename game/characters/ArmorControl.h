#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Renderer.h"
#include "game/characters/MainTextureVariant.h"
#include "game/core/Gender.h"
#include "game/core/Item.h"

namespace game {

// One alternative model of a chest armour: an object under the armour's group, chosen by weight.
class ArmorModelOptions : public engine::Behaviour {
public:
    float weight = 1.0f;
    bool HideHead = false;
    bool HideHair = false;
    int UVSet = 0;  // texture layout of the body renderer's instanced material
    std::vector<MainTextureVariant> MainTextureVariants;

    float Weight() const { return weight; }

    static void Fields(engine::FieldTable<ArmorModelOptions>& t) {
        t.Add("weight", &ArmorModelOptions::weight);
        t.Add("HideHead", &ArmorModelOptions::HideHead);
        t.Add("HideHair", &ArmorModelOptions::HideHair);
        t.Add("UVSet", &ArmorModelOptions::UVSet);
        t.Add("MainTextureVariants", &ArmorModelOptions::MainTextureVariants);
    }
};

// One chest armour's model group under a character, for one body (Any fits every body); its model options
// are the ArmorModelOptions objects under it, in order.
class ArmorControl : public engine::Behaviour {
public:
    std::shared_ptr<game::Item> Armor;  // authored as the armour template's content path
    game::Gender Gender = game::Gender::Male;
    bool isHidden = false;                                        // never offered
    std::vector<engine::Handle<ArmorModelOptions>> ModelOptions;  // gathered by the character's creation

    // What passes of a hit of `baseDamage`: the threshold (less the penetration) is taken off first, then
    // the resistance percentage, which counts at most 90. An item that is no armour template absorbs nothing.
    float CalculatePenetrationDamage(float baseDamage, float armorPenetration) const;

    void CollectModelOptions() {
        std::vector<ArmorModelOptions*> options;
        GetComponentsInChildren(options, true);
        ModelOptions.assign(options.begin(), options.end());
    }

    static void Fields(engine::FieldTable<ArmorControl>& t) {
        t.Add("Armor", &ArmorControl::Armor);
        t.Add("Gender", &ArmorControl::Gender);
        t.Add("isHidden", &ArmorControl::isHidden);
    }
};

// One hair-style model under a character; its style is the template of the TemplateBehavior beside it.
class HairStyleControl : public engine::Behaviour {
public:
    game::Gender Gender = game::Gender::Male;

    static void Fields(engine::FieldTable<HairStyleControl>& t) {
        t.Add("Gender", &HairStyleControl::Gender);
    }

    // The first renderer at or under the model, inactive ones included; searched for again only once the
    // one found is gone. nullptr when there is none.
    engine::Renderer* Renderer() const {
        if (!m_renderer) m_renderer = GetComponentInChildren<engine::Renderer>(true);
        return m_renderer.Get();
    }

private:
    mutable engine::Handle<engine::Renderer> m_renderer;
};

}  // namespace game
