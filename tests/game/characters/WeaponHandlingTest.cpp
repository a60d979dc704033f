/*
 * Checks how a character handles the weapons it carries: which one is current, when a switch or a
 * reload goes through, when a shot may leave, and how an opponent decides to open fire. The
 * weapons are CountingWeapon objects, so a test asks the character to fire and reads the weapon's
 * count. A weapon is selected by writing its index to Fields.Weapon and running a frame; for a
 * short time after the switch no shot leaves. ManualFireShots holds the shots still wanted, and
 * the conditions that refuse a shot differ in whether they keep or clear it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/MethodInfo.h"
#include "game/characters/CharacterTemplate.h"
#include "game/core/CharacterProfile.h"
#include "tests/game/characters/WeaponFixture.h"

namespace test {
namespace {

using game::CharacterControl;
using game::EquipmentSlot;
using game::WeaponControl;

class WeaponHandlingTest : public WeaponFixture {
protected:
    // fists 0, pistol 1, carbine 2, grenade 3; the carbine in the main slot, the pistol in the second, both
    // loaded, and ammunition.
    CharacterControl& Hero(int team = 0, bool ai = false) {
        CharacterControl& armed = Armed<CountingWeapon>("Hero", team, ai, {fists, pistol, carbine, grenade});
        // Give also equips, so these three entries fill the main, second and ammunition slots. The
        // grenade is carried as an object but has no entry; tests that need one give it
        // themselves.
        Give(armed, carbine, 1, 30);
        Give(armed, pistol, 1, 6);
        Give(armed, ammo, 40);
        return armed;
    }
    // The index must be in range. The cast to a reference throws if the weapon there is of another
    // kind, so a test stops at once instead of reading a wrong object.
    static CountingWeapon& At(CharacterControl& holder, int index) {
        return dynamic_cast<CountingWeapon&>(*holder.Weapons[static_cast<std::size_t>(index)]);
    }
    // Makes the weapon at `index` current and waits out the switch.
    CountingWeapon& Switch(CharacterControl& holder, int index) {
        holder.Fields.Weapon = index;
        Frame();
        Wait(0.3f);
        return At(holder, index);
    }
};

// A lookup gives the index -1 when nothing fits. The grenade has an object at index 3, but its
// slot is empty, so Throwable finds none. For a template that no carried weapon has, the weapon in
// the result is empty. Before a selection the weapons are hidden, the fists included.
TEST_F(WeaponHandlingTest, WeaponsAreCachedByTemplateAndTheUnarmedOneIsFound) {
    CharacterControl& hero = Hero();
    ASSERT_EQ(hero.Weapons.size(), 4u);
    EXPECT_EQ(hero.UnarmedWeapon.index, 0);
    EXPECT_EQ(hero.GetWeaponByTemplate(*carbine).index, 2);
    EXPECT_EQ(hero.MainWeapon().index, 2);
    EXPECT_EQ(hero.SecondaryWeapon().index, 1);
    EXPECT_EQ(hero.Throwable().index, -1);  // not equipped
    EXPECT_FALSE(hero.GetWeaponByTemplate(*shells).weapon);
    for (const auto& weapon : hero.Weapons)
        EXPECT_FALSE(weapon->gameObject().activeSelf());
}

TEST_F(WeaponHandlingTest, SwitchShowsTheWeaponAndSetsItUp) {
    CharacterControl& hero = Hero();
    // Emptied first, so the ammunition found in the slot at the end must have been put there by
    // the switch.
    hero.Inventory->Equipment().UnEquipSlot(EquipmentSlot::Ammo);
    hero.Fields.Weapon = 1;
    Frame();
    const float now = engine::Time::time();
    ASSERT_TRUE(hero.Weapon.Get() == &At(hero, 1));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(At(hero, i).gameObject().activeSelf(), i == 1) << i;
    engine::Animator& animator = *hero.Animator();
    EXPECT_EQ(animator.GetInteger("Weapon"), static_cast<int>(game::WeaponType::Twohand));
    EXPECT_TRUE(animator.GetBool("SwitchWeapon"));
    EXPECT_FLOAT_EQ(hero.Timings.weaponSwitchTime, now);
    EXPECT_EQ(hero.CurrentWeaponSlot(), EquipmentSlot::Secondary_Weapon);
    EXPECT_TRUE(hero.Inventory->Equipment().Item(EquipmentSlot::Ammo) != nullptr);
    EXPECT_EQ(hero.Fields.LastWeapon, 1);
}

// The stamp stands for a shot made just now. The switch is delayed and not refused: the index in
// Fields.Weapon stays, and the carbine comes up by itself once the attack is over.
TEST_F(WeaponHandlingTest, AnAttackUnderWayHoldsTheSwitch) {
    CharacterControl& hero = Hero();
    Switch(hero, 1);
    hero.Timings.lastFire = engine::Time::time();
    hero.Fields.Weapon = 2;
    Frame();
    EXPECT_TRUE(hero.Weapon.Get() == &At(hero, 1));
    Wait(0.3f);
    EXPECT_TRUE(hero.Weapon.Get() == &At(hero, 2));
}

TEST_F(WeaponHandlingTest, AnEquippedEntryOfAnotherWeaponLeavesTheSlotAtTheSwitch) {
    CharacterControl& hero = Hero();
    Give(hero, carbine, 1, 0);
    Give(hero, grenade, 2);
    // Forces the grenade's entry into the main slot. When the carbine becomes current, that entry
    // is not its own, and the slot is emptied so that the carbine does not work with the grenade's
    // entry.
    hero.Inventory->Equipment().SetItem(EquipmentSlot::Main_Weapon,
                                        hero.Inventory->Equipment().Item(EquipmentSlot::RangedThrowable));
    Switch(hero, 2);
    EXPECT_TRUE(hero.Inventory->Equipment().Item(EquipmentSlot::Main_Weapon) == nullptr);
}

// The fields after the selected slot are the expected results: the current weapon's index, the
// throwable's index in WeaponUtil, and the slot that counts as selected.
struct SlotCase {
    EquipmentSlot selected;
    int weapon, util;
    EquipmentSlot slot;
};

class SlotSelection : public WeaponHandlingTest, public testing::WithParamInterface<SlotCase> {};

// The cases start from the main slot with the carbine, index 2. The throwable goes to WeaponUtil
// as 3 and leaves the carbine in hand. A slot without a weapon, such as the chest, is taken over
// as selected while the weapon stays 2. The profile must store the same slot the character
// reports.
TEST_P(SlotSelection, PicksTheWeaponOfTheSlot) {
    CharacterControl& hero = Hero();
    Give(hero, grenade, 2);
    hero.CharacterProfile = std::make_shared<game::CharacterProfile>();
    hero.SetCurrentWeaponSlot(EquipmentSlot::Main_Weapon);
    // No index has this value, so a case that expects it shows that WeaponUtil was left alone.
    hero.Fields.WeaponUtil = -5;
    hero.SetCurrentWeaponSlot(GetParam().selected);
    EXPECT_EQ(hero.Fields.Weapon, GetParam().weapon);
    EXPECT_EQ(hero.Fields.WeaponUtil, GetParam().util);
    EXPECT_EQ(hero.CurrentWeaponSlot(), GetParam().slot);
    EXPECT_EQ(hero.CharacterProfile->WeaponSlot, static_cast<int>(GetParam().slot));
}

// Slot 0 shows the fists and slot 18 picks the throwable, both keeping the selected slot.
INSTANTIATE_TEST_SUITE_P(
    Slots, SlotSelection,
    testing::Values(SlotCase{EquipmentSlot::None, 0, -5, EquipmentSlot::Main_Weapon},
                    SlotCase{EquipmentSlot::RangedThrowable, 2, 3, EquipmentSlot::Main_Weapon},
                    SlotCase{EquipmentSlot::Secondary_Weapon, 1, -5, EquipmentSlot::Secondary_Weapon},
                    SlotCase{EquipmentSlot::Main_Weapon, 2, -5, EquipmentSlot::Main_Weapon},
                    SlotCase{EquipmentSlot::Chest, 2, -5, EquipmentSlot::Chest}));

// The carbine's object is still carried at index 2, but without an entry in the slot it must not
// be picked; index 0 is the fallback.
TEST_F(WeaponHandlingTest, AnEmptyHandSlotSelectsTheFists) {
    CharacterControl& hero = Hero();
    hero.Inventory->Equipment().UnEquipSlot(EquipmentSlot::Main_Weapon);
    hero.SetCurrentWeaponSlot(EquipmentSlot::Main_Weapon);
    EXPECT_EQ(hero.Fields.Weapon, 0);
}

// Only the pistol is held: the carbine and the grenade are carried but never equipped.
TEST_F(WeaponHandlingTest, StepsGoThroughTheHeldWeaponsOnlyAndKeepTheirSlots) {
    // Built here because Hero would equip the carbine as well, and it would then be one of the
    // steps.
    CharacterControl& hero = Armed<CountingWeapon>("Hero", 0, false, {fists, pistol, carbine, grenade});
    Give(hero, pistol, 1, 6);
    Give(hero, ammo, 40);
    Switch(hero, 0);
    std::vector<int> visited;
    for (int press = 0; press < 4; ++press) {
        hero.StepOwnWeapon(1);
        visited.push_back(hero.Fields.Weapon);
        Frame();
        Wait(0.3f);
        // Checked after each press, because stepping to the fists must leave the pistol in its
        // slot; without its entry there the next step could not find it.
        EXPECT_TRUE(hero.Inventory->Equipment().Item(EquipmentSlot::Secondary_Weapon) != nullptr) << press;
    }
    // The fists and the pistol are the held ones, so from 0 the steps go to 1 and back to 0,
    // passing over 2 and 3.
    EXPECT_EQ(visited, (std::vector<int>{1, 0, 1, 0}));

    // A weapon made current some other way is left for the first held one.
    Switch(hero, 2);
    hero.StepOwnWeapon(1);
    EXPECT_EQ(hero.Fields.Weapon, 0);
    hero.StepOwnWeapon(-1);
    EXPECT_EQ(hero.Fields.Weapon, 0);  // stepping back from the first stays there
}

TEST_F(WeaponHandlingTest, AmmunitionPickedUpFillsTheEmptyAmmunitionSlotWithinASecond) {
    CharacterControl& hero = Hero();
    Switch(hero, 1);
    game::CharacterEquipment& equipment = hero.Inventory->Equipment();
    hero.Inventory->RemoveAll(equipment.Item(EquipmentSlot::Ammo));
    ASSERT_TRUE(equipment.Item(EquipmentSlot::Ammo) == nullptr);
    const game::InventoryItemRef picked = hero.Inventory->AddEntry(ammo->ToInventory(12), 12);
    // Nothing prompts the refill here, neither a switch nor a reload, so it has to come from the
    // character's own frames.
    Wait(1.1f);
    EXPECT_TRUE(game::SameEntry(equipment.Item(EquipmentSlot::Ammo), picked));
}

TEST_F(WeaponHandlingTest, AKnockDownTurnsTheScopeOff) {
    CharacterControl& hero = Hero();
    CountingWeapon& weapon = Switch(hero, 1);
    weapon.IsScopeActive = true;
    // This is the time at which the knock-down ends, so a value one second ahead means that the
    // hero is down now.
    hero.Timings.koTime = engine::Time::time() + 1.0f;
    Frame();
    EXPECT_FALSE(weapon.IsScopeActive);
    EXPECT_FALSE(hero.CanFire());
}

// The refused call leaves all three presses pending, and the later shots come without another call
// from the test.
TEST_F(WeaponHandlingTest, NoShotLeavesRightAfterASwitchAndThePressIsKept) {
    CharacterControl& hero = Hero();
    hero.Fields.Weapon = 1;
    Frame();
    CountingWeapon& pistolHeld = At(hero, 1);
    hero.Fields.ManualFireShots = 3;
    hero.Fire(false);
    EXPECT_EQ(pistolHeld.fired, 0);
    EXPECT_EQ(hero.Fields.ManualFireShots, 3);
    Wait(0.3f);  // the player's frames fire what is pending once the switch is over
    EXPECT_EQ(pistolHeld.fired, 3);
    EXPECT_EQ(hero.Fields.ManualFireShots, 0);
    // Counts the shots that left: three, not four, since the refused call adds nothing.
    EXPECT_EQ(hero.Timings.fireCounter, 3);
}

// The reload state is the same for both calls, and ReloadByOne alone changes the answer. Such a
// weapon may fire between two shells, while a whole clip has to be finished first.
TEST_F(WeaponHandlingTest, AReloadHoldsTheShotUnlessTheWeaponLoadsShellByShell) {
    CharacterControl& hero = Hero();
    CountingWeapon& weapon = Switch(hero, 1);
    weapon.SetReloading(true);
    hero.Fire(false);
    EXPECT_EQ(weapon.fired, 0);
    weapon.ReloadByOne = true;
    hero.Fire(false);
    EXPECT_EQ(weapon.fired, 1);
}

struct ShotDelayCase {
    bool automatic;
    int pendingAfter;
};

class ShotDelayGate : public WeaponHandlingTest, public testing::WithParamInterface<ShotDelayCase> {};

// The first shot starts a delay of one second. At 0.5 seconds a shot is refused for both kinds,
// but the automatic weapon loses its two pending shots and the other keeps them. By 1.1 seconds
// the delay is over and the second shot has left, whether through the pending count or the last
// call.
TEST_P(ShotDelayGate, APressWithinTheDelayKeepsOrDropsThePendingShots) {
    CharacterControl& hero = Hero();
    CountingWeapon& weapon = Switch(hero, 1);
    weapon.automatic = GetParam().automatic;
    weapon.ShotDelay = 1.0f;
    hero.Fire(false);
    ASSERT_EQ(weapon.fired, 1);
    hero.Fields.ManualFireShots = 2;
    Wait(0.5f);
    hero.Fire(false);
    EXPECT_EQ(weapon.fired, 1);
    EXPECT_EQ(hero.Fields.ManualFireShots, GetParam().pendingAfter);
    Wait(0.6f);
    hero.Fire(false);
    EXPECT_EQ(weapon.fired, 2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShotDelayGate,
                         testing::Values(ShotDelayCase{true, 0}, ShotDelayCase{false, 2}));

TEST_F(WeaponHandlingTest, AnEmptyWeaponClicksAtMostEveryThirdOfASecondAndDropsThePress) {
    CharacterControl& hero = Hero();
    // The clip and the supply both have to be empty: with rounds left, an empty clip would lead to
    // a reload and not to a click.
    hero.Inventory->Equipment().Item(EquipmentSlot::Secondary_Weapon)->Charges = 0;
    hero.Inventory->RemoveAll(hero.Inventory->Equipment().Item(EquipmentSlot::Ammo));
    CountingWeapon& weapon = Switch(hero, 1);
    ASSERT_TRUE(hero.IsOutOfAmmo());
    hero.Fields.ManualFireShots = 2;
    hero.Fire(false);
    const float click = engine::Time::time();
    EXPECT_FLOAT_EQ(hero.Timings.emptyClipFX, click);
    EXPECT_EQ(hero.Fields.ManualFireShots, 0);
    EXPECT_EQ(weapon.fired, 0);
    // Counted from the first click, the second attempt comes at 0.2 seconds and stays silent. The
    // third comes at about 0.35, past a third of a second, and clicks again.
    Wait(0.2f);
    hero.Fire(false);
    EXPECT_FLOAT_EQ(hero.Timings.emptyClipFX, click);
    Wait(0.15f);
    hero.Fire(false);
    EXPECT_GT(hero.Timings.emptyClipFX, click);
}

TEST_F(WeaponHandlingTest, ABarrelThatPointsAwayHoldsTheShot) {
    CharacterControl& hero = Hero();
    CountingWeapon& weapon = At(hero, 1);
    engine::GameObject& barrel = world.Spawn("Barrel");
    barrel.transform().SetParent(&weapon.transform(), false);
    weapon.Barrel = &barrel.transform();
    // A quarter turn about the vertical axis points the barrel sideways, so a shot would leave
    // across the hero's facing. Turned straight again, the same call fires.
    barrel.transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    Switch(hero, 1);
    hero.Fire(false);
    EXPECT_EQ(weapon.fired, 0);
    barrel.transform().SetLocalRotation(engine::Quaternion::Identity());
    Frame();
    hero.Fire(false);
    EXPECT_EQ(weapon.fired, 1);
}

// With a time of 2 seconds the reload still runs at 1.9 and has filled the clip by 2.1. With 0 it
// is still running at 2.1 with an empty clip, and EventReloadFinish, the call the animation makes,
// both fills the clip and ends it.
TEST_F(WeaponHandlingTest, AReloadWithATimeEndsAfterItAndOneWithoutWaitsForTheAnimation) {
    for (const float reloadTime : {2.0f, 0.0f}) {
        CharacterControl& hero = Hero();
        CountingWeapon& weapon = Switch(hero, 1);
        weapon.ReloadTime = reloadTime;
        const game::InventoryItemRef own = hero.Inventory->Equipment().Item(EquipmentSlot::Secondary_Weapon);
        own->Charges = 0;
        weapon.Fire(false);  // an empty clip starts the reload
        // The weapon's reload reaches the character's own flag in its next frame, so the flag is
        // not checked before that.
        Frame();
        ASSERT_TRUE(hero.Flags.IsReloading) << reloadTime;
        Wait(1.9f);
        EXPECT_TRUE(hero.IsReloading()) << reloadTime;
        Wait(0.2f);
        if (reloadTime > 0.0f) {
            EXPECT_FALSE(hero.IsReloading());
        } else {
            EXPECT_TRUE(hero.IsReloading());
            EXPECT_EQ(own->Charges, 0);
            hero.EventReloadFinish();
        }
        EXPECT_EQ(own->Charges, 6) << reloadTime;
        EXPECT_FALSE(hero.Flags.IsReloading);
        // The second pass makes a new hero of the same name; the frame lets the first one go
        // before that.
        engine::Object::Destroy(&hero.gameObject());
        Frame();
    }
}

// A pending shot is enough to end the reload in the next frame, with no call from the test, and
// the 2 rounds already in the clip are there to fire. The hero can shoot at once although
// reloadFireTime lies 1.5 seconds ahead.
TEST_F(WeaponHandlingTest, APressDuringAShellByShellReloadStopsIt) {
    CharacterControl& hero = Hero();
    CountingWeapon& weapon = Switch(hero, 1);
    weapon.ReloadByOne = true;
    hero.Inventory->Equipment().Item(EquipmentSlot::Secondary_Weapon)->Charges = 2;
    weapon.SetReloading(true);
    Frame();
    ASSERT_TRUE(hero.Flags.IsReloading);
    hero.Fields.ManualFireShots = 1;
    Frame();
    EXPECT_FALSE(weapon.IsReloading());
    EXPECT_FALSE(hero.Flags.IsReloading);
    EXPECT_NEAR(hero.Timings.reloadFireTime, engine::Time::time() + 1.5f, 1e-4f);
    hero.Fire(false);
    EXPECT_EQ(weapon.fired, 1);
}

// The delay is counted in steps: with 5, nothing has left after 4 and one shot after 6. If the
// weapon changes in between, the shot is lost and does not pass to the new weapon: after 8 steps
// the carbine is current and has not fired.
TEST_F(WeaponHandlingTest, ADelayedShotFiresOnlyTheWeaponItWasAskedFor) {
    CharacterControl& hero = Hero();
    CountingWeapon& pistolHeld = Switch(hero, 1);
    hero.FireWithDelay(5);
    world.Steps(4);
    EXPECT_EQ(pistolHeld.fired, 0);
    world.Steps(2);
    EXPECT_EQ(pistolHeld.fired, 1);
    Wait(0.3f);  // the shot's attack ends, so a switch may follow

    hero.FireWithDelay(5);
    hero.Fields.Weapon = 2;
    world.Steps(8);
    ASSERT_TRUE(hero.Weapon.Get() == &At(hero, 2));
    EXPECT_EQ(pistolHeld.fired, 1);
    EXPECT_EQ(At(hero, 2).fired, 0);
}

// Animation clips name their handlers in text, so a renamed or unregistered method would still
// compile and its event would go nowhere. This test is what notices it.
TEST_F(WeaponHandlingTest, AnimationEventsAreCalledByName) {
    CharacterControl& hero = Hero();
    CountingWeapon& weapon = Switch(hero, 1);
    const engine::ComponentType* type = engine::ComponentRegistry::Get().Find("CharacterControl");
    ASSERT_NE(type, nullptr);
    for (const char* name : {"EventThrow", "EventMeleeFire", "EventCock", "EventEject", "EventInject",
                             "EventMag", "EventReloadFinish", "EventReloadManualFinish", "EventFixTarget"})
        EXPECT_NE(type->FindMethod(name), nullptr) << name;
    const engine::MethodInfo* fire = type->FindMethod("EventFire");
    ASSERT_NE(fire, nullptr);
    const game::IFireEventSource& source = hero;
    EXPECT_FALSE(source.IsFireEvent());
    // Calling EventFire by name must have the full effect of a fire start: Combo goes from 0 to 1
    // and the fire event opens.
    EXPECT_TRUE(fire->Invoke(hero, 0));
    EXPECT_EQ(weapon.Combo, 1);
    EXPECT_TRUE(source.IsFireEvent());
    EXPECT_TRUE(hero.IsAttacking());
}

class OpponentFire : public WeaponHandlingTest {
protected:
    // An opponent holding the carbine (or the fists) and facing +z, its target the player at `at`.
    CharacterControl& Opponent(engine::Vector3 at, bool fists = false) {
        player = &Armed("Player2", 0, false, {});
        player->transform().SetPosition(at);
        CharacterControl& bandit = Hero(1, true);
        held = &Switch(bandit, fists ? 0 : 2);
        // The shots this weapon wants when it opens fire, before the template's scale is applied.
        held->ManualFireShots = 2;
        bandit.AIWeapon = held;
        bandit.Target = player;
        // Lies in the past, so the opponent is not waiting and AutoFire decides by the target and
        // the shot count alone.
        bandit.Timings.aiNextFireTime = 0.0f;
        return bandit;
    }

    CharacterControl* player = nullptr;
    CountingWeapon* held = nullptr;
};

struct OpenFireCase {
    engine::Vector3 target;
    bool fists;
    bool opens;
};

class OpenFire : public OpponentFire, public testing::WithParamInterface<OpenFireCase> {};

// For the carbine 2 shots times a scale of 2 give 4; the fists have no scale set here and keep 2.
// The next decision comes 0.5 times the difficulty's rate of 2 later, which is 1 second. Equal
// limits in FireDelay make the draw certain. A target that is refused leaves both values at 0.
TEST_P(OpenFire, AtTargetsInFrontAndInRangeOnly) {
    carbine->Config.AIManualShotsScale = 2;
    for (const auto& weapon : {carbine, fists})
        weapon->Config.FireDelay = {0.5f, 0.5f};
    level.difficulty.UnitFireDelayRate = 2.0f;
    CharacterControl& bandit = Opponent(GetParam().target, GetParam().fists);
    bandit.AutoFire();
    EXPECT_EQ(bandit.Fields.ManualFireShots, GetParam().opens ? (GetParam().fists ? 2 : 4) : 0);
    EXPECT_NEAR(bandit.Timings.aiNextFireTime, GetParam().opens ? engine::Time::time() + 1.0f : 0.0f, 1e-4f);
}

// Behind, beyond the reach, nearer than 0.9 of the closest useful distance (not for fists), in front.
INSTANTIATE_TEST_SUITE_P(Targets, OpenFire,
                         testing::Values(OpenFireCase{{0.0f, 0.0f, -10.0f}, false, false},
                                         OpenFireCase{{0.0f, 0.0f, 31.0f}, false, false},
                                         OpenFireCase{{0.0f, 0.0f, 0.85f}, false, false},
                                         OpenFireCase{{0.0f, 0.0f, 0.85f}, true, true},
                                         OpenFireCase{{0.0f, 0.0f, 10.0f}, false, true}));

// The first field is the number of shots already made in this attack, and the second tells whether
// a pause is due.
struct CadenceCase {
    int fired;
    bool pauses;
};

class AttackPause : public OpponentFire, public testing::WithParamInterface<CadenceCase> {};

// The pause is the cooldown of 1 times the difficulty's rate of 2 times the template's 1.5, so 3
// seconds. It also starts the count again at 0 and opens no fire. Without a pause the same call
// goes on to ask for 2 shots and leaves the count alone.
TEST_P(AttackPause, FollowsALongEnoughAttack) {
    carbine->Config.FireCountPerAttack = {3, 5};
    carbine->Config.FireAttackCooldown = {1.0f, 1.0f};
    level.difficulty.UnitFirePauseRate = 2.0f;
    CharacterControl& bandit = Opponent({0.0f, 0.0f, 10.0f});
    auto kind = std::make_shared<game::CharacterTemplate>();
    kind->MaxAttackPauseDurationScale = 1.5f;
    bandit.CharacterTemplate = kind;
    bandit.Timings.fireCounter = GetParam().fired;
    const float now = engine::Time::time();
    bandit.AutoFire();
    if (GetParam().pauses) {
        EXPECT_EQ(bandit.Timings.fireCounter, 0);
        EXPECT_NEAR(bandit.Timings.aiNextFireTime, now + 3.0f, 1e-4f);
        EXPECT_EQ(bandit.Fields.ManualFireShots, 0);
    } else {
        EXPECT_EQ(bandit.Timings.fireCounter, GetParam().fired);
        EXPECT_EQ(bandit.Fields.ManualFireShots, 2);
    }
}

// More than 4 shots always pause; 3 never do (the draw is 3 or 4).
INSTANTIATE_TEST_SUITE_P(Counts, AttackPause, testing::Values(CadenceCase{5, true}, CadenceCase{3, false}));

// Opening fire and firing are two steps: the first call just sets the number of pending shots, and
// the second fires one of them.
TEST_F(OpponentFire, PendingShotsAreFiredByAutoFire) {
    CharacterControl& bandit = Opponent({0.0f, 0.0f, 10.0f});
    bandit.AutoFire();
    ASSERT_EQ(bandit.Fields.ManualFireShots, 2);
    bandit.AutoFire();
    EXPECT_EQ(held->fired, 1);
}

enum class Unbashable { LayingDown, Dead, Template };

class WeaponBash : public OpponentFire, public testing::WithParamInterface<Unbashable> {};

// The target stands one unit in front, where a bash would otherwise land, so the case itself is
// what prevents it. A bash that does not happen must not cost the opponent its pending shots.
TEST_P(WeaponBash, SparesATargetThatCannotBeKnockedDown) {
    carbine->Config.CanGoMelee = true;
    CharacterControl& bandit = Opponent({0.0f, 0.0f, 1.0f});
    const float now = engine::Time::time();
    switch (GetParam()) {
        case Unbashable::LayingDown:
            player->Timings.koTime = now + 5.0f;
            break;
        case Unbashable::Dead:
            player->Flags.IsDead = true;
            break;
        case Unbashable::Template: {
            auto kind = std::make_shared<game::CharacterTemplate>();
            kind->CanBeBashedByWeapon = false;
            player->CharacterTemplate = kind;
            break;
        }
    }
    // Read after the case is set up, because laying the target down changes this time itself.
    const float koTime = player->Timings.koTime;
    bandit.Fields.ManualFireShots = 3;
    bandit.EventMeleeFire(0);
    EXPECT_EQ(player->Timings.koTime, koTime);
    EXPECT_EQ(bandit.Fields.ManualFireShots, 3);
}

INSTANTIATE_TEST_SUITE_P(Targets, WeaponBash,
                         testing::Values(Unbashable::LayingDown, Unbashable::Dead, Unbashable::Template));

// The same position as for the spared targets, but with nothing to prevent the bash. It keeps the
// target down for one second, records who struck, and drops the three pending shots.
TEST_F(OpponentFire, ABashKnocksTheTargetDown) {
    carbine->Config.CanGoMelee = true;
    CharacterControl& bandit = Opponent({0.0f, 0.0f, 1.0f});
    bandit.Fields.ManualFireShots = 3;
    bandit.EventMeleeFire(0);
    EXPECT_NEAR(player->Timings.koTime, engine::Time::time() + 1.0f, 1e-4f);
    EXPECT_EQ(player->Fields.meleeVictimSource, bandit.InstanceID);
    EXPECT_EQ(bandit.Fields.ManualFireShots, 0);
}

}  // namespace
}  // namespace test
