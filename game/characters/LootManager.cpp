/*
 * Turns a loot table into inventory entries appended to the caller's list. A constant table is
 * walked row by row, while a weighted one is sampled a random number of times, with the difficulty
 * scaling the counts. The set of row indices already given is shared state, valid for a single
 * roll.
 */
#include "game/characters/LootManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "game/characters/ICharacterLevel.h"
#include "game/core/GameDifficultySetting.h"
#include "game/core/MathExtensions.h"
#include "game/core/Provider.h"

namespace game {

namespace {

// Falls back to 1, which leaves counts unchanged, when there is no level or no difficulty.
float LootScale() {
    const ICharacterLevel* level = Provider<ICharacterLevel>::Get();
    const GameDifficultySetting* difficulty = level != nullptr ? level->LevelDifficulty() : nullptr;
    return difficulty != nullptr ? difficulty->LootScale : 1.0f;
}

bool Gives(const LootItem& row) {
    return row.Item != nullptr && row.Item->Lootable;
}

}  // namespace

void LootManager::GetItems(const LootTemplate& loot, std::vector<InventoryItemRef>& items,
                           engine::SeededRandom& rnd) {
    // The indices refer to one table's rows, so those of the previous roll must go first.
    LootItemsCache.clear();
    if (loot.Constant)
        RollConstant(loot, items, rnd);
    else
        RollWeighted(loot, items, rnd);
}

void LootManager::RollConstant(const LootTemplate& loot, std::vector<InventoryItemRef>& items,
                               engine::SeededRandom& rnd) {
    for (const LootItem& row : loot.LootList) {
        // Chance is only a switch here: a row at 0.2 passes just as one at 1 does.
        if (!Gives(row) || row.Chance <= 0.0f) continue;
        const int count = rnd.Range(row.Count.Min, row.Count.Max);
        if (count > 0) items.push_back(row.Item->ToInventory(count));
    }
}

void LootManager::RollWeighted(const LootTemplate& loot, std::vector<InventoryItemRef>& items,
                               engine::SeededRandom& rnd) {
    // The upper end is exclusive, hence the + 1: TotalItems 1 to 3 becomes Range(1, 4), giving 1,
    // 2 or 3 draws.
    const int draws = engine::Random::Range(loot.TotalItems.Min, loot.TotalItems.Max + 1);
    const float scale = LootScale();
    for (int draw = 0; draw < draws; ++draw) {
        const int index = MathExtensions::Sample(loot.LootList, rnd);
        // A failed sample or a repeated row still uses up its draw, so fewer entries than draws
        // can come out.
        if (index < 0 || LootItemsCache.contains(index)) continue;
        const LootItem& row = loot.LootList[static_cast<std::size_t>(index)];
        if (!Gives(row)) continue;
        const int drawn = engine::Random::Range(row.Count.Min, row.Count.Max);
        // Halves go to the even neighbour.
        const int count = static_cast<int>(std::nearbyint(static_cast<float>(drawn) * scale));
        // Scaling can round a row away: 1 drawn at scale 0.5 is 0.5 and becomes 0, while 3 becomes
        // 1.5 and then 2.
        if (count <= 0) continue;
        items.push_back(row.Item->ToInventory(count));
        // Marked only once given, so a row that rounded to zero can still be drawn later.
        LootItemsCache.insert(index);
    }
}

}  // namespace game
