/*
 * Checks how CharacterEquipment fills, queries, hashes and saves its slots, and how
 * CharacterIndicators compares. An entry is linked to its template by id through the item
 * database, and the template supplies the slot; an entry whose id is not in the database cannot be
 * equipped. Several tests rest on the difference between one particular stack, known by its
 * InstanceId, and any stack of the same template. The JSON tests cover both a full round trip and
 * damaged input.
 */
#include <gtest/gtest.h>

#include "engine/assets/Json.h"
#include "engine/assets/JsonCodec.h"
#include "game/core/CharacterEquipment.h"
#include "game/core/CharacterIndicators.h"
#include "tests/game/core/ItemDatabase.h"

namespace {

using game::CharacterEquipment;
using game::EquipmentSlot;
using game::InventoryItem;
using game::InventoryItemRef;
using game::ItemClass;

class Equipment : public testing::Test {
protected:
    test::TestWorld world;
    // Order matters here: the database needs the world, and the two items below need the database.
    test::ItemDatabase database{world};
    std::shared_ptr<game::Item> rifle = database.Add("rifle", EquipmentSlot::Main_Weapon, ItemClass::Weapon);
    std::shared_ptr<game::Item> vest = database.Add("vest", EquipmentSlot::Chest, ItemClass::Armor);
    CharacterEquipment equipment;

    // Each call makes a separate stack, so two entries with the same id share a template but are
    // not the same instance.
    static InventoryItemRef Entry(const char* id) { return std::make_shared<InventoryItem>(id, 1); }

    // A failed read is recorded without stopping the test, and the caller gets whatever had been
    // read by then.
    CharacterEquipment ReadBack(const std::string& text) {
        CharacterEquipment read;
        engine::JsonReader reader("test");
        EXPECT_TRUE(engine::FromJsonText(text, read, reader));
        return read;
    }
};

// The second argument asks for toggling. Without it, equipping the same stack twice leaves it on;
// with it, the same stack comes off. Another stack of the same template replaces the first even
// when toggling.
TEST_F(Equipment, EquipTogglesOnlyTheSameStack) {
    const InventoryItemRef first = Entry("rifle");
    equipment.EquipItem(first, false);
    equipment.EquipItem(first, false);
    EXPECT_EQ(equipment.Item(EquipmentSlot::Main_Weapon), first);
    equipment.EquipItem(first, true);
    EXPECT_FALSE(equipment.EquipmentMap.ContainsKey(EquipmentSlot::Main_Weapon));
    const InventoryItemRef second = Entry("rifle");
    equipment.EquipItem(first, false);
    equipment.EquipItem(second, true);
    EXPECT_EQ(equipment.Item(EquipmentSlot::Main_Weapon), second);
}

// Passing an entry or a template to IsEquipped compares templates, so the second rifle counts as
// equipped. The instance calls compare stacks, so that rifle can neither be found nor taken off.
TEST_F(Equipment, InstanceAndTemplateQueriesDiffer) {
    const InventoryItemRef equipped = Entry("rifle");
    const InventoryItemRef otherStack = Entry("rifle");
    equipment.EquipItem(equipped, false);
    EXPECT_TRUE(equipment.IsEquippedInstance(equipped));
    EXPECT_FALSE(equipment.IsEquippedInstance(otherStack));
    EXPECT_TRUE(equipment.IsEquipped(otherStack));
    EXPECT_TRUE(equipment.IsEquipped(*rifle));
    EXPECT_FALSE(equipment.IsEquipped(*vest));
    EXPECT_FALSE(equipment.UnEquipItemInstance(otherStack));
    EXPECT_TRUE(equipment.UnEquipComplete(equipped));
    // The slot is already empty after the complete unequip, and emptying it again reports false.
    EXPECT_FALSE(equipment.UnEquipSlot(EquipmentSlot::Main_Weapon));
}

// An empty or whitespace id identifies nothing, so even the stored entry does not match itself.
// Otherwise all entries without an id would pass for one another.
TEST_F(Equipment, BlankInstanceIdsNeverMatch) {
    const InventoryItemRef stored = Entry("vest");
    stored->InstanceId = "";
    equipment.EquipItem(stored, false);
    const InventoryItemRef asked = Entry("vest");
    asked->InstanceId = " ";
    EXPECT_FALSE(equipment.IsEquippedInstance(stored));
    EXPECT_FALSE(equipment.IsEquippedInstance(asked));
}

TEST_F(Equipment, EntriesWithoutTemplateAreNeverEquipped) {
    // This id was never added to the database, so there is no template to name a slot and
    // EquipItem leaves the map unchanged.
    const InventoryItemRef orphan = Entry("removed");
    equipment.EquipItem(orphan, false);
    EXPECT_EQ(equipment.EquipmentMap.Count(), 0u);
    equipment.SetItem(EquipmentSlot::Chest, orphan);
    ASSERT_TRUE(equipment.EquipmentMap.ContainsKey(EquipmentSlot::Chest));
    // TryGet returns a pointer to the stored value, so this finds a key holding a null entry,
    // which differs from a missing key. ContainsKey alone does not show that something is
    // equipped.
    EXPECT_EQ(*equipment.EquipmentMap.TryGet(EquipmentSlot::Chest), nullptr);
    InventoryItemRef found;
    EXPECT_FALSE(equipment.IsEquipedSlot(EquipmentSlot::Chest, found));
    const InventoryItemRef worn = Entry("vest");
    equipment.EquipItem(worn, false);
    // The template goes away while the vest is worn. From then on the slot reads as empty and the
    // entry can no longer be taken off by instance.
    database.Remove(vest);
    EXPECT_EQ(equipment.Item(EquipmentSlot::Chest), nullptr);
    EXPECT_FALSE(equipment.UnEquipItemInstance(worn));
}

// A fresh rifle entry is recognised, so the template is remembered and not the stack. An entry
// without a template adds nothing, and the count stays at 1.
TEST_F(Equipment, UseSlotRemembersTheTemplate) {
    const InventoryItemRef used = Entry("rifle");
    EXPECT_FALSE(equipment.HasUseSlot(used));
    equipment.RemeberUseSlot(used);
    EXPECT_TRUE(equipment.HasUseSlot(Entry("rifle")));
    EXPECT_FALSE(equipment.HasUseSlot(Entry("vest")));
    equipment.RemeberUseSlot(Entry("removed"));
    EXPECT_EQ(equipment.UseMap.Count(), 1u);
}

TEST_F(Equipment, HashCoversEquippedEntriesAndSkinButNotTheUseMap) {
    const int empty = equipment.GetHashCode();
    equipment.RemeberUseSlot(Entry("rifle"));
    EXPECT_EQ(equipment.GetHashCode(), empty);
    equipment.EquipItem(Entry("rifle"), false);
    equipment.EquipItem(Entry("vest"), false);
    const int equipped = equipment.GetHashCode();
    EXPECT_NE(equipped, empty);
    // Holds the same entries, added in the opposite order, so an equal hash shows that order has
    // no influence. New entries would not do, since their instance ids would differ.
    CharacterEquipment reordered;
    reordered.EquipmentMap.Set(EquipmentSlot::Chest, *equipment.EquipmentMap.TryGet(EquipmentSlot::Chest));
    reordered.EquipmentMap.Set(EquipmentSlot::Main_Weapon,
                               *equipment.EquipmentMap.TryGet(EquipmentSlot::Main_Weapon));
    EXPECT_EQ(reordered.GetHashCode(), equipped);
    equipment.SkinId = "skin";
    EXPECT_NE(equipment.GetHashCode(), equipped);
}

TEST_F(Equipment, SlotMapsReadBackFromKeysAndValues) {
    const InventoryItemRef a = Entry("rifle");
    const InventoryItemRef b = Entry("vest");
    equipment.EquipmentMap.Set(EquipmentSlot::Main_Weapon, a);
    // The vest's template belongs to the chest, yet Set stores it under Ammo: the map itself does
    // not check entries against slots.
    equipment.EquipmentMap.Set(EquipmentSlot::Ammo, b);
    engine::JsonWriter writer("test");
    const CharacterEquipment read = ReadBack(engine::ToJsonText(equipment, writer));
    ASSERT_EQ(read.EquipmentMap.Count(), 2u);
    EXPECT_EQ(read.EquipmentMap.Pairs()[0].first, EquipmentSlot::Main_Weapon);
    // Reading creates new objects, so entries are compared by content and not by pointer.
    EXPECT_TRUE(game::SameEntry(read.EquipmentMap.Pairs()[0].second, a));
    EXPECT_EQ(read.EquipmentMap.Pairs()[1].first, EquipmentSlot::Ammo);
    EXPECT_TRUE(game::SameEntry(read.EquipmentMap.Pairs()[1].second, b));
}

// Keys and values are paired by position. Key 16 takes a and is later overwritten by d, the
// unreadable "x" is dropped together with b, 20 takes c, and 5 has no value left and becomes null.
// Three slots remain. UseMap has the wrong types and ends up empty.
TEST_F(Equipment, SlotMapsFromDamagedFilesKeepWhatTheyCan) {
    const CharacterEquipment read = ReadBack(
        R"({"EquipmentMap":{"_keyValues":[1,2,3],"_keys":[16,"x",20,16,5],)"
        R"("_values":[{"Id":"a","InstanceId":"i1"},{"Id":"b"},{"Id":"c","InstanceId":"i3"},{"Id":"d","InstanceId":"i4"}]},)"
        R"("UseMap":{"_keys":7,"_values":null}})");
    ASSERT_EQ(read.EquipmentMap.Count(), 3u);
    EXPECT_EQ((*read.EquipmentMap.TryGet(EquipmentSlot::Main_Weapon))->InstanceId, "i4");  // the later value
    EXPECT_EQ((*read.EquipmentMap.TryGet(EquipmentSlot::Ammo))->InstanceId, "i3");
    EXPECT_EQ(*read.EquipmentMap.TryGet(EquipmentSlot::Chest), nullptr);  // no value for the last key
    EXPECT_EQ(read.UseMap.Count(), 0u);
    EXPECT_EQ(world.log().Errors().size(), 2u);
}

TEST(Indicators, DefaultIsFullAndEqualityIsExact) {
    const game::CharacterIndicators full = game::CharacterIndicators::Default();
    EXPECT_EQ(full.Hunger, 1.0f);
    EXPECT_EQ(full.Energy, 1.0f);
    game::CharacterIndicators other = full;
    EXPECT_EQ(other, full);
    EXPECT_EQ(other.GetHashCode(), full.GetHashCode());
    // This is the largest float below 1, so the smallest possible step down already breaks
    // equality and changes the hash; no tolerance is applied.
    other.Energy = 0.99999994f;
    EXPECT_FALSE(other == full);
    EXPECT_NE(other.GetHashCode(), full.GetHashCode());
}

}  // namespace
