#pragma once

#include <memory>
#include <vector>

#include "engine/assets/JsonRecord.h"
#include "game/core/HairStyle.h"
#include "game/core/IntRange.h"
#include "game/core/Item.h"

namespace game {

// One weighted choice of a character template: an item (or hair style) with its weight and count.
template <class T>
struct CharacterOptions {
    std::shared_ptr<T> Item;  // authored as the template file's content path
    float weight = 0.0f;
    IntRange Count;  // how many of the item a character gets; both ends included

    float Weight() const { return weight; }

    static void Fields(engine::RecordFields<CharacterOptions>& f) {
        f.Add("Item", &CharacterOptions::Item)
            .Add("weight", &CharacterOptions::weight)
            .Add("Count", &CharacterOptions::Count);
    }
};

// Chest armours are items of the armour class.
using CharacterArmorOptions = CharacterOptions<game::Item>;
using CharacterHairOptions = CharacterOptions<HairStyle>;
using CharacterItemOptions = CharacterOptions<game::Item>;

// A weapon choice, with the ammunition given with it.
struct CharacterWeaponOptions : CharacterOptions<game::Item> {
    bool AddAmmo = true;
    std::vector<CharacterItemOptions> Ammos;

    static void Fields(engine::RecordFields<CharacterWeaponOptions>& f) {
        f.Inherit<CharacterOptions<game::Item>>();
        f.Add("AddAmmo", &CharacterWeaponOptions::AddAmmo).Add("Ammos", &CharacterWeaponOptions::Ammos);
    }
};

}  // namespace game
