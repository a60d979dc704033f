#pragma once

#include <vector>

#include "engine/assets/JsonRecord.h"
#include "engine/core/Asset.h"
#include "game/core/InventoryItem.h"

namespace game {

// The start inventory of a new character, an authored asset. Never written at run time: a new profile
// takes copies of these entries.
class PlayerStartInventory final : public engine::Asset {
public:
    static constexpr const char* ConfigPath = "Config/PlayerStartInventory";

    std::vector<InventoryItem> Items;
    // Equipped at the start; each names its entry in Items by template Id.
    InventoryItem primaryWeapon;
    InventoryItem secondaryWeapon;
    InventoryItem chest;

    static void Fields(engine::RecordFields<PlayerStartInventory>& f) {
        f.Add("Items", &PlayerStartInventory::Items);
        f.Add("primaryWeapon", &PlayerStartInventory::primaryWeapon);
        f.Add("secondaryWeapon", &PlayerStartInventory::secondaryWeapon);
        f.Add("chest", &PlayerStartInventory::chest);
    }
};

}  // namespace game
