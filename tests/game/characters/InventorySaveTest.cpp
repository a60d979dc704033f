/*
 * Checks that an inventory survives being saved and loaded. The fixture's character is tied to a
 * profile inside a local save, the save is turned into text, and the text is read back into a
 * second character whose list and slots are compared with the first. Nothing touches the disk
 * here, as the text is handed over in memory.
 */
#include <gtest/gtest.h>

#include "game/core/CharacterProfile.h"
#include "game/core/LocalPlayerProfile.h"
#include "game/core/ProfileLoader.h"
#include "game/core/SaveFile.h"
#include "tests/game/characters/InventoryFixture.h"

namespace test {
namespace {

using game::EquipmentSlot;
using game::InventoryItemRef;

class InventorySaveTest : public InventoryFixture {
protected:
    InventorySaveTest() {
        save->CharacterProfiles.push_back(std::make_shared<game::CharacterProfile>());
        // The base fixture has already started the character, so the inventory must be initialised
        // again to take up this profile; without that, the saved text would not follow it.
        character->CharacterProfile = save->CharacterProfiles.front();
        character->InitializeInventory();
    }

    // A load error is reported but does not stop the test, so the caller must check the result for
    // null.
    std::shared_ptr<game::LocalPlayerProfile> Reload(const std::string& text) {
        game::ProfileLoadResult loaded = game::ProfileLoader::FromText(text, "player.dat", 1);
        EXPECT_EQ(loaded.error, "");
        return loaded.profile;
    }

    std::shared_ptr<game::LocalPlayerProfile> save = std::make_shared<game::LocalPlayerProfile>();
};

TEST_F(InventorySaveTest, ASaveInTheFrameOfAChangeWritesTheCurrentInventory) {
    const InventoryItemRef bought = Entry(jacket, 1);
    ASSERT_TRUE(inventory->Add(bought));
    // No frame has run since the addition, so writing the text must itself bring the profile up to
    // date and clear the flag.
    const std::string text = game::SaveFile::TextOf(*save);
    EXPECT_NE(text.find(bought->InstanceId), std::string::npos);
    EXPECT_FALSE(inventory->IsDirty);
}

// The state to be restored is a gun with 8 - 3 = 5 charges, 30 + 12 = 42 rounds and 3 - 1 = 2
// bandages, all three equipped.
TEST_F(InventorySaveTest, GainingEquippingAndUsingItemsReloadsToTheSameStateAndTheSameText) {
    const InventoryItemRef gun = Entry(rifle, 1);
    gun->Charges = 8;
    ASSERT_TRUE(inventory->Add(gun));
    ASSERT_TRUE(inventory->Add(Entry(ammo, 30)));
    ASSERT_TRUE(inventory->Add(Entry(bandage, 3)));
    ASSERT_TRUE(inventory->Add(Entry(ammo, 12)));  // merged into the first stack
    Frame();
    inventory->UseItem(gun);
    InventoryItemRef rounds;
    ASSERT_TRUE(inventory->TryGetItem(ammo->id, rounds));
    inventory->Equipment().EquipItem(rounds, false);
    InventoryItemRef aid;
    ASSERT_TRUE(inventory->TryGetItem(bandage->id, aid));
    inventory->UseItem(aid);
    inventory->RemoveCount(aid, 1);  // one bandage used up
    // Written straight to the entry without a call to the manager, yet the text must carry the 5.
    gun->Charges -= 3;               // three shots fired
    const std::string first = game::SaveFile::TextOf(*save);

    const auto loaded = Reload(first);
    ASSERT_NE(loaded, nullptr);
    game::CharacterControl& again = MakeCharacter("Again", 0, false);
    Frame();
    again.CharacterProfile = loaded->CharacterProfiles.front();
    again.InitializeInventory();
    // Hides the fixture's item database of the same name for the rest of the test.
    const auto& items = again.Inventory->Items;
    ASSERT_EQ(items.size(), inventory->Items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->InstanceId, inventory->Items[i]->InstanceId);
        EXPECT_EQ(items[i]->Count, inventory->Items[i]->Count);
        EXPECT_EQ(items[i]->Charges, inventory->Items[i]->Charges);
    }
    const game::CharacterEquipment& equipment = again.Inventory->Equipment();
    for (const EquipmentSlot slot :
         {EquipmentSlot::Main_Weapon, EquipmentSlot::Ammo, EquipmentSlot::FirstAid}) {
        const InventoryItemRef equipped = equipment.Item(slot);
        ASSERT_NE(equipped, nullptr);
        InventoryItemRef listed;
        ASSERT_TRUE(again.Inventory->TryGetItemByInstance(equipped->InstanceId, listed));
        EXPECT_EQ(equipped, listed);  // the very entry of the list, not a copy
    }
    EXPECT_EQ(equipment.Item(EquipmentSlot::Main_Weapon)->Charges, 5);
    // Saving the loaded state again must give identical text, which also covers saved values not
    // compared above.
    EXPECT_EQ(game::SaveFile::TextOf(*loaded), first);
}

}  // namespace
}  // namespace test
