#pragma once

#include <span>

#include "game/core/EnumEntry.h"

namespace game {

// The class of an item template; stored in templates and the save as these numbers (no 8 or 14).
enum class ItemClass {
    Consumable = 0,
    Container = 1,
    Weapon = 2,
    Gem = 3,
    Armor = 4,
    Resource = 5,
    Ammo = 6,
    TradeGoods = 7,
    Recipe = 9,
    Money = 10,
    Quiver = 11,
    Quest = 12,
    Key = 13,
    Miscellaneous = 15,
    Glyph = 16,
    Created_Item = 17,
};

std::span<const EnumEntry<ItemClass>> EnumEntries(ItemClass);

}  // namespace game
