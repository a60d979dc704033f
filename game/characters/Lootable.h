#pragma once

#include <memory>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/math/SeededRandom.h"
#include "engine/math/Vector3.h"
#include "game/characters/LootTemplate.h"
#include "game/characters/UsableTrigger.h"
#include "game/core/InventoryItem.h"
#include "game/core/QuestItem.h"

namespace game {

class CharacterInventoryManager;

// A container the player loots by a timed use: a crate or tent, or a body (a child of a character, shown
// once it has died). Its table is rolled once, on the first loot (or at spawn, when the character's
// template hands it to the inventory); each loot moves what the player's inventory takes and keeps the
// rest. A body whose table says ToInventory also hands over its owner's own lootable entries.
class Lootable final : public UsableTrigger {
public:
    std::shared_ptr<game::QuestItem> QuestItem;  // once looted the container is spent for good
    std::shared_ptr<LootTemplate> Loot;
    std::vector<InventoryItemRef> LootTable;  // rolled and still inside
    float ItemCountMultiplier = 1.0f;
    bool NavmeshAdjustPosition = false;
    bool Highlight = false;
    bool IsLootInitialized = false;

    static void Fields(engine::FieldTable<Lootable>& t);

    // The character of the body: the one on the container's parent object; nullptr for a container.
    CharacterControl* Owner() const;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Rolls the table on the first call (with the level's generator, or `rnd`); answers what is inside.
    std::vector<InventoryItemRef>& GetItems();
    std::vector<InventoryItemRef>& GetItems(engine::SeededRandom& rnd);
    // An emptied container: a static one keeps standing with its trigger off, any other goes away.
    void StopCollision();

    void OnStay(CharacterControl& character) override;

    float UseDuration() const override { return Loot != nullptr ? Loot->LootTime : 0.0f; }
    void UseEnd(CharacterControl& user) override;

private:
    static inline std::vector<InventoryItemRef> s_leftovers;  // shared by all containers

    engine::Handle<CharacterInventoryManager> m_source;
    bool m_ready = false;
    engine::Vector3 m_navmeshPosition;
};

}  // namespace game
