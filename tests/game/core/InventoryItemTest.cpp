/*
 * Checks an inventory entry on its own and against the template database: identity, hash, template
 * questions, JSON round trip and sell price. Each test gets a fresh world with a database spawned
 * into it. An entry finds its template by Id at the time of the call, so the tests add templates
 * before they ask, and a removal changes the answers of entries that already exist.
 */
#include <gtest/gtest.h>

#include "engine/assets/JsonCodec.h"
#include "game/core/Guid.h"
#include "game/core/InventoryItem.h"
#include "game/core/Weapon.h"
#include "tests/game/core/ItemDatabase.h"

namespace {

using game::EquipmentSlot;
using game::InventoryItem;
using game::ItemClass;

class InventoryEntry : public testing::Test {
protected:
    // Declared before the database, whose constructor spawns its lookup into this world.
    test::TestWorld world;
    test::ItemDatabase database{world};
};

TEST_F(InventoryEntry, NewEntriesHaveTheirOwnIdentityAndNoVariant) {
    const InventoryItem a("11111111-1111-4111-8111-111111111111", 1);
    const InventoryItem b("11111111-1111-4111-8111-111111111111", 1);
    EXPECT_EQ(a.Variant, -1);
    EXPECT_TRUE(game::Guid::IsValid(a.InstanceId));
    // Same id and count, but each construction makes its own InstanceId, so the entries differ.
    // Their hashes still agree, because the hash leaves InstanceId out.
    EXPECT_FALSE(a.Equals(b));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
}

TEST_F(InventoryEntry, EqualityIsByInstanceIdAlone) {
    auto a = std::make_shared<InventoryItem>("a", 1);
    // Copying carries the InstanceId over, so the copy stays the same entry even after its Count
    // and Id change.
    auto copy = std::make_shared<InventoryItem>(*a);
    copy->Count = 9;
    copy->Id = "b";
    EXPECT_TRUE(game::SameEntry(a, copy));
    EXPECT_TRUE(game::SameEntry(nullptr, nullptr));
    EXPECT_FALSE(game::SameEntry(a, nullptr));
    EXPECT_FALSE(game::SameEntry(nullptr, a));
}

TEST_F(InventoryEntry, HashCoversIdCountAndChargesOnly) {
    InventoryItem a("a", 3);
    const int hash = a.GetHashCode();
    a.InstanceId = "other";
    a.Variant = 4;
    EXPECT_EQ(a.GetHashCode(), hash);
    a.Charges = 1;
    EXPECT_NE(a.GetHashCode(), hash);
    // A blank id, empty or only whitespace, hashes to 0 whatever the count.
    EXPECT_EQ(InventoryItem("", 3).GetHashCode(), 0);
    EXPECT_EQ(InventoryItem("  \t", 3).GetHashCode(), 0);
}

TEST_F(InventoryEntry, TemplateTestsFollowTheDatabase) {
    const auto rifle = database.Add("rifle", EquipmentSlot::Main_Weapon, ItemClass::Weapon);
    // A StackCount of 1 makes the rifle unstackable; the bandage keeps the template's default and
    // stacks.
    rifle->StackCount = 1;
    const auto bandage = database.Add("bandage", EquipmentSlot::FirstAid, ItemClass::Consumable);
    bandage->NonDeletable = true;
    const InventoryItem weapon("rifle", 1);
    const InventoryItem aid("bandage", 1);
    const InventoryItem unknown("missing", 1);
    EXPECT_TRUE(weapon.IsWeapon());
    EXPECT_FALSE(weapon.IsStackable());
    EXPECT_TRUE(weapon.IsEquipable());
    EXPECT_TRUE(weapon.IsDeletable());
    EXPECT_TRUE(aid.IsConsumable());
    EXPECT_TRUE(aid.IsStackable());
    EXPECT_TRUE(aid.IsEquipable());
    EXPECT_FALSE(aid.IsDeletable());
    // With no template behind the id, each question answers false and the price is 0, so callers
    // need no null check of their own.
    EXPECT_EQ(unknown.Item(), nullptr);
    EXPECT_FALSE(unknown.IsUsable() || unknown.IsEquipable() || unknown.IsStackable() ||
                 unknown.IsDeletable());
    EXPECT_EQ(unknown.SellPrice(), 0);
    database.Remove(rifle);
    EXPECT_FALSE(weapon.IsWeapon());
}

TEST_F(InventoryEntry, ASavedWeaponEntryReadsBackAsItsWeaponTemplate) {
    // Needs a real Weapon object: the shorter Add makes a plain Item, for which Weapon() gives
    // null, as the bandage shows below.
    const auto rifle = database.Add(std::make_shared<game::Weapon>(), "rifle", EquipmentSlot::Main_Weapon,
                                    ItemClass::Weapon);
    database.Add("bandage", EquipmentSlot::FirstAid, ItemClass::Consumable);
    InventoryItem saved("rifle", 1);
    saved.Charges = 4;
    engine::JsonWriter writer("test");
    const std::string text = engine::ToJsonText(saved, writer);
    EXPECT_EQ(text.find("\"Weapon\""), std::string::npos);  // derived from the id, never written
    const auto read = InventoryItem::ForReading();
    engine::JsonReader reader("test");
    ASSERT_TRUE(engine::FromJsonText(text, *read, reader));
    EXPECT_EQ(read->Weapon(), rifle);
    EXPECT_EQ(read->Charges, 4);
    EXPECT_EQ(InventoryItem("bandage", 1).Weapon(), nullptr);
    EXPECT_EQ(InventoryItem("missing", 1).Weapon(), nullptr);
    database.Remove(rifle);
    EXPECT_EQ(read->Weapon(), nullptr);
}

TEST_F(InventoryEntry, SellPriceIsExactForWholeAndPartStacks) {
    const auto ammo = database.Add("ammo", EquipmentSlot::Ammo, ItemClass::Ammo);
    ammo->Price = 7;
    ammo->Quantity = 41;
    // Taken from the template, so the test does not depend on how Price turns into a sell price.
    const int perQuantity = ammo->SellPrice();
    // Per quantity, then times the count, in single precision, a whole stack of 41 would sell for one less.
    EXPECT_EQ(InventoryItem("ammo", 41).SellPrice(), perQuantity);
    EXPECT_EQ(InventoryItem("ammo", 500).SellPrice(), perQuantity);
    // Multiplies before dividing, in integers: a price of 7 would give 7 * 20 / 41 = 140 / 41 = 3,
    // while dividing first would give 0.
    EXPECT_EQ(InventoryItem("ammo", 20).SellPrice(), perQuantity * 20 / 41);
    // A Quantity of 0 cannot be divided by; the entry then sells for the full price.
    ammo->Quantity = 0;
    EXPECT_EQ(InventoryItem("ammo", 5).SellPrice(), perQuantity);
}

}  // namespace
