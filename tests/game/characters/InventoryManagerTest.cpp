/*
 * Checks the inventory manager through its effects: the entries in its list, the equipment slots,
 * the dirty flag and the announced changes. A typical test adds entries, clears the log or the
 * flag so that only the next step counts, performs that step and compares the outcome. Most tests
 * work on the inventory alone, while the last group binds it to a profile and advances frames to
 * watch the list being copied. Entries are compared by reference, so a check that a slot holds an
 * entry means that very object.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "game/core/AudioEvent.h"
#include "game/core/CharacterProfile.h"
#include "game/effects/ParticleFXSystem.h"
#include "tests/game/characters/InventoryFixture.h"

namespace test {
namespace {

using game::EquipmentSlot;
using game::InventoryItemRef;

class InventoryManagerTest : public InventoryFixture {};

struct StackCase {
    const char* name;
    // Zero stands for no limit, as the NoLimit case shows.
    int stackCount;
    std::size_t entries;
    // The count of the front entry after both additions: 50 if they merged, 20 if the second
    // stayed apart.
    int firstCount;
    InventoryFixture::Event event;
};

class InventoryStackTest : public InventoryFixture, public testing::WithParamInterface<StackCase> {};

// The entries hold 20 and 30. With no limit, or a limit of 50, they become one stack of 50. With a
// limit of 40 the sum would pass it, so the whole 30 forms a second entry; the first is not topped
// up to 40. The total is 50 in each case.
TEST_P(InventoryStackTest, AddingToAStackMergesUnlessTheLimitWouldBePassed) {
    ammo->StackCount = GetParam().stackCount;
    const InventoryItemRef first = Entry(ammo, 20);
    ASSERT_TRUE(inventory->Add(first));
    const InventoryItemRef more = Entry(ammo, 30);
    changes.clear();
    ASSERT_TRUE(inventory->Add(more));
    ASSERT_EQ(inventory->Items.size(), GetParam().entries);
    EXPECT_EQ(inventory->Items.front()->Count, GetParam().firstCount);
    // After a merge the event names the stack that grew, since the added entry never enters the
    // list. Its count is the 30 added, not the new total.
    const InventoryItemRef& announced = GetParam().event == Event::Add ? more : first;
    EXPECT_EQ(changes, (std::vector<Change>{{announced->InstanceId, GetParam().event, 30}}));
    EXPECT_EQ(inventory->GetTotalItems(ammo->id), 50);
}

INSTANTIATE_TEST_SUITE_P(Limits, InventoryStackTest,
                         testing::Values(StackCase{"NoLimit", 0, 1, 50, InventoryFixture::Event::Update},
                                         StackCase{"LimitPassed", 40, 2, 20, InventoryFixture::Event::Add},
                                         StackCase{"LimitReached", 50, 1, 50,
                                                   InventoryFixture::Event::Update}),
                         [](const auto& info) { return std::string(info.param.name); });

// The stack limit decides how uniqueness works: the jacket has a StackCount of 1 from the fixture
// and may be held twice, while the ammo, which keeps the limit the database gave it, is refused
// the second time.
TEST_F(InventoryManagerTest, AUniqueStackableItemIsRefusedOnceHeldButAUniqueSingleItemIsAddedAgain) {
    ammo->Unique = true;
    const InventoryItemRef held = Entry(ammo, 1);
    ASSERT_TRUE(inventory->Add(held));
    // Cleared so that the check below proves the refused addition left the inventory unmarked.
    inventory->IsDirty = false;
    InventoryItemRef full;
    inventory->ItemStackFull.Subscribe([&](const InventoryItemRef& entry) { full = entry; });
    EXPECT_FALSE(inventory->Add(Entry(ammo, 1)));
    // The event passes the entry already held, not the one refused.
    EXPECT_EQ(full, held);
    EXPECT_EQ(held->Count, 1);
    EXPECT_FALSE(inventory->IsDirty);

    jacket->Unique = true;
    ASSERT_TRUE(inventory->Add(Entry(jacket, 1)));
    EXPECT_TRUE(inventory->Add(Entry(jacket, 1)));
    EXPECT_EQ(inventory->GetTotalItems(jacket->id), 2);
}

// An entry carries only the id of its item, so one whose id has no template can be built, but
// adding it must leave both the list and the log untouched.
TEST_F(InventoryManagerTest, AnEntryOfAnUnknownTemplateIsRefused) {
    EXPECT_FALSE(inventory->Add(std::make_shared<game::InventoryItem>("not-in-the-database", 3)));
    EXPECT_TRUE(inventory->Items.empty());
    EXPECT_TRUE(changes.empty());
}

// With three variants the valid range is 0 to 2. An entry that arrives with a variant already set
// keeps it, so an item does not change its look when it enters another inventory.
TEST_F(InventoryManagerTest, AVariantIsDrawnOnceWhenTheEntryFirstEntersAnInventory) {
    jacket->Variants = 3;
    const InventoryItemRef entry = Entry(jacket, 1);
    ASSERT_TRUE(inventory->Add(entry));
    EXPECT_GE(entry->Variant, 0);
    EXPECT_LT(entry->Variant, 3);
    const InventoryItemRef drawn = Entry(jacket, 1);
    drawn->Variant = 2;
    ASSERT_TRUE(inventory->Add(drawn));
    EXPECT_EQ(drawn->Variant, 2);
}

TEST_F(InventoryManagerTest, UsingUpAStackRemembersItsSlotAndTheNextStackOfTheItemIsEquippedThere) {
    const InventoryItemRef first = Entry(bandage, 3);
    ASSERT_TRUE(inventory->Add(first));
    inventory->Equipment().EquipItem(first, false);
    std::vector<std::string> order;
    inventory->RemoveComplete.Subscribe([&](const InventoryItemRef&) { order.push_back("RemoveComplete"); });
    // Subscribed beside the fixture's own listener, which still fills the log; this one records
    // only the order of the two events.
    inventory->Change.Subscribe([&](const InventoryItemRef&, Event, int) { order.push_back("Change"); });
    changes.clear();
    inventory->RemoveCount(first, 3);
    EXPECT_TRUE(inventory->Items.empty());
    EXPECT_EQ(order, (std::vector<std::string>{"RemoveComplete", "Change"}));
    EXPECT_EQ(changes, (std::vector<Change>{{first->InstanceId, Event::Remove, 3}}));
    // The character's listener emptied the slot; the use map remembers the item.
    EXPECT_EQ(inventory->Equipment().Item(EquipmentSlot::FirstAid), nullptr);

    // There is no call to equip here: the new stack gets into the slot only because the slot was
    // remembered when the first stack ran out.
    const InventoryItemRef next = Entry(bandage, 2);
    ASSERT_TRUE(inventory->Add(next));
    EXPECT_EQ(inventory->Equipment().Item(EquipmentSlot::FirstAid), next);
}

// Three entries of one item take part: the stack in the list, one that is never added and only
// sets the remembered slot, and one that is merged away. Only the first may end up in the slot, as
// it is the one that later changes and removals act on.
TEST_F(InventoryManagerTest, AStackThatTookAMergeIsTheOneEquippedFromTheUseSlot) {
    const InventoryItemRef stack = Entry(bandage, 2);
    ASSERT_TRUE(inventory->Add(stack));
    const InventoryItemRef used = Entry(bandage, 1);
    inventory->Equipment().RemeberUseSlot(used);
    const InventoryItemRef given = Entry(bandage, 4);
    ASSERT_TRUE(inventory->Add(given));
    ASSERT_EQ(inventory->Items.size(), 1u);
    // The given entry went into the stack; the slot must hold the stack the list has.
    EXPECT_EQ(inventory->Equipment().Item(EquipmentSlot::FirstAid), stack);
    inventory->RemoveAll(stack);
    EXPECT_EQ(inventory->Equipment().Item(EquipmentSlot::FirstAid), nullptr);
}

// The limit of 40 keeps 3 and 40 apart, as 43 would pass it. Taking 5 uses up the small stack,
// which leaves the list, and then takes 2 from the large one, leaving 38. Each stack touched gets
// its own event with its own share.
TEST_F(InventoryManagerTest, RemovalByIdDrainsTheStacksInOrder) {
    ammo->StackCount = 40;
    const InventoryItemRef small = Entry(ammo, 3);
    const InventoryItemRef large = Entry(ammo, 40);
    ASSERT_TRUE(inventory->Add(small));
    ASSERT_TRUE(inventory->Add(large));
    ASSERT_EQ(inventory->Items.size(), 2u);
    changes.clear();
    inventory->Remove(*ammo, 5);
    EXPECT_EQ(inventory->GetTotalItems(ammo->id), 38);
    ASSERT_EQ(inventory->Items.size(), 1u);
    EXPECT_EQ(inventory->Items.front(), large);
    EXPECT_EQ(changes, (std::vector<Change>{{small->InstanceId, Event::Remove, 3},
                                            {large->InstanceId, Event::Remove, 2}}));
}

TEST_F(InventoryManagerTest, MoneyStaysAtZeroWhenMoreIsTakenThanItHoldsAndTheChangeIsAnnounced) {
    // The first call creates the money entry with a count of zero and announces it; the second
    // call below must find that same entry instead of adding another.
    const InventoryItemRef cash = character->Money();
    ASSERT_NE(cash, nullptr);
    EXPECT_EQ(changes, (std::vector<Change>{{cash->InstanceId, Event::Add, 0}}));
    EXPECT_EQ(character->Money(), cash);
    cash->Count = 10;
    inventory->IsDirty = false;
    changes.clear();
    // Taking 25 from 10 stops at zero, and the entry stays in the list because its template is
    // NonDeletable. The event reports the 25 asked for, not the 10 that were there.
    inventory->RemoveCount(cash, 25);
    EXPECT_EQ(cash->Count, 0);
    ASSERT_EQ(inventory->Items.size(), 1u);
    EXPECT_TRUE(inventory->IsDirty);
    EXPECT_EQ(changes, (std::vector<Change>{{cash->InstanceId, Event::Remove, 25}}));
}

TEST_F(InventoryManagerTest, DeleteAnnouncesTheWholeCountAndForgetsTheSlot) {
    const InventoryItemRef entry = Entry(bandage, 4);
    ASSERT_TRUE(inventory->Add(entry));
    changes.clear();
    inventory->Delete(entry);
    EXPECT_TRUE(inventory->Items.empty());
    EXPECT_EQ(changes, (std::vector<Change>{{entry->InstanceId, Event::Remove, 4}}));
    // Unlike a stack used up through RemoveCount, a deleted one must leave no remembered slot, or
    // the next stack of the item would be equipped unasked.
    EXPECT_FALSE(inventory->Equipment().HasUseSlot(entry));
    inventory->Delete(entry);  // no longer there: nothing
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(InventoryManagerTest, LookUpsTakeTheFirstMatchAndContainsNeedsItems) {
    const InventoryItemRef empty = Entry(money, 0);
    // The explicit zero adds an entry with no items in it, which separates the two questions:
    // Contains wants a count above zero, while TryGetItem only wants the entry.
    ASSERT_TRUE(inventory->Add(empty, 0));
    EXPECT_FALSE(inventory->Contains(money->id));
    InventoryItemRef found;
    EXPECT_TRUE(inventory->TryGetItem(money->id, found));
    EXPECT_EQ(found, empty);
    EXPECT_TRUE(inventory->TryGetItemByInstance(empty->InstanceId, found));
    EXPECT_FALSE(inventory->TryGetItem(money->id, "other", found));
    // The variable still held the entry from the earlier look-ups, so null here proves that a
    // failed look-up clears its result.
    EXPECT_EQ(found, nullptr);
}

// An entry with a count of zero is still an answer, so callers must check the count themselves.
// Null comes back when no listed ammunition is held, when the weapon needs none, and for an item
// that is no weapon, such as the jacket.
TEST_F(InventoryManagerTest, GetAmmoAnswersTheFirstAmmunitionTypeHeld) {
    EXPECT_EQ(inventory->GetAmmo(*rifle), nullptr);
    const InventoryItemRef rounds = Entry(ammo, 0);
    ASSERT_TRUE(inventory->Add(rounds, 0));
    EXPECT_EQ(inventory->GetAmmo(*rifle), rounds);
    rifle->requireAmmo = false;
    EXPECT_EQ(inventory->GetAmmo(*rifle), nullptr);
    EXPECT_EQ(inventory->GetAmmo(*jacket), nullptr);
}

// The 6 charges move over as 6 rounds, although no ammunition was held before, so unloading has to
// create the entry. With the clip at zero a second unloading is ruled out.
TEST_F(InventoryManagerTest, UnloadingAWeaponGivesItsChargesBackAsAmmunition) {
    const InventoryItemRef gun = Entry(rifle, 1);
    gun->Charges = 6;
    ASSERT_TRUE(inventory->Add(gun));
    ASSERT_TRUE(inventory->CanUnload(*gun));
    inventory->UnloadItem(gun);
    EXPECT_EQ(gun->Charges, 0);
    EXPECT_EQ(inventory->GetTotalItems(ammo->id), 6);
    EXPECT_FALSE(inventory->CanUnload(*gun));
}

// The charges are set on purpose: they alone do not make an entry unloadable, and the attempt must
// neither clear them nor create ammunition.
TEST_F(InventoryManagerTest, OnlyAWeaponCanBeUnloaded) {
    const InventoryItemRef food = Entry(bandage, 1);
    food->Charges = 3;
    ASSERT_TRUE(inventory->Add(food));
    EXPECT_FALSE(inventory->CanUnload(*food));
    inventory->UnloadItem(food);
    EXPECT_EQ(food->Charges, 3);
    EXPECT_EQ(inventory->GetTotalItems(ammo->id), 0);
}

// The weapon and the jacket only go to their slots, and using the weapon again takes it out. The
// bandage goes to its slot and also raises ItemUse, so it is the only id in the recorded list.
TEST_F(InventoryManagerTest, UsingItemsRoutesThemByClass) {
    const InventoryItemRef gun = Entry(rifle, 1);
    const InventoryItemRef coat = Entry(jacket, 1);
    const InventoryItemRef aid = Entry(bandage, 2);
    for (const auto& entry : {gun, coat, aid})
        ASSERT_TRUE(inventory->Add(entry));
    std::vector<std::string> used;
    character->ItemUse.Subscribe([&](const InventoryItemRef& entry, bool fromInventory) {
        used.push_back(entry->Id + (fromInventory ? " from the inventory" : ""));
    });
    game::CharacterEquipment& equipment = inventory->Equipment();

    inventory->UseItem(gun);
    EXPECT_EQ(equipment.Item(EquipmentSlot::Main_Weapon), gun);
    inventory->UseItem(gun);  // used again: put away
    EXPECT_EQ(equipment.Item(EquipmentSlot::Main_Weapon), nullptr);
    inventory->UseItem(coat);
    EXPECT_EQ(equipment.Item(EquipmentSlot::Chest), coat);
    inventory->UseItem(aid);
    EXPECT_EQ(equipment.Item(EquipmentSlot::FirstAid), aid);
    EXPECT_EQ(used, (std::vector<std::string>{bandage->id + " from the inventory"}));

    // A fresh entry of an item that is held is still refused: the entry itself has to be in the
    // list.
    inventory->UseItem(Entry(bandage, 1));  // not in this inventory
    EXPECT_EQ(used.size(), 1u);
}

// A sound event that records the sources it was played on.
class RecordingSound final : public game::AudioEvent {
public:
    // All three ways of playing record alike, so the test does not depend on which one the
    // inventory picks.
    void Play(engine::AudioSource& source) override { played.push_back(&source); }
    void PlayOneShot(engine::AudioSource& source) override { played.push_back(&source); }
    void PlayAtTime(engine::AudioSource& source, double) override { played.push_back(&source); }
    std::vector<const engine::AudioSource*> played;
};

TEST_F(InventoryManagerTest, UsingAnItemWithAnInventorySoundPlaysItOnTheInterfaceSource) {
    auto& effects = world.Spawn<game::ParticleFXSystem>("ParticleFXSystem");
    // Set before the item is used, because the final check expects the sound on exactly this
    // source.
    effects.UISource = effects.gameObject().AddComponent<engine::AudioSource>();
    auto sound = std::make_shared<RecordingSound>();
    bandage->InventoryUseFX = sound;
    const InventoryItemRef aid = Entry(bandage, 2);
    ASSERT_TRUE(inventory->Add(aid));
    inventory->UseItem(aid);
    inventory->UseItem(Entry(bandage, 1));  // not in this inventory: silent
    EXPECT_EQ(sound->played, (std::vector<const engine::AudioSource*>{effects.UISource.Get()}));
}

TEST_F(InventoryManagerTest, RemovingTheEquippedWeaponEmptiesItsSlotAndTheAmmunitionSlot) {
    const InventoryItemRef gun = Entry(rifle, 1);
    const InventoryItemRef rounds = Entry(ammo, 10);
    ASSERT_TRUE(inventory->Add(gun));
    ASSERT_TRUE(inventory->Add(rounds));
    inventory->Equipment().EquipItem(gun, false);
    inventory->Equipment().EquipItem(rounds, false);
    // Only the gun is removed, yet the ammunition slot empties too, as the rounds were equipped to
    // serve that weapon.
    inventory->RemoveAll(gun);
    EXPECT_EQ(inventory->Equipment().Item(EquipmentSlot::Main_Weapon), nullptr);
    EXPECT_EQ(inventory->Equipment().Item(EquipmentSlot::Ammo), nullptr);
}

class BoundInventoryTest : public InventoryFixture {
protected:
    // Binding is left to each test, so that one can fill the profile first and see what the
    // inventory reads from it.
    BoundInventoryTest() { profile = std::make_shared<game::CharacterProfile>(); }

    std::shared_ptr<game::CharacterProfile> profile;
};

TEST_F(BoundInventoryTest, TheProfileListIsCopiedOnceAFrameAndLosesEntriesOfRemovedTemplates) {
    inventory->Bind(profile, character);
    ASSERT_TRUE(inventory->Add(Entry(ammo, 5)));
    ASSERT_TRUE(inventory->Add(Entry(jacket, 1)));
    // Adding changes only the inventory's own list; the profile gets it when the frame runs.
    EXPECT_TRUE(profile->Inventory.empty());
    Frame();
    EXPECT_EQ(profile->Inventory.size(), 2u);
    EXPECT_FALSE(inventory->IsDirty);

    // A second copy in the frame that made the first waits for the next frame.
    inventory->SyncList();
    ASSERT_TRUE(inventory->Add(Entry(bandage, 1)));
    inventory->SyncList();
    EXPECT_EQ(profile->Inventory.size(), 2u);
    // With its template gone the jacket stays among the inventory's 3 entries, but the next copy
    // leaves it out. The profile then holds 2, the ammo and the bandage.
    items.Remove(jacket);
    Frame();
    EXPECT_EQ(inventory->Items.size(), 3u);
    EXPECT_EQ(profile->Inventory.size(), 2u);
    EXPECT_EQ(profile->Inventory.back()->Id, bandage->id);
}

// The stacks of 3 and 4 merge to 7. The repeated entry has the same InstanceId as the first and is
// dropped with a warning; counted, it would give 10. Two entries remain, the ammo and the gun.
TEST_F(BoundInventoryTest, InitMergesStacksSkipsRepeatedEntriesAndRelinksTheEquipment) {
    const InventoryItemRef first = Entry(ammo, 3);
    const InventoryItemRef second = Entry(ammo, 4);
    const InventoryItemRef repeated = std::make_shared<game::InventoryItem>(*first);
    const InventoryItemRef gun = Entry(rifle, 1);
    gun->Charges = 5;
    profile->Inventory = {first, second, repeated, gun};
    // As read from a file: the equipment holds copies of the entries.
    const auto gunCopy = std::make_shared<game::InventoryItem>(*gun);
    profile->Equipment.EquipmentMap.Set(EquipmentSlot::Main_Weapon, gunCopy);
    profile->Equipment.EquipmentMap.Set(EquipmentSlot::Ammo, std::make_shared<game::InventoryItem>(*second));

    inventory->Bind(profile, character);
    // The whole list of warnings is compared, so the ordinary merge of the second stack must not
    // warn.
    EXPECT_EQ(world.log().Warnings(),
              (std::vector<std::string>{"Inventory entry " + first->InstanceId + " of item " + ammo->id +
                                        " repeats an earlier entry; skipped"}));
    ASSERT_EQ(inventory->Items.size(), 2u);
    EXPECT_EQ(inventory->Items.front()->Count, 7);
    EXPECT_EQ(inventory->Equipment().Item(EquipmentSlot::Main_Weapon), gun);
    // The merged-away stack's slot falls to the stack of the same item.
    EXPECT_EQ(inventory->Equipment().Item(EquipmentSlot::Ammo), first);

    // Unloading empties the one clip there is: no charges come back twice.
    inventory->UnloadItem(gun);
    // Read through the slot on purpose: had it kept the copy from the profile, the charges would
    // still be 5. The 5 given back and the 7 held make the 12 below.
    EXPECT_EQ(inventory->Equipment().Item(EquipmentSlot::Main_Weapon)->Charges, 0);
    EXPECT_EQ(inventory->GetTotalItems(ammo->id), 12);
}

}  // namespace
}  // namespace test
