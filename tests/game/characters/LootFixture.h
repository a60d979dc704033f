#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/characters/UsableTrigger.h"
#include "game/core/ILevelQuestItems.h"
#include "game/core/Provider.h"
#include "game/core/QuestItem.h"
#include "tests/game/characters/InventoryFixture.h"

namespace test {

// The level's ledger of collected quest items.
class QuestItemsStub final : public engine::Behaviour, public game::ILevelQuestItems {
public:
    std::vector<std::string> collected;

    void Awake() override { game::Provider<game::ILevelQuestItems>::Set(*this); }
    bool HasQuestItem(const game::QuestItem& item) const override {
        return std::find(collected.begin(), collected.end(), item.Id) != collected.end();
    }
    void LootQuestItem(const game::QuestItem& item) override { collected.push_back(item.Id); }
};

// The player of the inventory fixture, allowed to use things, next to a quest ledger; Loot presses the loot
// button inside a trigger and waits out the use.
class LootFixture : public InventoryFixture {
protected:
    LootFixture() : quests(world.Spawn<QuestItemsStub>("Quests")) { character->StaticFlags.CanUse = true; }

    // true when the use started; then the frames until it ended have passed.
    bool Loot(game::UsableTrigger& trigger) {
        character->Flags.LootEvent = true;
        trigger.OnStay(*character);
        if (character->Fields.UsableObject.Get() != &trigger) return false;
        while (character->Fields.UsableObject)
            Frame();
        return true;
    }

    static std::shared_ptr<game::QuestItem> Quest(const std::string& id) {
        auto item = std::make_shared<game::QuestItem>();
        item->Id = id;
        return item;
    }

    QuestItemsStub& quests;
};

}  // namespace test
