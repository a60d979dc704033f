#pragma once

#include "game/core/InventoryItem.h"

namespace game {

// Equipment questions the inventory and market screens ask about the level's player.
struct CharacterEquipmentExtensions {
    // The level's player wears or holds this very stack; false while there is no player.
    static bool IsEquiped(const InventoryItemRef& entry);
};

}  // namespace game
