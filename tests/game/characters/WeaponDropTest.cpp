/*
 * Checks what a weapon leaves in the level when its holder dies and how the weapon itself comes
 * back. The tests arm a character with a pistol and call Death on the weapon; those about the drop
 * then read the copy that the level stub was handed. The AI flag decides the outcome: an
 * opponent's entry goes into the pickup, while the player keeps its own and the copy is listed for
 * removal at revival.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/CharacterInventoryManager.h"
#include "game/characters/Pickable.h"
#include "game/core/Layers.h"
#include "tests/game/characters/WeaponFixture.h"

namespace test {
namespace {

using game::WeaponControl;

// A character with a pistol in hand whose weapon drops when it dies.
class WeaponDropTest : public WeaponFixture {
protected:
    // The base constructor has already made the template, so the flag can be set here, before a
    // character carries the weapon.
    WeaponDropTest() { pistol->Config.DropOnDeath = true; }

    // The flag also chooses the team, 1 for an opponent and 0 for the player. No entry is given,
    // so the weapon is in hand while the inventory knows nothing of it until a test calls Give.
    WeaponControl& Holding(const char* name, bool ai) {
        holder = &Armed(name, ai ? 1 : 0, ai, {pistol});
        holder->Fields.Weapon = 0;
        Frame();
        return *holder->Weapon;
    }

    // The pickup the death left in the level.
    game::Pickable& Dropped() {
        // These checks are non-fatal because gtest's fatal ones return without a value, which a
        // function that returns a reference cannot do.
        EXPECT_EQ(level.unparented.size(), 1u);
        game::Pickable* pickup = level.unparented.front()->GetComponent<game::Pickable>();
        EXPECT_NE(pickup, nullptr);
        return *pickup;
    }

    game::CharacterControl* holder = nullptr;
};

// The entry itself moves and is not copied, so the 4 loaded rounds are found in the pickup and
// nowhere else. An opponent's drop is not listed for removal at revival.
TEST_F(WeaponDropTest, AnOpponentsDroppedWeaponCarriesItsLoadedEntryOutOfTheInventory) {
    WeaponControl& weapon = Holding("Grunt", true);
    const game::InventoryItemRef loaded = Give(*holder, pistol, 1, 4);
    weapon.Death();
    game::Pickable& pickup = Dropped();
    EXPECT_TRUE(pickup.Item == pistol);
    EXPECT_TRUE(game::SameEntry(pickup.InventoryItem, loaded));
    EXPECT_EQ(pickup.InventoryItem->Charges, 4);
    EXPECT_FALSE(holder->Inventory->Contains(*pistol));
    EXPECT_TRUE(holder->DeleteUponRevive.empty());

    // The copy is now a pickup and no longer a weapon: it has the pickup layer, its WeaponControl
    // is off, and its body is left to physics.
    engine::GameObject& copy = pickup.gameObject();
    EXPECT_EQ(copy.layer(), static_cast<int>(game::Layers::Pickable));
    EXPECT_FALSE(copy.GetComponent<WeaponControl>()->enabled());
    EXPECT_FALSE(copy.GetComponent<engine::Rigidbody>()->isKinematic());
}

TEST_F(WeaponDropTest, AnOpponentWithoutAnEntryDropsAFreshOne) {
    WeaponControl& weapon = Holding("Grunt", true);
    weapon.Death();
    game::Pickable& pickup = Dropped();
    ASSERT_NE(pickup.InventoryItem, nullptr);
    EXPECT_EQ(pickup.InventoryItem->Id, pistol->id);
    EXPECT_EQ(pickup.InventoryItem->Count, 1);
}

// The player's pickup must hold a different entry. With the same one, the rounds would be in the
// inventory and on the ground at once.
TEST_F(WeaponDropTest, ThePlayersCopyKeepsTheInventoryAndGoesAwayAtRevival) {
    WeaponControl& weapon = Holding("Hero", false);
    const game::InventoryItemRef loaded = Give(*holder, pistol, 1, 4);
    weapon.Death();
    game::Pickable& pickup = Dropped();
    EXPECT_FALSE(game::SameEntry(pickup.InventoryItem, loaded));
    EXPECT_TRUE(holder->Inventory->Contains(*pistol));
    ASSERT_EQ(holder->DeleteUponRevive.size(), 1u);
    const engine::Handle<engine::GameObject> copy = holder->DeleteUponRevive.front();
    EXPECT_TRUE(copy.Get() == &pickup.gameObject());

    holder->Revive(false, false);
    // The destruction has taken effect after a frame, so the handle is read then.
    Frame();
    EXPECT_FALSE(copy);
    EXPECT_TRUE(holder->DeleteUponRevive.empty());
}

TEST_F(WeaponDropTest, ResetPutsTheWeaponBackInHandAndSwitchesItOn) {
    WeaponControl& weapon = Holding("Grunt", true);
    // Remembered now, because the weapon is taken out of the hand below and OnReset has to find
    // the way back by itself.
    engine::Transform* hand = weapon.transform().parent();
    weapon.Death();
    // As a pickup out of the hand: free, switched off.
    weapon.gameObject().AddComponent<game::Pickable>()->Setup(nullptr);
    engine::Rigidbody* body = weapon.GetComponent<engine::Rigidbody>();
    weapon.Rigidbody = body;
    weapon.transform().SetParent(nullptr, true);
    weapon.OnReset();
    // The pickup component is gone after this frame; the checks for the hand and the body follow
    // it. A kinematic body without gravity stays where the hand holds it.
    Frame();
    EXPECT_EQ(weapon.transform().parent(), hand);
    EXPECT_EQ(weapon.GetComponent<game::Pickable>(), nullptr);
    EXPECT_TRUE(weapon.enabled());
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(body->useGravity());
}

}  // namespace
}  // namespace test
