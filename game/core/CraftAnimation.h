#pragma once

#include <span>

#include "game/core/EnumEntry.h"

namespace game {

// The animation a character plays while crafting or using an item; stored as these numbers.
enum class CraftAnimation {
    Empty = 0,
    Kneeling = 10,
    Standing = 11,
    Food = 100,
    FoodLoop = 101,
};

std::span<const EnumEntry<CraftAnimation>> EnumEntries(CraftAnimation);

}  // namespace game
