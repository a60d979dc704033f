/*
 * Tells whether an inventory entry is equipped by the level's player: finds the player, goes on to
 * its inventory and asks the equipment about that very instance.
 */
#include "game/characters/CharacterEquipmentExtensions.h"

#include "game/characters/CharacterControl.h"
#include "game/characters/CharacterInventoryManager.h"
#include "game/characters/LevelPlayer.h"
#include "game/core/CharacterEquipment.h"

namespace game {

bool CharacterEquipmentExtensions::IsEquiped(const InventoryItemRef& entry) {
    CharacterControl* player = FindLevelPlayer();
    CharacterInventoryManager* inventory = player != nullptr ? player->Inventory.Get() : nullptr;
    return inventory != nullptr && inventory->Equipment().IsEquippedInstance(entry);
}

}  // namespace game
