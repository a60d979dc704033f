/*
 * Checks that the equipped query tells apart two stacks of the same item and depends on the level
 * having a player, and that a weapon slot change reaches the saved profile when the character has
 * one. The inventory fixture supplies the character, the inventory and the items.
 */
#include <gtest/gtest.h>

#include "game/characters/CharacterEquipmentExtensions.h"
#include "game/core/CharacterProfile.h"
#include "tests/game/characters/InventoryFixture.h"

namespace test {
namespace {

using game::EquipmentSlot;

class EquipmentExtensionsTest : public InventoryFixture {};

TEST_F(EquipmentExtensionsTest, IsEquipedAsksTheLevelsPlayerForThatVeryStack) {
    const game::InventoryItemRef worn = Entry(jacket, 1);
    // Same item and count as `worn`, so nothing but the identity of the stack can separate the two
    // answers below.
    const game::InventoryItemRef spare = Entry(jacket, 1);
    ASSERT_TRUE(inventory->Add(worn));
    ASSERT_TRUE(inventory->Add(spare));
    inventory->Equipment().EquipItem(worn, false);
    EXPECT_TRUE(game::CharacterEquipmentExtensions::IsEquiped(worn));
    EXPECT_FALSE(game::CharacterEquipmentExtensions::IsEquiped(spare));
    EXPECT_FALSE(game::CharacterEquipmentExtensions::IsEquiped(nullptr));

    character->gameObject().SetActive(false);  // no player in the level
    EXPECT_FALSE(game::CharacterEquipmentExtensions::IsEquiped(worn));
}

TEST_F(EquipmentExtensionsTest, TheWeaponSlotIsSavedOnlyForACharacterWithAProfile) {
    character->SetCurrentWeaponSlot(EquipmentSlot::Main_Weapon);  // no profile: nothing to write, no fault
    EXPECT_EQ(character->CurrentWeaponSlot(), EquipmentSlot::Main_Weapon);

    auto profile = std::make_shared<game::CharacterProfile>();
    // Starts at None, so the value read back must have been written by the second slot change.
    profile->WeaponSlot = static_cast<int>(EquipmentSlot::None);
    character->CharacterProfile = profile;
    character->SetCurrentWeaponSlot(EquipmentSlot::Secondary_Weapon);
    EXPECT_EQ(profile->WeaponSlot, static_cast<int>(EquipmentSlot::Secondary_Weapon));
}

}  // namespace
}  // namespace test
