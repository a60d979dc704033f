/*
 * Plays through the looting of crates and bodies and checks both sides afterwards: what the
 * player's inventory holds, and what is left in the container or with its owner. Container puts a
 * Lootable on an object with a trigger sphere, and Loot from the base fixture presses the button
 * and steps frames until the use has ended. A new container needs one Frame before it is looted,
 * so that its start has run. One that is emptied goes inactive, or only loses its trigger if its
 * table is marked static; one with a rest can be looted again.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/characters/LootManager.h"
#include "game/characters/Lootable.h"
#include "game/core/CharacterProfile.h"
#include "tests/game/characters/LootFixture.h"

namespace test {
namespace {

class LootableTest : public LootFixture {
protected:
    LootableTest() {
        world.Spawn<game::LootManager>("LootManager");
        profile = std::make_shared<game::CharacterProfile>();
        character->CharacterProfile = profile;
        character->InitializeInventory();
        // Fetched again after InitializeInventory, so that the inherited pointer names the
        // inventory the character uses from now on, the one whose content is copied to the
        // profile.
        inventory = character->Inventory.Get();
        crateLoot = Table({Row(ammo, 12), Row(bandage, 2)});
    }

    // Equal bounds and a full chance make the row give exactly `count`, so the expectations need
    // no seed.
    static game::LootItem Row(const std::shared_ptr<game::Item>& item, int count) {
        game::LootItem row;
        row.Item = item;
        row.Chance = 1.0f;
        row.Count = {count, count};
        return row;
    }
    // A constant table gives each of these rows once per roll, with no weighted draw. The LootTime
    // of 2 seconds is what UseDuration later reports.
    static std::shared_ptr<game::LootTemplate> Table(std::vector<game::LootItem> rows) {
        auto loot = std::make_shared<game::LootTemplate>();
        loot->Constant = true;
        loot->LootTime = 2.0f;
        loot->LootList = std::move(rows);
        return loot;
    }
    // The parent is set before the Lootable is added, because a body must find its owner at that
    // moment: the body test reads Owner() before any frame has run. The table is assigned
    // afterwards, but still ahead of the first Frame.
    game::Lootable& Container(const std::shared_ptr<game::LootTemplate>& loot,
                              engine::Transform* parent = nullptr) {
        engine::GameObject& object = world.Spawn("Crate");
        if (parent != nullptr) object.transform().SetParent(parent, false);
        object.AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
        auto& crate = *object.AddComponent<game::Lootable>();
        crate.Loot = loot;
        return crate;
    }
    // The entries the profile would save.
    int Saved(const std::string& id) const {
        // Adds up all entries of the id, since one item may be spread over several.
        int total = 0;
        for (const auto& entry : profile->Inventory)
            if (entry->Id == id) total += entry->Count;
        return total;
    }

    std::shared_ptr<game::CharacterProfile> profile;
    // The default table of 12 ammo and 2 bandages. It is shared with the crate, so a test can
    // still change it before the container is made.
    std::shared_ptr<game::LootTemplate> crateLoot;
};

TEST_F(LootableTest, LootingTakesTheTablesTimeAndMovesTheRollIntoTheInventoryAndTheSave) {
    game::Lootable& crate = Container(crateLoot);
    Frame();
    EXPECT_FLOAT_EQ(crate.UseDuration(), 2.0f);
    const float start = engine::Time::time();
    ASSERT_TRUE(Loot(crate));
    // Time moves in whole frames, so the use may overshoot its 2 seconds a little; only the lower
    // bound is exact.
    EXPECT_GE(engine::Time::time() - start, 2.0f);
    Frame();  // the inventory is copied into the profile late in the frame
    EXPECT_EQ(inventory->GetTotalItems(ammo->id), 12);
    EXPECT_EQ(inventory->GetTotalItems(bandage->id), 2);
    EXPECT_EQ(Saved(ammo->id), 12);
    EXPECT_EQ(Saved(bandage->id), 2);
    EXPECT_TRUE(crate.LootTable.empty());
    EXPECT_FALSE(crate.gameObject().activeSelf());
    EXPECT_EQ(crate.CurrentUser(), nullptr);
}

// The player already holds the one idol a unique item allows, so the second is refused while the
// ammo goes over. As long as a rest is inside, the container stays active and its quest item is
// not recorded.
TEST_F(LootableTest, WhatTheInventoryRefusesStaysInsideAndTheContainerStaysLootable) {
    auto idol = items.Add("a0000000-0000-0000-0000-0000000000f2", game::EquipmentSlot::None,
                          game::ItemClass::Consumable);
    idol->Unique = true;
    ASSERT_TRUE(inventory->Add(Entry(idol, 1)));
    game::Lootable& crate = Container(Table({Row(idol, 1), Row(ammo, 5)}));
    crate.QuestItem = Quest("relic");
    Frame();
    ASSERT_TRUE(Loot(crate));
    EXPECT_EQ(inventory->GetTotalItems(ammo->id), 5);
    ASSERT_EQ(crate.LootTable.size(), 1u);
    EXPECT_EQ(crate.LootTable.front()->Id, idol->id);
    EXPECT_TRUE(crate.gameObject().activeSelf());
    EXPECT_TRUE(quests.collected.empty());

    // Once there is room, the rest comes out; the table is not rolled again.
    inventory->Delete(idol->id, "");
    ASSERT_TRUE(Loot(crate));
    EXPECT_EQ(inventory->GetTotalItems(idol->id), 1);
    // Still 5: a second roll of the table would have added 5 more and made it 10.
    EXPECT_EQ(inventory->GetTotalItems(ammo->id), 5);
    EXPECT_FALSE(crate.gameObject().activeSelf());
    // The quest item is recorded by the use that empties the container, and just once over the two
    // uses.
    EXPECT_EQ(quests.collected, std::vector<std::string>{"relic"});
}

TEST_F(LootableTest, AnEmptiedStaticContainerStaysWithItsTriggerOff) {
    crateLoot->StaticObject = true;
    game::Lootable& crate = Container(crateLoot);
    Frame();
    ASSERT_TRUE(Loot(crate));
    EXPECT_TRUE(crate.gameObject().activeSelf());
    // The object stays in view, so switching off the trigger is what keeps it from being offered
    // again.
    EXPECT_FALSE(crate.Collider()->enabled());
}

TEST_F(LootableTest, AContainerWhoseQuestItemIsHeldIsSpentAtStart) {
    // The ledger has to hold the id before the first Frame, since the container looks it up when
    // it starts.
    quests.collected = {"relic"};
    game::Lootable& crate = Container(crateLoot);
    crate.QuestItem = Quest("relic");
    Frame();
    EXPECT_FALSE(crate.gameObject().activeSelf());
}

TEST_F(LootableTest, ABodyHandsOverItsOwnersLootableEntriesAndNeverLootsItself) {
    auto keepsake = items.Add("a0000000-0000-0000-0000-0000000000f3", game::EquipmentSlot::None,
                              game::ItemClass::Consumable);
    keepsake->Lootable = false;
    game::CharacterControl& bandit = MakeCharacter("Bandit", 1, true);
    bandit.StaticFlags.CanUse = true;
    // The table has no rows of its own, so whatever the body hands over can only come from the
    // bandit's inventory.
    auto loot = Table({});
    loot->ToInventory = true;
    game::Lootable& body = Container(loot, &bandit.transform());
    EXPECT_EQ(bandit.Loot.Get(), &body);
    EXPECT_EQ(body.Owner(), &bandit);
    Frame();
    // These entries arrive after the body has started, so it must read the owner's inventory later
    // than that and not keep a list made at start.
    ASSERT_TRUE(bandit.Inventory->Add(Entry(ammo, 7)));
    ASSERT_TRUE(bandit.Inventory->Add(Entry(keepsake, 1)));

    character->Flags.LootEvent = true;
    body.OnStay(bandit);  // the owner itself
    EXPECT_FALSE(bandit.Fields.UsableObject);

    ASSERT_TRUE(Loot(body));
    EXPECT_EQ(inventory->GetTotalItems(ammo->id), 7);
    EXPECT_EQ(bandit.Inventory->GetTotalItems(ammo->id), 0);
    EXPECT_EQ(inventory->GetTotalItems(keepsake->id), 0);
    EXPECT_EQ(bandit.Inventory->GetTotalItems(keepsake->id), 1);
    // An entry that may not be looted does not count as a rest: the keepsake is still with the
    // bandit, yet the body is spent.
    EXPECT_FALSE(body.gameObject().activeSelf());
}

TEST_F(LootableTest, AnOwnersEntryTheInventoryRefusesStaysWithTheOwnerAndIsNotHandedOverTwice) {
    auto idol = items.Add("a0000000-0000-0000-0000-0000000000f2", game::EquipmentSlot::None,
                          game::ItemClass::Consumable);
    idol->Unique = true;
    ASSERT_TRUE(inventory->Add(Entry(idol, 1)));
    game::CharacterControl& bandit = MakeCharacter("Bandit", 1, true);
    auto loot = Table({});
    loot->ToInventory = true;
    game::Lootable& body = Container(loot, &bandit.transform());
    Frame();
    ASSERT_TRUE(bandit.Inventory->Add(Entry(idol, 1)));

    ASSERT_TRUE(Loot(body));
    // The refused idol is not moved into the body's table. It stays in one place, the owner's
    // inventory, so the next use cannot find it twice.
    EXPECT_TRUE(body.LootTable.empty());
    EXPECT_EQ(bandit.Inventory->GetTotalItems(idol->id), 1);
    EXPECT_TRUE(body.gameObject().activeSelf());

    inventory->Delete(idol->id, "");
    // With the player's idol deleted, the second use moves the bandit's. One idol on the player's
    // side and none on the bandit's shows that it was moved and not copied.
    ASSERT_TRUE(Loot(body));
    EXPECT_EQ(inventory->GetTotalItems(idol->id), 1);
    EXPECT_EQ(bandit.Inventory->GetTotalItems(idol->id), 0);
    EXPECT_FALSE(body.gameObject().activeSelf());
}

}  // namespace
}  // namespace test
