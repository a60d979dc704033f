#pragma once

#include <unordered_set>
#include <vector>

#include "engine/math/SeededRandom.h"
#include "game/characters/LootTemplate.h"
#include "game/core/ComponentSingleton.h"
#include "game/core/InventoryItem.h"

namespace game {

// Rolls the scene's loot tables. The rows are picked with the generator it is given (the level's seeded
// one); the number of weighted draws and their counts come from the engine's random source. A weighted
// count is scaled by the difficulty's LootScale.
class LootManager final : public ComponentSingleton<LootManager> {
public:
    // Appends the rolled entries (template id and count only) to `items`.
    void GetItems(const LootTemplate& loot, std::vector<InventoryItemRef>& items, engine::SeededRandom& rnd);

private:
    void RollConstant(const LootTemplate& loot, std::vector<InventoryItemRef>& items,
                      engine::SeededRandom& rnd);
    void RollWeighted(const LootTemplate& loot, std::vector<InventoryItemRef>& items,
                      engine::SeededRandom& rnd);

    std::unordered_set<int> LootItemsCache;  // rows already given in this roll
};

}  // namespace game
