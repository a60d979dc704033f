#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/math/Random.h"
#include "engine/physics/SphereCollider.h"
#include "tests/game/characters/WeaponFixture.h"

namespace test {
namespace {

using game::WeaponControl;

class WeaponControlTest : public WeaponFixture {
protected:
    // A player holding its only weapon, of template `weapon`, started.
    WeaponControl& Held(const std::shared_ptr<game::Weapon>& weapon) {
        hero = &Armed("Hero", 0, false, {weapon});
        hero->Fields.Weapon = 0;
        Frame();  // the switch shows it
        Frame();  // and it starts
        return *hero->Weapon;
    }
    int Animated(const char* name) const { return hero->Animator()->GetInteger(name); }

    game::CharacterControl* hero = nullptr;
};

TEST_F(WeaponControlTest, EveryComboActionPlaysOnceInEachPassOfTheBag) {
    pistol->Config.ComboCount = 3;
    WeaponControl& weapon = Held(pistol);
    for (int seed : {1, 2, 3}) {
        engine::Random::InitState(seed);
        for (int pass = 0; pass < 3; ++pass) {
            std::vector<int> drawn;
            for (int shot = 0; shot < 3; ++shot) {
                weapon.Fire(false);
                drawn.push_back(Animated("RandomInt"));
            }
            std::ranges::sort(drawn);
            EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3})) << "seed " << seed << ", pass " << pass;
        }
    }
}

TEST_F(WeaponControlTest, AnEmptyBagAlwaysPlaysTheFirstAction) {
    pistol->Config.ComboCount = 0;
    WeaponControl& weapon = Held(pistol);
    for (int shot = 0; shot < 4; ++shot) {
        weapon.Fire(false);
        EXPECT_EQ(Animated("RandomInt"), 1);
    }
}

TEST_F(WeaponControlTest, ComboCountsFireStartsAndWrapsAndActivationResetsIt) {
    pistol->Config.ComboCount = 3;
    WeaponControl& weapon = Held(pistol);
    std::vector<int> sent, combos;
    for (int shot = 0; shot < 5; ++shot) {
        weapon.Fire(false);
        sent.push_back(Animated("Combo"));
        weapon.OnFireStart(0);
        combos.push_back(weapon.Combo);
    }
    EXPECT_EQ(combos, (std::vector<int>{1, 2, 3, 1, 2}));
    EXPECT_EQ(sent, (std::vector<int>{0, 1, 2, 3, 1}));  // the value before the coming fire start
    weapon.OnActivate();
    EXPECT_EQ(weapon.Combo, 0);
}

TEST_F(WeaponControlTest, FireStartStampsTheOwnerAndUsesUpAConsumedItem) {
    grenade->Config.ComboCount = 1;
    WeaponControl& weapon = Held(grenade);
    weapon.ConsumeItemPerAttack = 3;
    const game::InventoryItemRef held = Give(*hero, grenade, 2);
    weapon.OnFireStart(0);
    EXPECT_FLOAT_EQ(hero->Timings.fireEventTime, engine::Time::time());
    EXPECT_EQ(held->Count, 1);  // one per attack, whatever the authored number
    EXPECT_TRUE(hero->IsFireEvent());
    Wait(0.3f);
    EXPECT_FALSE(hero->IsFireEvent());
}

struct EmptyClipCase {
    int clip;
    int charges;
    bool reloads;
};

class FireOnEmptyClip : public WeaponControlTest, public testing::WithParamInterface<EmptyClipCase> {};

TEST_P(FireOnEmptyClip, StartsAReloadOnlyForAnEmptyClip) {
    pistol->Clip = GetParam().clip;
    WeaponControl& weapon = Held(pistol);
    Give(*hero, pistol, 1, GetParam().charges);
    weapon.Fire(false);
    EXPECT_EQ(weapon.IsReloading(), GetParam().reloads);
}

INSTANTIATE_TEST_SUITE_P(Clips, FireOnEmptyClip,
                         testing::Values(EmptyClipCase{6, 0, true}, EmptyClipCase{0, 0, false},
                                         EmptyClipCase{6, 2, false}));

struct ClipReloadCase {
    int loaded, rounds;
    bool ammoEquipped;
    int charges, left;  // left -1: the ammunition entry is gone
};

class ReloadClip : public WeaponControlTest, public testing::WithParamInterface<ClipReloadCase> {};

TEST_P(ReloadClip, FillsTheClipFromTheAmmunition) {
    const ClipReloadCase& c = GetParam();
    WeaponControl& weapon = Held(pistol);
    const game::InventoryItemRef own = Give(*hero, pistol, 1, c.loaded);
    game::InventoryItemRef rounds = ammo->ToInventory(c.rounds);
    rounds = hero->Inventory->AddEntry(rounds, c.rounds);
    if (c.ammoEquipped) hero->Inventory->Equipment().EquipItem(rounds, false);
    weapon.ReloadClip();
    EXPECT_EQ(own->Charges, c.charges);
    if (c.left < 0) {
        EXPECT_FALSE(hero->Inventory->Contains(*ammo));
    } else {
        EXPECT_EQ(rounds->Count, c.left);
        EXPECT_TRUE(game::SameEntry(weapon.AmmoEntry(), rounds));
    }
}

// The last two: cartridges picked up but never put in the ammunition slot still load.
INSTANTIATE_TEST_SUITE_P(Rounds, ReloadClip,
                         testing::Values(ClipReloadCase{2, 3, true, 5, -1},
                                         ClipReloadCase{2, 30, true, 6, 26},
                                         ClipReloadCase{0, 10, false, 6, 4},
                                         ClipReloadCase{2, 4, false, 6, -1}));

TEST_F(WeaponControlTest, AReloadReplacesAmmunitionTheWeaponDoesNotTake) {
    WeaponControl& weapon = Held(pistol);
    const game::InventoryItemRef own = Give(*hero, pistol, 1, 0);
    const game::InventoryItemRef wrong = Give(*hero, shells, 40);
    const game::InventoryItemRef right = hero->Inventory->AddEntry(ammo->ToInventory(10), 10);
    weapon.ReloadClip();
    EXPECT_EQ(own->Charges, 6);
    EXPECT_EQ(right->Count, 4);
    EXPECT_EQ(wrong->Count, 40);
}

TEST_F(WeaponControlTest, AWeaponWithoutAmmunitionReloadsToAFullClip) {
    pistol->RequireAmmo = false;
    WeaponControl& weapon = Held(pistol);
    const game::InventoryItemRef own = Give(*hero, pistol, 1, 1);
    weapon.ReloadClip();
    EXPECT_EQ(own->Charges, 6);
}

TEST_F(WeaponControlTest, ReloadOneLoadsASingleRoundUpToTheClip) {
    WeaponControl& weapon = Held(pistol);
    const game::InventoryItemRef own = Give(*hero, pistol, 1, 0);
    const game::InventoryItemRef rounds = Give(*hero, ammo, 7);
    weapon.ReloadOne();
    EXPECT_TRUE(weapon.NoAmmoManualReload);  // started from an empty clip
    EXPECT_EQ(own->Charges, 1);
    EXPECT_EQ(rounds->Count, 6);
    for (int i = 0; i < 8; ++i)
        weapon.ReloadOne();
    EXPECT_EQ(own->Charges, 6);
    EXPECT_EQ(rounds->Count, 1);
}

TEST_F(WeaponControlTest, ReloadOneTakesTheLastRoundAndThenNothing) {
    WeaponControl& weapon = Held(pistol);
    const game::InventoryItemRef own = Give(*hero, pistol, 1, 3);
    hero->Inventory->AddEntry(ammo->ToInventory(1), 1);  // picked up, not in the slot
    weapon.ReloadOne();
    EXPECT_FALSE(weapon.NoAmmoManualReload);
    EXPECT_EQ(own->Charges, 4);
    EXPECT_FALSE(hero->Inventory->Contains(*ammo));
    weapon.ReloadOne();
    EXPECT_EQ(own->Charges, 4);
}

TEST_F(WeaponControlTest, ChargesNeverGoBelowZero) {
    WeaponControl& weapon = Held(pistol);
    const game::InventoryItemRef own = Give(*hero, pistol, 1, 2);
    weapon.ConsumeCharges(5);
    EXPECT_EQ(own->Charges, 0);
    own->Charges = -3;  // as a damaged save would hold it
    Give(*hero, ammo, 4);
    weapon.ReloadClip();
    EXPECT_EQ(own->Charges, 4);
}

TEST_F(WeaponControlTest, AmmunitionQueries) {
    WeaponControl& weapon = Held(pistol);
    EXPECT_FALSE(weapon.HasAnyAmmo());
    EXPECT_FALSE(weapon.CanReload());
    const game::InventoryItemRef own = Give(*hero, pistol, 1, 6);
    hero->Inventory->AddEntry(ammo->ToInventory(5), 5);
    EXPECT_TRUE(weapon.HasAnyAmmo());
    EXPECT_FALSE(weapon.CanReload());  // full
    own->Charges = 5;
    EXPECT_TRUE(weapon.CanReload());
    weapon.EquipAmmo();
    EXPECT_TRUE(weapon.AmmoEntry() != nullptr);
    pistol->RequireAmmo = false;
    weapon.EquipAmmo();
    EXPECT_TRUE(weapon.AmmoEntry() == nullptr);
    EXPECT_FALSE(weapon.HasAnyAmmo());
}

TEST_F(WeaponControlTest, WindUpHoldsTheAttackForItsDelayAndTriggersOnce) {
    WeaponControl& weapon = Held(pistol);
    weapon.PreAttackDelay = 0.5f;
    engine::Animator& animator = *hero->Animator();
    const float start = engine::Time::time();
    EXPECT_FALSE(weapon.OnPreattack());
    EXPECT_TRUE(animator.GetBool("PreAttack"));
    animator.ResetTrigger("PreAttack");
    while (engine::Time::time() - start < 0.49f) {
        EXPECT_FALSE(weapon.OnPreattack());
        Frame();
    }
    Wait(0.02f);
    EXPECT_TRUE(weapon.OnPreattack());
    EXPECT_TRUE(weapon.IsPreAttackFinished);
    EXPECT_TRUE(weapon.OnPreattack());
    EXPECT_FALSE(animator.GetBool("PreAttack"));
    weapon.PreAttackDelay = 0.0f;
    EXPECT_TRUE(weapon.OnPreattack());
    EXPECT_EQ(weapon.PreAttackStartTime, 0.0f);
}

TEST_F(WeaponControlTest, DeactivationEndsTheReload) {
    WeaponControl& weapon = Held(pistol);
    weapon.OnReload();
    EXPECT_TRUE(weapon.IsReloading());
    weapon.OnDeactivate();
    EXPECT_FALSE(weapon.IsReloading());
    EXPECT_FALSE(weapon.gameObject().activeSelf());
}

TEST_F(WeaponControlTest, DeathDropsAnOwnerlessCopyIntoTheLevel) {
    pistol->Config.DropOnDeath = true;
    WeaponControl& weapon = Held(pistol);
    weapon.Death();
    ASSERT_EQ(level.unparented.size(), 1u);
    engine::GameObject& copy = *level.unparented.front();
    EXPECT_EQ(copy.transform().parent(), nullptr);
    const WeaponControl* dropped = copy.GetComponent<WeaponControl>();
    ASSERT_NE(dropped, nullptr);
    EXPECT_FALSE(dropped->Owner);
    EXPECT_TRUE(dropped->Weapon() == pistol.get());
    EXPECT_TRUE(weapon.Owner.Get() == hero);
    EXPECT_FALSE(weapon.gameObject().activeSelf());
}

TEST_F(WeaponControlTest, DeathWithoutADropDisablesTheBlowAndResetRestoresIt) {
    WeaponControl& weapon = Held(fists);
    auto* sphere = weapon.gameObject().AddComponent<engine::SphereCollider>();
    weapon.meleeCollider = sphere;
    weapon.Death();
    EXPECT_TRUE(level.unparented.empty());
    EXPECT_FALSE(sphere->enabled());
    weapon.OnReset();
    EXPECT_TRUE(sphere->enabled());
    EXPECT_FALSE(sphere->isTrigger());
}

TEST_F(WeaponControlTest, UseRunsForTheItemsDuration) {
    WeaponControl& weapon = Held(pistol);
    game::Item bandage;
    bandage.UseDuration = 0.5f;
    weapon.UseStart(bandage);
    EXPECT_TRUE(weapon.IsUsing());
    EXPECT_FLOAT_EQ(hero->Timings.useEndTime, weapon.UseEndTime);
    Wait(0.6f);
    EXPECT_FALSE(weapon.IsUsing());
}

TEST_F(WeaponControlTest, RecoilHitReactionPushesTheOwnerBackward) {
    WeaponControl& weapon = Held(pistol);
    weapon.RecoilHitReaction = true;
    weapon.RecoilHitAmmount = {2.0f, 2.0f};
    weapon.RecoilHitReact();
    EXPECT_FLOAT_EQ(hero->Timings.lastRecoil, engine::Time::time());
    const engine::Vector3 expected = weapon.transform().forward() * -2.0f;
    EXPECT_NEAR(hero->Fields.HitReactionData.Force.x, expected.x, 1e-5f);
    EXPECT_NEAR(hero->Fields.HitReactionData.Force.z, expected.z, 1e-5f);
}

}  // namespace
}  // namespace test
