/*
 * Drives a WeaponControl through the character that owns it and checks what each call leaves
 * behind: animator parameters, inventory entries, timings, colliders and child objects. Many tests
 * arm the hero through Held, which selects weapon 0 and runs two frames, so the switch and the
 * weapon's start are over before the test calls the weapon directly. Tests that need something in
 * place before that start build the weapon object or select it themselves. Inventory entries are
 * added separately, because arming a character gives it weapon objects but no entries. Timestamps
 * are compared with the clock before another frame moves it on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/assets/Blueprint.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderer.h"
#include "tests/game/characters/WeaponFixture.h"

namespace test {
namespace {

using game::WeaponControl;

// A hit component that remembers its weapon and its swings.
class RecordingHit final : public engine::Behaviour, public game::IWeaponHit {
public:
    engine::Handle<WeaponControl> weapon;
    int swings = 0;
    float swingTime = 0.0f;

    void Bind(WeaponControl& bound) override { weapon = &bound; }
    // Counts the calls and keeps the time of the latest one, so a test can tell a newly opened
    // swing from an old one that was left alone. The second argument is not recorded.
    void StartSwing(float now, int) override {
        ++swings;
        swingTime = now;
    }
};

class WeaponControlTest : public WeaponFixture {
protected:
    // A player holding its only weapon, of template `weapon`, started.
    WeaponControl& Held(const std::shared_ptr<game::Weapon>& weapon) {
        // Armed runs a frame of its own before the weapon is selected. The inventory is still
        // empty afterwards, so a test that needs charges or ammunition adds the entry once Held
        // has returned.
        hero = &Armed("Hero", 0, false, {weapon});
        hero->Fields.Weapon = 0;
        Frame();  // the switch shows it
        Frame();  // and it starts
        return *hero->Weapon;
    }
    int Animated(const char* name) const { return hero->Animator()->GetInteger(name); }

    // Null until Held or the test itself sets it; Animated dereferences it without a check.
    game::CharacterControl* hero = nullptr;
};

// The actions are drawn without putting them back, so three shots in a row give 1, 2 and 3 in some
// order and the fourth shot begins a new pass. Sorting takes out the order, which depends on the
// seed.
TEST_F(WeaponControlTest, EveryComboActionPlaysOnceInEachPassOfTheBag) {
    pistol->Config.ComboCount = 3;
    WeaponControl& weapon = Held(pistol);
    // Nine shots are fired for a seed, exactly three passes of three, so the next seed is set at
    // the end of a pass and not in the middle of a half-used bag.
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

// With ComboCount 0 there is nothing to draw from, yet the animator still needs a usable action
// number. The fallback is 1, and it must hold for repeated shots, not just the first.
TEST_F(WeaponControlTest, AnEmptyBagAlwaysPlaysTheFirstAction) {
    pistol->Config.ComboCount = 0;
    WeaponControl& weapon = Held(pistol);
    for (int shot = 0; shot < 4; ++shot) {
        weapon.Fire(false);
        EXPECT_EQ(Animated("RandomInt"), 1);
    }
}

// Fire sends the current Combo and OnFireStart moves it on. The count wraps to 1 and not to 0:
// three fire starts bring it to 3 and the fourth gives 1. The value 0 is left for a weapon that
// has had no fire start since its activation.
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
    // The 3 acts as a switch and not as an amount. If it were subtracted, the entry of two
    // grenades would be used up by one attack; with one taken, 1 remains.
    weapon.ConsumeItemPerAttack = 3;
    const game::InventoryItemRef held = Give(*hero, grenade, 2);
    weapon.OnFireStart(0);
    EXPECT_FLOAT_EQ(hero->Timings.fireEventTime, engine::Time::time());
    EXPECT_EQ(held->Count, 1);  // one per attack, whatever the authored number
    EXPECT_TRUE(hero->IsFireEvent());
    // The fire event is a short window: open in the frame of OnFireStart and closed by 0.3 seconds
    // later, without a call that ends it.
    Wait(0.3f);
    EXPECT_FALSE(hero->IsFireEvent());
}

// The clip is the template's clip size and charges are the rounds in the weapon's entry; reloads
// tells whether Fire is expected to start a reload.
struct EmptyClipCase {
    int clip;
    int charges;
    bool reloads;
};

class FireOnEmptyClip : public WeaponControlTest, public testing::WithParamInterface<EmptyClipCase> {};

// A reload needs a weapon that has a clip and an entry without charges. Clip 6 with 0 charges
// reloads, clip 0 has nothing to fill, and clip 6 with 2 charges can still shoot. No ammunition is
// given, so the check shows that a reload began, not that it could load something.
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

// The first three fields set the scene: rounds in the clip of six, rounds in the inventory, and
// whether these sit in the ammunition slot. The last two are the expected clip and the expected
// rest.
struct ClipReloadCase {
    int loaded, rounds;
    bool ammoEquipped;
    int charges, left;  // left -1: the ammunition entry is gone
};

class ReloadClip : public WeaponControlTest, public testing::WithParamInterface<ClipReloadCase> {};

// The reload moves as many rounds as both the free room and the supply allow. With 2 loaded and 30
// carried, 4 go in and 26 remain; with 2 loaded and 3 carried, all 3 go in, which gives 5 and uses
// up the entry.
TEST_P(ReloadClip, FillsTheClipFromTheAmmunition) {
    const ClipReloadCase& c = GetParam();
    WeaponControl& weapon = Held(pistol);
    const game::InventoryItemRef own = Give(*hero, pistol, 1, c.loaded);
    game::InventoryItemRef rounds = ammo->ToInventory(c.rounds);
    // The entry that AddEntry returns is the one equipped and compared below, not the one passed
    // in.
    rounds = hero->Inventory->AddEntry(rounds, c.rounds);
    if (c.ammoEquipped) hero->Inventory->Equipment().EquipItem(rounds, false);
    weapon.ReloadClip();
    EXPECT_EQ(own->Charges, c.charges);
    // A used-up entry leaves the inventory, so the test asks the inventory for the template
    // instead of reading a count from the old reference.
    if (c.left < 0) {
        EXPECT_FALSE(hero->Inventory->Contains(*ammo));
    } else {
        EXPECT_EQ(rounds->Count, c.left);
        // This also holds in the case where the test did not equip the rounds: the reload has made
        // them the weapon's ammunition entry.
        EXPECT_TRUE(game::SameEntry(weapon.AmmoEntry(), rounds));
    }
}

// The last two: cartridges picked up but never put in the ammunition slot still load.
INSTANTIATE_TEST_SUITE_P(Rounds, ReloadClip,
                         testing::Values(ClipReloadCase{2, 3, true, 5, -1},
                                         ClipReloadCase{2, 30, true, 6, 26},
                                         ClipReloadCase{0, 10, false, 6, 4},
                                         ClipReloadCase{2, 4, false, 6, -1}));

// Give puts the shells in the ammunition slot, while the cartridges are merely carried. The
// pistol's Ammo list holds the cartridges alone, so the reload has to pass over 40 shells, find
// the 10 rounds in the inventory and take 6 of them.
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

// With RequireAmmo off, the clip goes from 1 to 6 although the inventory holds no ammunition at
// all. A reload that first looked for rounds would leave it at 1.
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
    // Eight more calls are three too many. Five of them fill the clip from 1 to 6 and bring the
    // rounds from 6 down to 1; the other three must change neither number.
    for (int i = 0; i < 8; ++i)
        weapon.ReloadOne();
    EXPECT_EQ(own->Charges, 6);
    EXPECT_EQ(rounds->Count, 1);
}

// The single round is not in the slot, so ReloadOne has to look through the inventory for it, and
// taking it removes the entry. The second call finds no round and leaves the clip at 4, although
// there is room for two more.
TEST_F(WeaponControlTest, ReloadOneTakesTheLastRoundAndThenNothing) {
    WeaponControl& weapon = Held(pistol);
    const game::InventoryItemRef own = Give(*hero, pistol, 1, 3);
    hero->Inventory->AddEntry(ammo->ToInventory(1), 1);  // picked up, not in the slot
    weapon.ReloadOne();
    // The clip held 3 rounds when the call came, so this does not count as a reload from an empty
    // clip.
    EXPECT_FALSE(weapon.NoAmmoManualReload);
    EXPECT_EQ(own->Charges, 4);
    EXPECT_FALSE(hero->Inventory->Contains(*ammo));
    weapon.ReloadOne();
    EXPECT_EQ(own->Charges, 4);
}

// Consuming 5 of 2 charges stops at 0. A negative count is treated as 0 when loading: from -3 with
// 4 rounds the result is 4, while adding to the stored value would give 1.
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
    // The rounds are added without equipping them, so HasAnyAmmo has to find them in the
    // inventory, and the later EquipAmmo has something to put in the slot.
    hero->Inventory->AddEntry(ammo->ToInventory(5), 5);
    EXPECT_TRUE(weapon.HasAnyAmmo());
    EXPECT_FALSE(weapon.CanReload());  // full
    own->Charges = 5;
    EXPECT_TRUE(weapon.CanReload());
    weapon.EquipAmmo();
    EXPECT_TRUE(weapon.AmmoEntry() != nullptr);
    // Once the template needs no ammunition, EquipAmmo clears the weapon's ammunition entry, and
    // HasAnyAmmo answers no although the clip still holds 5 charges.
    pistol->RequireAmmo = false;
    weapon.EquipAmmo();
    EXPECT_TRUE(weapon.AmmoEntry() == nullptr);
    EXPECT_FALSE(weapon.HasAnyAmmo());
}

// OnPreattack is meant to be asked again and again: the first call starts the clock and sets the
// trigger, later calls answer false until the delay has passed, and after that they answer true.
TEST_F(WeaponControlTest, WindUpHoldsTheAttackForItsDelayAndTriggersOnce) {
    WeaponControl& weapon = Held(pistol);
    weapon.PreAttackDelay = 0.5f;
    engine::Animator& animator = *hero->Animator();
    const float start = engine::Time::time();
    EXPECT_FALSE(weapon.OnPreattack());
    EXPECT_TRUE(animator.GetBool("PreAttack"));
    // Clearing the trigger by hand makes the later check meaningful: if a repeated call set it
    // again, it would be found set at the end, and the wind-up animation would restart.
    animator.ResetTrigger("PreAttack");
    // The polling stops just short of the delay and the wait after it goes just past, so the
    // change of answer is pinned to between 0.49 and about 0.51 seconds.
    while (engine::Time::time() - start < 0.49f) {
        EXPECT_FALSE(weapon.OnPreattack());
        Frame();
    }
    Wait(0.02f);
    EXPECT_TRUE(weapon.OnPreattack());
    EXPECT_TRUE(weapon.IsPreAttackFinished);
    EXPECT_TRUE(weapon.OnPreattack());
    EXPECT_FALSE(animator.GetBool("PreAttack"));
    // Without a delay there is no wind-up to wait for: the answer is true at once and the start
    // time goes back to 0.
    weapon.PreAttackDelay = 0.0f;
    EXPECT_TRUE(weapon.OnPreattack());
    EXPECT_EQ(weapon.PreAttackStartTime, 0.0f);
}

// OnDeactivate has to end the reload as well as hide the object. Otherwise the weapon would still
// report a reload while it is switched off.
TEST_F(WeaponControlTest, DeactivationEndsTheReload) {
    WeaponControl& weapon = Held(pistol);
    weapon.OnReload();
    EXPECT_TRUE(weapon.IsReloading());
    weapon.OnDeactivate();
    EXPECT_FALSE(weapon.IsReloading());
    EXPECT_FALSE(weapon.gameObject().activeSelf());
}

// Death leaves two objects. The owner's weapon is hidden but keeps its owner, so it can be used
// again after a reset; the copy handed to the level has neither parent nor owner, yet still knows
// its template.
TEST_F(WeaponControlTest, DeathDropsAnOwnerlessCopyIntoTheLevel) {
    pistol->Config.DropOnDeath = true;
    WeaponControl& weapon = Held(pistol);
    weapon.Death();
    // Fatal on purpose: reading the front of an empty list below would be undefined behaviour.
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

// The fists do not drop, so the level receives nothing. Death switches off the collider assigned
// to meleeCollider, and OnReset must switch it on again as a solid collider, not as a trigger.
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

// The end time is kept twice, on the weapon and in the owner's timings, and the two have to agree.
// IsUsing turns false by the clock alone, without a call that ends the use.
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

// Both values of RecoilHitAmmount are 2, so the expected force is exact: two units against the
// weapon's forward direction.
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

// The templates and the pool size have to be set before the weapon starts, so the test arms the
// hero first, fills in the fields and then selects the weapon. Of the two frames after that, the
// first shows the weapon and the second starts it.
TEST_F(WeaponControlTest, StartMakesTheProjectilePoolAndTheMuzzleFlashThatGoWithTheWeapon) {
    // A blueprint names its components by text, so the type has to be registered under that name
    // before the projectile is made from it.
    engine::ComponentRegistry::Get().Register<RecordingHit>("RecordingHit");
    engine::JsonReader reader("test blueprint");
    hero = &Armed("Hero", 0, false, {pistol});
    WeaponControl& weapon = *hero->Weapons.front();
    weapon.Projectile = engine::Blueprint::FromJson(
        engine::Json::parse(R"({"name": "Bullet", "components": [{"type": "RecordingHit"}]})"), reader);
    weapon.MuzzleFlashTemplate =
        engine::Blueprint::FromJson(engine::Json::parse(R"({"name": "Flash"})"), reader);
    weapon.ProjectilePoolCount = 3;
    hero->Fields.Weapon = 0;
    Frame();
    Frame();
    ASSERT_EQ(weapon.Shells.size(), 3u);
    for (const engine::Handle<game::IWeaponHit>& shell : weapon.Shells) {
        auto* hit = dynamic_cast<RecordingHit*>(shell.Get());
        ASSERT_NE(hit, nullptr);
        EXPECT_TRUE(hit->weapon.Get() == &weapon);
        EXPECT_FALSE(hit->gameObject().activeSelf());
        // The shells are siblings of the weapon and not its children. Hiding or destroying the
        // weapon's object therefore does not reach them through the hierarchy, and the weapon has
        // to remove them itself.
        EXPECT_EQ(hit->transform().parent(), weapon.transform().parent());
    }
    ASSERT_TRUE(weapon.MuzzleFlash);
    EXPECT_FALSE(weapon.MuzzleFlash->activeSelf());

    // The handles are copied first because the weapon and its lists are gone after the
    // destruction. A handle turns false once its object is destroyed, which is what the last
    // checks read.
    const std::vector<engine::Handle<game::IWeaponHit>> pool = weapon.Shells;
    const engine::Handle<engine::GameObject> flash = weapon.MuzzleFlash;
    // This shell has left the common parent, so finding it destroyed as well shows that the
    // clean-up goes by the pool and not by the place of the objects.
    dynamic_cast<RecordingHit&>(*pool.front()).transform().SetParent(nullptr, true);  // in flight
    engine::Object::Destroy(&weapon.gameObject());
    Frame();
    EXPECT_FALSE(flash);
    for (const engine::Handle<game::IWeaponHit>& shell : pool)
        EXPECT_FALSE(shell);
}

// Without a parent the rock is in flight, and then neither Fire nor OnActivate may open a new
// swing or switch collision detection off. Putting it back under the hero is enough for OnActivate
// to switch detection off again.
TEST_F(WeaponControlTest, AWeaponInFlightKeepsItsCollisionsAndItsSwingWhateverIsAsked) {
    hero = &Armed("Hero", 0, false, {});
    engine::GameObject& object = world.Spawn("Rock");
    object.transform().SetParent(&hero->transform(), false);
    object.AddComponent<game::TemplateBehavior>()->Template = fists;
    object.AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
    engine::Rigidbody& body = *object.AddComponent<engine::Rigidbody>();
    // The hit component is added before the WeaponControl and both before the frame, so the weapon
    // finds it when it starts.
    auto& hit = *object.AddComponent<RecordingHit>();
    auto& rock = *object.AddComponent<WeaponControl>();
    Frame();
    rock.Fire(false);
    ASSERT_EQ(hit.swings, 1);
    // A frame passes between the throw and the second Fire, so a swing stamped again would show a
    // later time than this one.
    const float thrownAt = hit.swingTime;
    object.transform().SetParent(nullptr, true);  // released
    body.SetDetectCollisions(true);
    Frame();
    rock.Fire(false);
    rock.OnActivate();
    EXPECT_EQ(hit.swings, 1) << "the flight's damage window stays as the throw opened it";
    EXPECT_FLOAT_EQ(hit.swingTime, thrownAt);
    EXPECT_TRUE(body.detectCollisions()) << "it would fall through the floor";
    object.transform().SetParent(&hero->transform(), false);  // back in the hand
    rock.OnActivate();
    EXPECT_FALSE(body.detectCollisions());
}

// Fire itself sets no limit on its rate: two calls within one frame are two swings. Holding back
// shots is left to the character that calls it.
TEST_F(WeaponControlTest, EveryFireIsANewSwingOfTheWeaponsOwnHitComponent) {
    hero = &Armed("Hero", 0, false, {});
    engine::GameObject& object = world.Spawn("Axe");
    object.transform().SetParent(&hero->transform(), false);
    object.AddComponent<game::TemplateBehavior>()->Template = fists;
    auto& hit = *object.AddComponent<RecordingHit>();
    auto& axe = *object.AddComponent<WeaponControl>();
    Frame();
    EXPECT_TRUE(hit.weapon.Get() == &axe) << "bound at start, once the owner's colliders are awake";
    axe.Fire(false);
    axe.Fire(false);
    EXPECT_EQ(hit.swings, 2);
    EXPECT_FLOAT_EQ(hit.swingTime, engine::Time::time());
}

// The wall reaches from z 0.55 to 0.65 and the barrel point is at z 1, so the wall stands between
// the hero and the muzzle. A check distance of 0 turns the test off with the wall still in place.
// At z 3 the wall is ahead of the muzzle and does not count with a distance of 1.
TEST_F(WeaponControlTest, ASolidObjectJustBehindTheMuzzleBlocksTheBarrel) {
    // Layer names are shared by the whole process, which is why the last line resets them;
    // otherwise this name would remain for later tests.
    engine::LayerMask::SetLayerName(13, "Props");
    WeaponControl& weapon = Held(pistol);
    hero->Fields.BarrelPosition = {0.0f, 1.0f, 1.0f};
    hero->Fields.BarrelForward = {0.0f, 0.0f, 1.0f};
    engine::GameObject& wall = world.Spawn("Wall");
    wall.SetLayer(13);
    wall.transform().SetPosition({0.0f, 1.0f, 0.6f});
    wall.AddComponent<engine::BoxCollider>()->SetSize({2.0f, 2.0f, 0.1f});
    Frame();
    EXPECT_TRUE(weapon.HasBarrelCollision());
    pistol->Config.BarrelCollisionCheckDistance = 0.0f;
    EXPECT_FALSE(weapon.HasBarrelCollision());
    pistol->Config.BarrelCollisionCheckDistance = 1.0f;
    wall.transform().SetPosition({0.0f, 1.0f, 3.0f});
    Frame();
    EXPECT_FALSE(weapon.HasBarrelCollision());
    engine::LayerMask::ResetLayerNames();
}

// Hiding goes through the renderer's shadow mode and not through the object's active state, so the
// shadow stays while the model disappears. No frame runs here, so SetVisible has to work on a
// weapon that has not started yet.
TEST_F(WeaponControlTest, AHiddenWeaponKeepsOnlyItsShadow) {
    hero = &Armed("Hero", 0, false, {});
    engine::GameObject& object = world.Spawn("Rifle");
    object.SetLayer(6);
    object.transform().SetParent(&hero->transform(), false);
    object.AddComponent<game::TemplateBehavior>()->Template = carbine;
    auto& model = *object.AddComponent<engine::Renderer>();
    auto& rifle = *object.AddComponent<WeaponControl>();
    rifle.SetVisible(false);
    EXPECT_EQ(model.shadowCastingMode, engine::ShadowCastingMode::ShadowsOnly);
    rifle.SetVisible(true);
    EXPECT_EQ(model.shadowCastingMode, engine::ShadowCastingMode::On);
}

// With MagRequiresLoad the magazine follows the charges, but the animation events come first:
// OnEventMag shows it while the clip is empty, and OnEventEject hides it although 3 charges are
// left.
TEST_F(WeaponControlTest, TheMagazineIsShownOnlyWhileLoadedAndComesBackToItsPlace) {
    pistol->Config.ReloadConfig.MagRequiresLoad = true;
    hero = &Armed("Hero", 0, false, {pistol});
    WeaponControl& weapon = *hero->Weapons.front();
    engine::GameObject& mag = world.Spawn("Mag");
    mag.transform().SetParent(&weapon.transform(), false);
    // The magazine and the empty entry are both in place before the weapon starts, so the first
    // check sees a magazine hidden for want of charges.
    weapon.Mag = &mag;
    const game::InventoryItemRef own = Give(*hero, pistol, 1, 0);
    hero->Fields.Weapon = 0;
    Frame();
    Frame();
    EXPECT_FALSE(mag.activeSelf());
    weapon.OnEventMag(1);
    EXPECT_TRUE(mag.activeSelf());
    mag.transform().SetParent(nullptr, true);
    // Taken off the weapon and moved well away, so finding it at MagPosition under the weapon
    // shows that OnEventInject restored both the parent and the local position.
    mag.transform().SetPosition({5.0f, 5.0f, 5.0f});
    weapon.OnEventInject();
    EXPECT_EQ(mag.transform().parent(), &weapon.transform());
    EXPECT_EQ(mag.transform().localPosition(), weapon.MagPosition);
    own->Charges = 3;
    Frame();
    EXPECT_TRUE(mag.activeSelf());
    weapon.OnEventEject();
    EXPECT_FALSE(mag.activeSelf());
}

// The result is a vector from the shooter and not a point in the world: (0, 1.2, 10) less the
// hero's (0, 0, 2) gives (0, 1.2, 8). For a melee weapon the head offset takes the place of the
// spine offset, which changes the height to 1.7.
TEST_F(WeaponControlTest, TheBaseAimsAtTheSpineOrForABlowAtTheHead) {
    WeaponControl& weapon = Held(pistol);
    game::CharacterControl& target = MakeCharacter("Target", 1, true, {0.0f, 0.0f, 10.0f});
    target.SpineOffset = {0.0f, 1.2f, 0.0f};
    target.HeadOffset = {0.0f, 1.7f, 0.0f};
    hero->Fields.position = {0.0f, 0.0f, 2.0f};
    EXPECT_EQ(weapon.AimPrediction(target, *hero), (engine::Vector3{0.0f, 1.2f, 8.0f}));
    weapon.WeaponType = game::WeaponType::Melee;
    EXPECT_EQ(weapon.AimPrediction(target, *hero), (engine::Vector3{0.0f, 1.7f, 8.0f}));
}

// While ConsumeItemPerAttack is 0 the answer is no, even without an entry. Once it is set, the
// answer depends on the entry: none held is out, one grenade is not, and the attack that uses it
// up makes it out again.
TEST_F(WeaponControlTest, AnItemPerAttackWeaponRunsOutWithItsEntry) {
    WeaponControl& weapon = Held(grenade);
    EXPECT_FALSE(weapon.IsOutOfAmmoPerAttack());
    weapon.ConsumeItemPerAttack = 1;
    EXPECT_TRUE(weapon.IsOutOfAmmoPerAttack());
    const game::InventoryItemRef held = Give(*hero, grenade, 1);
    EXPECT_FALSE(weapon.IsOutOfAmmoPerAttack());
    weapon.OnFireStart(0);
    EXPECT_TRUE(weapon.IsOutOfAmmoPerAttack());
}

// The wind-up state outlasts the attack for as long as the loop sound plays. The update after its
// end does the whole change at once: it clears the wind-up, sets the PostAttack trigger, stops the
// effect and stamps the recoil.
TEST_F(WeaponControlTest, ThePostAttackFollowsTheEndOfTheLoopSound) {
    WeaponControl& weapon = Held(pistol);
    auto& loop = *weapon.gameObject().AddComponent<game::AttackDecayAudioEffect>();
    weapon.AttackDecayLoopFX = &loop;
    weapon.PostAttackRecoilAmmount = 1.0f;
    weapon.IsPreAttackFinished = true;
    weapon.PreAttackStartTime = 1.0f;
    loop.IsPlaying = true;
    weapon.OnUpdate();
    EXPECT_TRUE(weapon.IsPreAttackFinished);  // a loop sound that still plays holds it
    EXPECT_FALSE(hero->Animator()->GetBool("PostAttack"));
    // Both flags are cleared by hand, which is how the end of the sound looks to the weapon.
    loop.IsLoop = false;
    loop.IsPlaying = false;
    weapon.OnUpdate();
    EXPECT_FALSE(weapon.IsPreAttackFinished);
    EXPECT_EQ(weapon.PreAttackStartTime, 0.0f);
    EXPECT_TRUE(hero->Animator()->GetBool("PostAttack"));
    EXPECT_TRUE(loop.IsStopped);
    EXPECT_FLOAT_EQ(hero->Timings.lastRecoil, engine::Time::time());
}

}  // namespace
}  // namespace test
