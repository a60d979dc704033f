#pragma once

#include <span>

#include "game/core/EnumEntry.h"

namespace game {

// Which action uses an item: none, the heal button or the use button.
enum class ItemUseTrigger {
    None = 0,
    Heal = 1,
    Use = 2,
};

std::span<const EnumEntry<ItemUseTrigger>> EnumEntries(ItemUseTrigger);

}  // namespace game
