#pragma once

#include <memory>

#include "engine/assets/JsonRecord.h"
#include "game/core/IntRange.h"
#include "game/core/Item.h"
#include "game/core/WeaponClass.h"
#include "game/core/WeaponClassMap.h"

namespace game {

// One row of a loot table: an item, its weight (and base chance), the chances for the weapon classes
// that differ, and how many of it.
struct LootItem {
    std::shared_ptr<game::Item> Item;  // authored as the template file's content path
    float Chance = 0.0f;
    WeaponClassMap ChancePerWeapon;
    IntRange Count;

    float Weight() const { return Chance; }
    // The chance for a weapon of that class: its own entry when the class is not 0 and has one, else Chance.
    float GetChance(WeaponClass weaponClass) const {
        if (static_cast<int>(weaponClass) != 0) {
            if (const float* chance = ChancePerWeapon.TryGet(weaponClass)) return *chance;
        }
        return Chance;
    }

    static void Fields(engine::RecordFields<LootItem>& f) {
        f.Add("Item", &LootItem::Item)
            .Add("Chance", &LootItem::Chance)
            .Add("ChancePerWeapon", &LootItem::ChancePerWeapon)
            .Add("Count", &LootItem::Count);
    }
};

}  // namespace game
