/*
 * Follows items lying in the world: how Setup turns an object into a pickup, how a use hands its
 * entry to the inventory, and when the object goes away. Pickup spawns a bare Pickable, to which a
 * test may add an entry or a quest item before the first Frame runs its start. Loot then presses
 * the button and waits, and the test looks at the inventory, the quest ledger and the object. An
 * accepted entry makes the pickup inactive, while a refused one leaves it where it is.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/IWeaponHit.h"
#include "game/characters/Pickable.h"
#include "game/characters/WeaponControl.h"
#include "game/core/Layers.h"
#include "tests/game/characters/LootFixture.h"

namespace test {
namespace {

// Stands for the weapon's hit component, which a dropped weapon must switch off.
class HitStub final : public engine::Behaviour, public game::IWeaponHit {
public:
    void Bind(game::WeaponControl&) override {}
    void StartSwing(float, int) override {}
};

class PickableTest : public LootFixture {
protected:
    // Sets the item but no InventoryItem. A test that adds nothing else still ends up with one of
    // the item in the inventory after Frame and Loot.
    game::Pickable& Pickup(const std::shared_ptr<game::Item>& item, const std::string& name = "Pickup") {
        auto& pickable = world.Spawn<game::Pickable>(name);
        pickable.Item = item;
        return pickable;
    }
};

TEST_F(PickableTest, ADroppedWeaponBecomesAPickupThatHandsOverItsLoadedEntry) {
    engine::GameObject& dropped = world.Spawn("Rifle");
    // A scale other than 1 tells local from world size: the reach of 1.5 divided by 2 must give a
    // local radius of 0.75.
    dropped.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    auto* weapon = dropped.AddComponent<game::WeaponControl>();
    auto* hit = dropped.AddComponent<HitStub>();
    auto* pickable = dropped.AddComponent<game::Pickable>();
    pickable->Item = rifle;
    const game::InventoryItemRef loaded = Entry(rifle, 1);
    // The charges mark this entry, so that a new one made in its place would show in the final
    // check.
    loaded->Charges = 5;
    pickable->InventoryItem = loaded;
    pickable->Setup(nullptr);
    Frame();

    // Must be the very entry that was put in: Setup and the start that follows it keep an entry
    // whose id matches the item.
    EXPECT_EQ(pickable->InventoryItem, loaded);
    auto* sphere = dropped.GetComponent<engine::SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    // The object carries two colliders, and the pickup must work with the trigger sphere. The
    // convex mesh is the solid shape of the body that gravity moves.
    EXPECT_EQ(pickable->Collider(), sphere);
    EXPECT_FLOAT_EQ(sphere->radius(), 0.75f);  // 1.5 m in the world
    EXPECT_TRUE(sphere->isTrigger());
    ASSERT_NE(dropped.GetComponent<engine::MeshCollider>(), nullptr);
    EXPECT_TRUE(dropped.GetComponent<engine::MeshCollider>()->convex());
    auto* body = dropped.GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass(), 10.0f);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(body->useGravity());
    // Both components go off, so that a weapon lying on the ground no longer acts as one.
    EXPECT_FALSE(weapon->enabled());
    EXPECT_FALSE(hit->enabled());
    EXPECT_EQ(dropped.layer(), static_cast<int>(game::Layers::Pickable));

    ASSERT_TRUE(Loot(*pickable));
    game::InventoryItemRef held;
    ASSERT_TRUE(inventory->TryGetItem(rifle->id, held));
    EXPECT_EQ(held->Charges, 5);
    EXPECT_FALSE(dropped.activeSelf());
    EXPECT_EQ(pickable->CurrentUser(), nullptr);
}

TEST_F(PickableTest, SetupReplacesAnEntryOfAnotherItemWithOneOfItsOwn) {
    game::Pickable& pickable = Pickup(bandage);
    // The entry's id differs from the pickup's item, so Setup drops it. The new entry has a count
    // of 1; the 30 is not carried over.
    pickable.InventoryItem = Entry(ammo, 30);
    pickable.Setup(nullptr);
    ASSERT_NE(pickable.InventoryItem, nullptr);
    EXPECT_EQ(pickable.InventoryItem->Id, bandage->id);
    EXPECT_EQ(pickable.InventoryItem->Count, 1);
}

TEST_F(PickableTest, TheUseTakesHalfASecondAndNeedsTheLootPress) {
    game::Pickable& pickable = Pickup(bandage);
    Frame();
    const float start = engine::Time::time();
    pickable.OnStay(*character);  // inside, without the press: only offered
    EXPECT_EQ(character->Fields.PendingUsableObject.Get(), &pickable);
    // The offer is stamped 0.3 seconds ahead of the clock, while no use has begun yet.
    EXPECT_FLOAT_EQ(character->Fields.LootTime, start + 0.3f);
    EXPECT_FALSE(character->Fields.UsableObject);

    ASSERT_TRUE(Loot(pickable));
    // Starting the use consumes the press, so one press cannot start a second use.
    EXPECT_FALSE(character->Flags.LootEvent);
    // No frame has run between taking `start` and the press, so the time measured is that of the
    // use alone.
    EXPECT_GE(engine::Time::time() - start, 0.5f);
    EXPECT_EQ(inventory->GetTotalItems(bandage->id), 1);
}

TEST_F(PickableTest, ACharacterThatCannotUseIsNotOffered) {
    game::Pickable& pickable = Pickup(bandage);
    Frame();
    character->StaticFlags.CanUse = false;
    character->Flags.LootEvent = true;
    pickable.OnStay(*character);
    // The stamp is the present time and not 0.3 seconds later, so nothing is on offer. The press
    // is left unspent.
    EXPECT_FLOAT_EQ(character->Fields.LootTime, engine::Time::time());
    EXPECT_FALSE(character->Fields.UsableObject);
    EXPECT_TRUE(character->Flags.LootEvent);
}

// Here the ledger does not wait for the inventory: the idol is recorded although the entry is
// refused. A container differs, as it records its quest item only once it is empty.
TEST_F(PickableTest, AQuestItemIsRecordedEvenWhenTheInventoryRefusesTheEntry) {
    auto unique = items.Add("a0000000-0000-0000-0000-0000000000f1", game::EquipmentSlot::None,
                            game::ItemClass::Consumable);
    unique->Unique = true;
    ASSERT_TRUE(inventory->Add(Entry(unique, 1)));
    game::Pickable& pickable = Pickup(unique);
    pickable.QuestItem = Quest("idol");
    Frame();
    ASSERT_TRUE(Loot(pickable));
    EXPECT_EQ(quests.collected, std::vector<std::string>{"idol"});
    EXPECT_EQ(inventory->GetTotalItems(unique->id), 1);
    EXPECT_TRUE(pickable.gameObject().activeSelf());  // still there to be taken later
}

TEST_F(PickableTest, APickupWhoseQuestItemIsHeldGoesAwayAtStart) {
    // Has to be in the ledger before the Frame below, in which the pickup starts and checks it.
    quests.collected = {"idol"};
    game::Pickable& pickable = Pickup(bandage);
    pickable.QuestItem = Quest("idol");
    Frame();
    EXPECT_FALSE(pickable.gameObject().activeSelf());
}

}  // namespace
}  // namespace test
