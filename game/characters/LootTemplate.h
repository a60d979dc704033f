#pragma once

#include <vector>

#include "engine/assets/JsonRecord.h"
#include "engine/core/Asset.h"
#include "game/characters/LootItem.h"
#include "game/core/IntRange.h"
#include "game/core/ParticleFXType.h"

namespace game {

// What a container or a body holds: every row once (Constant), or TotalItems weighted draws of rows, each
// row given at most once. Authored; never changed at run time.
class LootTemplate final : public engine::Asset {
public:
    bool Constant = false;
    float LootTime = 0.0f;  // s the player needs to loot
    IntRange TotalItems;    // weighted draws, both ends included
    std::vector<LootItem> LootList;
    bool StaticObject = false;  // an emptied container stays, with its trigger off
    ParticleFXType UseFX = ParticleFXType::LootFX;
    bool ToInventory = false;  // rolled into the owner's inventory at spawn; the body hands that over

    static void Fields(engine::RecordFields<LootTemplate>& f) {
        f.Add("Constant", &LootTemplate::Constant)
            .Add("LootTime", &LootTemplate::LootTime)
            .Add("TotalItems", &LootTemplate::TotalItems)
            .Add("LootList", &LootTemplate::LootList)
            .Add("StaticObject", &LootTemplate::StaticObject)
            .Add("UseFX", &LootTemplate::UseFX)
            .Add("ToInventory", &LootTemplate::ToInventory);
    }
};

}  // namespace game
