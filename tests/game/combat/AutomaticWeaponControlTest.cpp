/*
 * Exercises an automatic weapon in a simulated world, from the press of the trigger to the shells,
 * the aim, the crosshair and the weapon's place in the hand. A base fixture equips an attacker
 * with one rifle and one inventory entry, and the derived fixtures add an animator, a camera or a
 * hand rig. OnFireStart launches volleys from the pooled shells and takes charges from the entry,
 * or only opens a burst that the physics steps carry out. Fire is the earlier stage: it decides
 * whether a press may start the fire animation. Several tests run a frame before activating the
 * rifle, because the attacker's first frame puts its weapons away.
 */
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerReader.h"
#include "engine/assets/Blueprint.h"
#include "engine/assets/Json.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "game/characters/CharacterIK.h"
#include "game/characters/CharacterInventoryManager.h"
#include "game/combat/AutomaticWeaponControl.h"
#include "game/combat/SimpleProjectile.h"
#include "game/core/InventoryItem.h"
#include "game/core/MathExtensions.h"
#include "platform/ik/AimIK.h"
#include "tests/game/combat/HitFixture.h"
#include "tests/game/core/ItemDatabase.h"
#include "tests/support/VectorNear.h"

namespace {

using game::AutomaticWeaponControl;
using game::WeaponDamageComponent;

constexpr int kWeaponLayer = static_cast<int>(game::Layers::Weapon);

// Base of the fixtures below. It leaves the pool empty, so a test that launches shells has to call
// Pool first.
class Firearm : public test::HitFixture {
protected:
    Firearm() : items(world) {
        // The shells are put on this layer too. Pellets of one volley start close together, and
        // without this they could collide with each other or with the weapon instead of reaching
        // the target.
        engine::Physics::IgnoreLayerCollision(kWeaponLayer, kWeaponLayer);
        items.Add(weaponTemplate, kRifleId, game::EquipmentSlot::Main_Weapon, game::ItemClass::Weapon);
        rifle = &MakeWeapon<AutomaticWeaponControl>(*attacker, "Rifle");
        rifle->ScatterRadius = 0.0f;
        rifle->BarrleScatterRadius = 0.2f;
        rifle->WeaponSpeed = 10.0f;
        rifle->aimDirection = {0.0f, 0.0f, 1.0f};
        attacker->Fields.BarrelPosition = {0.0f, 1.0f, 0.0f};
        // The fixture holds on to the equipped entry, so a test loads the weapon through
        // entry->Charges and reads there what a volley has used.
        entry = std::make_shared<game::InventoryItem>(kRifleId, 1);
        attacker->Inventory->Equipment().SetItem(game::EquipmentSlot::Main_Weapon, entry);
    }

    // `count` inactive shells in the rifle's pool.
    void Pool(int count) {
        // The shells go into two lists: the rifle's own, which firing reorders, and `pool`, which
        // keeps the order of creation. Tests rely on the second to tell which shell was taken.
        for (int i = 0; i < count; ++i) {
            WeaponDamageComponent& shell = MakeProjectile(*rifle);
            shell.gameObject().SetLayer(kWeaponLayer);
            shell.gameObject().SetActive(false);
            rifle->Shells.emplace_back(&shell);
            pool.push_back(&shell);
        }
        Frame();
    }

    // Counts a shell as flying while its object is active, which works because Pool switches the
    // shells off and firing switches them on.
    int Flying() const {
        int count = 0;
        for (const WeaponDamageComponent* shell : pool)
            count += shell->gameObject().activeSelf() ? 1 : 0;
        return count;
    }

    // The set merges equal ids, so its size is the number of distinct casts among the active
    // shells: eight pellets of one volley give 1.
    std::set<int> CastIdsInFlight() const {
        std::set<int> ids;
        for (const WeaponDamageComponent* shell : pool)
            if (shell->gameObject().activeSelf()) ids.insert(shell->CastId);
        return ids;
    }

    // The template and the equipped entry must use the same id, since the id is what links an
    // entry to its template.
    static constexpr const char* kRifleId = "a0000000-0000-0000-0000-00000000000a";
    test::ItemDatabase items;
    AutomaticWeaponControl* rifle = nullptr;
    game::InventoryItemRef entry;
    // Pointers without ownership, in order of creation.
    std::vector<WeaponDamageComponent*> pool;
};

TEST_F(Firearm, EightPelletsOfOneVolleyShareOneCastIdAndDamageTheTargetOnce) {
    game::CharacterControl& target = MakeCharacter("Target", 1, true, {0.0f, 1.0f, 3.0f});
    // The box is 3 wide and 3 high, far more than the barrel scatter of 0.2, so all eight pellets
    // hit. The count of refused hits below depends on that.
    AddHitBox(target, game::HitPart::Torso, {}, {3.0f, 3.0f, 0.5f});
    Pool(8);
    rifle->BulletsPerShot = 8;
    // With nothing charged per bullet and 1 per volley, eight pellets cost a single charge: 5 - 8
    // * 0 - 1 = 4.
    rifle->ConsumeChargesPerBullet = 0;
    rifle->ConsumeChargesPerFire = 1;
    entry->Charges = 5;
    rifle->OnFireStart(0);
    EXPECT_EQ(Flying(), 8);
    EXPECT_EQ(entry->Charges, 4);
    // The id is read while the shells are still active, because shells that have landed no longer
    // count as in flight.
    const std::set<int> ids = CastIdsInFlight();
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_NE(*ids.begin(), 0);
    for (int i = 0; i < 40; ++i)
        Frame();
    ASSERT_EQ(damage->Applied.size(), 1u);
    EXPECT_EQ(damage->Applied[0].CastId, *ids.begin());
    // One pellet of the eight does damage. The other seven carry the same cast id against the same
    // target and are turned away.
    EXPECT_EQ(damage->Refused, 7);
}

// One press of the trigger and its outcome. The rows follow one pattern: the shells fired are
// limited by the bullets per shot, the pool and the charges, then fired * perBullet + perFire is
// taken off and the result stops at 0. With 2 charges and a cost of 5 per volley, one shell still
// leaves and 0 remain. Ending at 0 starts a reload, even when nothing could be fired.
struct VolleyCase {
    int bulletsPerShot;
    int poolSize;
    int charges;
    int perBullet;
    int perFire;
    int fired;
    int chargesLeft;
    bool reloading;
};

class Volley : public Firearm, public testing::WithParamInterface<VolleyCase> {};

TEST_P(Volley, FiresWhatThePoolAndTheChargesAllow) {
    const VolleyCase& c = GetParam();
    Pool(c.poolSize);
    rifle->BulletsPerShot = c.bulletsPerShot;
    rifle->ConsumeChargesPerBullet = c.perBullet;
    rifle->ConsumeChargesPerFire = c.perFire;
    entry->Charges = c.charges;
    // The volley leaves and is paid for inside this call, so the results are checked without
    // running a frame.
    rifle->OnFireStart(0);
    EXPECT_EQ(Flying(), c.fired);
    EXPECT_EQ(entry->Charges, c.chargesLeft);
    EXPECT_EQ(rifle->IsReloading(), c.reloading);
}

INSTANTIATE_TEST_SUITE_P(Pool, Volley,
                         testing::Values(VolleyCase{8, 5, 10, 1, 0, 5, 5, false},  // the pool caps the volley
                                         VolleyCase{3, 8, 2, 1, 0, 2, 0, true},    // the charges run out
                                         VolleyCase{1, 2, 2, 0, 5, 1, 0, true},    // never below zero
                                         VolleyCase{2, 2, 0, 1, 0, 0, 0, true}));  // empty: nothing leaves

TEST_F(Firearm, VolleysCycleThroughThePoolEachWithItsOwnCastId) {
    Pool(4);
    rifle->BulletsPerShot = 2;
    // Two volleys have to come out of this single charge, hence no cost per bullet.
    rifle->ConsumeChargesPerBullet = 0;
    entry->Charges = 1;
    rifle->OnFireStart(0);
    const int first = pool[0]->CastId;
    EXPECT_EQ(pool[1]->CastId, first);
    // Firing takes shells from the front and puts them back at the end. After shells 0 and 1 have
    // left, shell 2 is next, so a shell is reused only after the rest of the pool has had its
    // turn.
    EXPECT_EQ(rifle->Shells.front().Get(), pool[2]) << "the fired shells go to the end";
    rifle->OnFireStart(0);
    EXPECT_EQ(Flying(), 4);
    EXPECT_EQ(pool[2]->CastId, pool[3]->CastId);
    EXPECT_NE(pool[2]->CastId, first);
}

// The single obstacle that a case puts in the way of a press. None and AimRaised are the two that
// let the shot through.
enum class Gate { None, Reloading, ManualReload, WindUp, NoTarget, NoAimSolver, AimLow, AimRaised };

struct GateCase {
    Gate gate;
    bool fired;         // the "Fire" trigger is set and one shot is used up
    int shotsLeft;      // of the owner's three
    bool manualReload;  // the "ReloadManual" bool
    bool stampsLastFire;
};

// Adds an animator whose parameters show what Fire decided, and starting values that make each
// side effect visible.
class FireGates : public Firearm, public testing::WithParamInterface<GateCase> {
protected:
    FireGates() {
        // The only state has no transitions that could use up a trigger, so a trigger set by Fire
        // can still be read with GetBool afterwards.
        const engine::Json json = engine::Json::parse(R"({"parameters": [
            {"name": "Fire", "type": "trigger"}, {"name": "PreAttack", "type": "trigger"},
            {"name": "ReloadManual", "type": "bool"}, {"name": "RandomInt", "type": "int"},
            {"name": "Combo", "type": "int"}, {"name": "Random", "type": "float"}],
            "layers": [{"name": "Base", "states": [{"name": "Idle", "loop": true}]}]})");
        animator = attacker->gameObject().AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(engine::ReadAnimatorController(json, "gates"));
        entry->Charges = 5;
        attacker->Fields.ManualFireShots = 3;
        // A time before the start of the clock, so it can equal the current time only if Fire has
        // written it.
        attacker->Timings.lastFire = -1.0f;
    }

    // The attacker's IK driver with an aim solver at `weight`, and the rifle aimed by it.
    platform::AimIK& AimSolver(float weight) {
        platform::AimIK& aim = *attacker->gameObject().AddComponent<platform::AimIK>();
        aim.positionWeight = weight;
        attacker->CharacterIK = attacker->gameObject().AddComponent<game::CharacterIK>();
        attacker->StaticFlags.HasCharacteIK = true;
        // This is the rifle's own flag, not the component of the same name. It makes Fire depend
        // on the solver's weight, and when set without any solver it blocks the shot.
        rifle->AimIK = true;
        return aim;
    }

    engine::Animator* animator = nullptr;
};

TEST_P(FireGates, OnlyAnUnblockedShotTriggersTheFireAnimationAndUsesAShot) {
    const GateCase& c = GetParam();
    switch (c.gate) {
        case Gate::None:
            break;
        case Gate::Reloading:
            rifle->SetReloading(true);
            break;
        // This press raises the "ReloadManual" bool in place of the fire trigger and keeps the
        // owner's three shots.
        case Gate::ManualReload:
            rifle->NoAmmoManualReload = true;
            rifle->ReloadByOne = true;
            break;
        case Gate::WindUp:
            rifle->PreAttackDelay = 0.5f;
            break;
        // Nothing to prepare: this gate is the argument passed to Fire below.
        case Gate::NoTarget:
            break;
        case Gate::NoAimSolver:
            rifle->AimIK = true;
            break;
        // The limit is strict: a weight of exactly 0.9 still blocks, while 0.91 in the next case
        // passes.
        case Gate::AimLow:
            AimSolver(0.9f);
            break;
        case Gate::AimRaised:
            AimSolver(0.91f);
            break;
    }
    rifle->Fire(c.gate == Gate::NoTarget);
    EXPECT_EQ(animator->GetBool("Fire"), c.fired);
    EXPECT_EQ(attacker->Fields.ManualFireShots, c.shotsLeft);
    EXPECT_EQ(animator->GetBool("ReloadManual"), c.manualReload);
    // Comparing floats for equality works here because no frame runs between Fire and this check,
    // so the clock has not moved.
    EXPECT_EQ(attacker->Timings.lastFire == engine::Time::time(), c.stampsLastFire);
    EXPECT_EQ(entry->Charges, 5) << "charges leave with the volley, not with the press";
}

// Blocked presses differ in what they leave behind. During a reload the owner's shots drop from 3
// to 0 and the time is not stamped. Without a target neither changes. The remaining blocked
// presses keep the shots but still stamp the time of the press.
INSTANTIATE_TEST_SUITE_P(Gates, FireGates,
                         testing::Values(GateCase{Gate::None, true, 2, false, true},
                                         GateCase{Gate::Reloading, false, 0, false, false},
                                         GateCase{Gate::ManualReload, false, 3, true, true},
                                         GateCase{Gate::WindUp, false, 3, false, true},
                                         GateCase{Gate::NoTarget, false, 3, false, false},
                                         GateCase{Gate::NoAimSolver, false, 3, false, true},
                                         GateCase{Gate::AimLow, false, 3, false, true},
                                         GateCase{Gate::AimRaised, true, 2, false, true}));

// Each weapon IK update raises the aim weight by 10 per second of frame time; the presses made meanwhile
// shoot nothing, and the first press after the weight passed 0.9 shoots.
TEST_F(FireGates, AnArmAimedWeaponShootsOnlyOnceTheAimSolverHasRaisedIt) {
    platform::AimIK& aim = AimSolver(0.0f);
    Frame();
    // Assigned only after the first frame, in which the attacker puts its weapons away.
    attacker->Weapon = rifle;
    rifle->Aiming = true;
    int held = 0;
    bool fired = false;
    // No frame runs inside the loop, so each UpdateWeaponIK call raises the weight by the same
    // step, taken from the frame above. The limit of 30 ends the test if the weight never gets
    // there.
    for (int frame = 0; frame < 30 && !fired; ++frame) {
        attacker->UpdateWeaponIK();
        // Read before Fire, so that it is the weight this press was judged by.
        const float weight = aim.positionWeight;
        rifle->Fire(false);
        fired = animator->GetBool("Fire");
        if (fired)
            EXPECT_GT(weight, 0.9f);
        else
            EXPECT_LE(weight, 0.9f);
        held += fired ? 0 : 1;
    }
    EXPECT_TRUE(fired);
    EXPECT_GE(held, 4) << "the weight rises over several frames";
    // The presses that were held back cost nothing: 3 shots less the one that went off.
    EXPECT_EQ(attacker->Fields.ManualFireShots, 2);
}

TEST_F(FireGates, AWindUpLetsTheShotGoOnceItsDelayHasPassed) {
    Frame();  // the attacker starts and puts its weapons away
    rifle->OnActivate();
    rifle->PreAttackDelay = 0.1f;
    // The first press only starts the wind-up. It sets "PreAttack" and uses no shot, so a second
    // press is needed after the delay.
    rifle->Fire(false);
    EXPECT_TRUE(animator->GetBool("PreAttack"));
    EXPECT_FALSE(animator->GetBool("Fire"));
    const float start = engine::Time::time();
    // Waits by the clock and not by a number of frames, and goes 0.05 s past the delay so that
    // rounding of frame times cannot decide the result.
    while (engine::Time::time() - start < 0.15f)
        Frame();
    rifle->Fire(false);
    EXPECT_TRUE(animator->GetBool("Fire"));
    EXPECT_EQ(attacker->Fields.ManualFireShots, 2);
}

// A rifle in burst mode, where volleys come from physics steps while the owner is shooting and has
// shots left. The owner counts as shooting by the tag of the current animator state, so tests
// steer the burst through Animate.
class BurstFire : public Firearm {
protected:
    // The attacker's animator plays a state tagged "Fire" (shooting) or "Idle".
    void Animate(const char* tag) {
        const engine::Json json = engine::Json::parse(std::string(R"({"layers": [{"name": "Base", "states": [
            {"name": "State", "loop": true, "tag": ")") +
                                                      tag + R"("}]}]})");
        // A second call reuses the animator and replaces its controller, so one test can go from
        // "Idle" to "Fire".
        engine::Animator* animator = attacker->GetComponent<engine::Animator>();
        if (animator == nullptr) animator = attacker->gameObject().AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(engine::ReadAnimatorController(json, "test"));
    }

    BurstFire() {
        Pool(12);
        rifle->OnActivate();  // in hand: its physics steps run
        rifle->BurstFire = true;
        rifle->ShotDelay = 0.03f;
        // Bullets cost nothing here, so the single charge does not run out and only the owner's
        // state and shots can stop the burst.
        rifle->ConsumeChargesPerBullet = 0;
        entry->Charges = 1;
        attacker->Fields.ManualFireShots = 3;
    }
};

TEST_F(BurstFire, VolleysLeaveFromThePhysicsStepsSpacedByTheShotDelay) {
    Animate("Fire");
    rifle->OnFireStart(0);
    EXPECT_EQ(Flying(), 0) << "the fire event only opens the burst";
    Frame(0.01f);  // the animator enters its fire state, then the character reads it
    Frame(0.01f);
    ASSERT_TRUE(attacker->IsShooting());
    // The two short frames may already have launched volleys. Switching those shells off leaves
    // only the volleys of the long frame to be measured.
    for (WeaponDamageComponent* shell : pool)
        shell->gameObject().SetActive(false);
    // One long frame contains several physics steps. With a delay of 0.03 s, 0.1 s leaves room for
    // more than one volley, which a weapon firing once per frame would miss.
    Frame(0.1f);
    std::vector<float> times;
    for (const WeaponDamageComponent* shell : pool)
        if (shell->gameObject().activeSelf()) times.push_back(shell->FireTime);
    // Shells are reused in turn, so the order of the pool need not be the order of firing.
    std::sort(times.begin(), times.end());
    ASSERT_GE(times.size(), 2u) << "several volleys within one frame";
    for (std::size_t i = 1; i < times.size(); ++i)
        EXPECT_GE(times[i] - times[i - 1], 0.03f - 1e-4f);
    // Equal counts mean that each active shell has an id of its own, which also requires volleys
    // of a single shell here.
    EXPECT_EQ(CastIdsInFlight().size(), times.size()) << "volleys of one frame never share a cast id";
}

// Removes one condition at a time: first the owner has three shots but is not shooting, then the
// fire state plays but no shots remain.
TEST_F(BurstFire, StopsWhenTheOwnerIsNotShootingOrHasNoShotsLeft) {
    Animate("Idle");
    Frame(0.1f);
    EXPECT_EQ(Flying(), 0);
    Animate("Fire");
    attacker->Fields.ManualFireShots = 0;
    Frame(0.1f);
    EXPECT_EQ(Flying(), 0);
}

// The rows fit a linear blend of (distance - 4) / 4 held between 0 and 1, where 4 is twice the
// minimum range of 2 set in the test. Distance 3 gives 0, 6 gives 0.5 and 8 gives 1.
struct AimCase {
    float distance;
    float blend;  // of the prediction over the spine aim
};

class AimPrediction : public Firearm, public testing::WithParamInterface<AimCase> {};

TEST_P(AimPrediction, BlendsInFromTwiceTheMinimumRange) {
    weaponTemplate->Config.Range = {2.0f, 50.0f};
    weaponTemplate->Config.AimPredictionHeight = false;
    rifle->WeaponSpeed = 20.0f;
    game::CharacterControl& target = MakeCharacter("Target", 1, true, {0.0f, 0.0f, GetParam().distance});
    target.Fields.agentVelocity = {5.0f, 0.0f, 0.0f};
    attacker->Fields.BarrelPosition = attacker->transform().position();
    // The target is given no bones here, and its own position serves as the spine.
    const engine::Vector3 spine = target.transform().position();
    // Works out the full prediction separately. The speed is the configured interception speed
    // plus the weapon's own, so the 20 here must stay equal to WeaponSpeed above.
    const engine::Vector3 course = game::MathExtensions::CalculateInterceptCourse(
        spine, target.Fields.agentVelocity, attacker->Fields.BarrelPosition,
        game::CharacterControl::Config().AgentConfig.AimInterceptionSpeed + 20.0f);
    const engine::Vector3 aim = rifle->AimPrediction(target, *attacker);
    EXPECT_EQ(aim, spine + (course - spine) * GetParam().blend);
    EXPECT_EQ(rifle->aiAimMissPrediction, engine::Vector3::Zero()) << "the player never misses on purpose";
}

INSTANTIATE_TEST_SUITE_P(Distance, AimPrediction,
                         testing::Values(AimCase{3.0f, 0.0f}, AimCase{6.0f, 0.5f}, AimCase{8.0f, 1.0f}));

TEST_F(Firearm, ATargetNoShotCanReachIsAimedAtItsSpine) {
    weaponTemplate->Config.Range = {2.0f, 50.0f};
    rifle->WeaponSpeed = 1.0f;
    game::CharacterControl& target = MakeCharacter("Target", 1, true, {0.0f, 0.0f, 20.0f});
    // The target runs straight away at 100 m/s, so no meeting point exists as long as the
    // interception speed plus the weapon's 1 m/s stays below that. At distance 20 the blend would
    // be full, so an aim at the spine comes from the failed prediction and not from the range.
    target.Fields.agentVelocity = {0.0f, 0.0f, 100.0f};
    attacker->Fields.BarrelPosition = attacker->transform().position();
    EXPECT_EQ(rifle->AimPrediction(target, *attacker), target.transform().position());
}

TEST_F(Firearm, ASimpleProjectileFliesAlongItsUpAxisUntilItTouchesSomething) {
    engine::GameObject& floor = world.Spawn("Floor");
    floor.AddComponent<engine::BoxCollider>()->SetSize({10.0f, 0.2f, 10.0f});
    engine::GameObject& object = world.Spawn("Dart");
    // Kept inactive while it is assembled, because the projectile takes its velocity when it
    // becomes active and needs Speed and the body by then.
    object.SetActive(false);
    // Half a turn about x points the up axis down, which is why a speed of 6 shows as a y velocity
    // of -6. Gravity is off, so the projectile alone accounts for it.
    object.transform().SetPositionAndRotation({0.0f, 2.0f, 0.0f},
                                              engine::Quaternion::Euler(180.0f, 0.0f, 0.0f));
    object.AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
    object.AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    object.AddComponent<game::SimpleProjectile>()->Speed = 6.0f;
    object.SetActive(true);
    // The handle turns false once the object is destroyed, so it can be tested after the impact,
    // when the reference could not. The dart has 1.8 m to fall, from 2.0 to the floor's top at 0.1
    // less its radius of 0.1, which takes about 0.3 s.
    const engine::Handle<engine::GameObject> dart = &object;
    EXPECT_NEAR(object.GetComponent<engine::Rigidbody>()->velocity().y, -6.0f, 1e-4f);
    for (int i = 0; i < 60 && dart; ++i)
        Frame();
    EXPECT_FALSE(dart);
}

// Adds a main camera and a crosshair template, then brings the rifle to the point where it has
// made its crosshair.
class Crosshair : public Firearm {
protected:
    Crosshair() {
        engine::GameObject& eye = world.Spawn("Camera");
        eye.SetTag("MainCamera");
        // Moved and turned away from the default pose, so a crosshair left at the origin or
        // unrotated would fail the comparison.
        eye.transform().SetPositionAndRotation({0.0f, 2.0f, -4.0f},
                                               engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
        camera = eye.AddComponent<engine::Camera>();
        camera->fieldOfView = 40.0f;
        engine::JsonReader reader("crosshair blueprint");
        rifle->CrosshairTemplate = engine::Blueprint::FromJson(
            engine::Json::parse(R"({"name": "Crosshair", "children": [{"name": "Ring",
                "components": [{"type": "Renderer"}]}]})"),
            reader);
        weaponTemplate->Config.CrossHairSize = 0.025f;
        Frame();              // the attacker starts and puts its weapons away
        rifle->OnActivate();  // in hand
        Frame();              // the rifle starts and makes its crosshair
        engine::Renderer* ring = rifle->CrosshairRender.Get();
        // A constructor cannot use ASSERT macros, so a missing renderer is only skipped here and
        // is reported by the test that asserts it.
        if (ring != nullptr)
            ring->SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Color")));
    }

    // Needs an existing CrosshairRender, so a test asserts that handle first.
    float Alpha() const {
        return rifle->CrosshairRender->material()->GetColor(engine::Shader::PropertyToID("_Color")).a;
    }

    engine::Camera* camera = nullptr;
};

TEST_F(Crosshair, FollowsTheCameraAtTheWeaponsSizeAndBrightensOverACharacter) {
    ASSERT_TRUE(rifle->Crosshair);
    ASSERT_TRUE(rifle->CrosshairRender);
    // The crosshair stands free in the world and not under the rifle, so it has to be placed every
    // frame and removed separately from the rifle's hierarchy.
    EXPECT_EQ(rifle->Crosshair->transform().parent(), nullptr);
    EXPECT_FALSE(rifle->Crosshair->activeSelf());
    attacker->Flags.ManualAim = true;
    Frame();
    ASSERT_TRUE(rifle->Crosshair->activeSelf());
    const engine::Transform& view = camera->transform();
    const engine::Transform& place = rifle->Crosshair->transform();
    // The place is one unit in front of the camera, along its view.
    EXPECT_LT(engine::Vector3::Distance(place.position(), view.position() + view.forward()), 1e-5f);
    EXPECT_LT(engine::Quaternion::Angle(place.rotation(), view.rotation()), 1e-3f);
    // Distance times the configured size times the field of view: 1 * 0.025 * 40 = 1. Scaling with
    // both keeps the crosshair in proportion when the camera zooms.
    EXPECT_NEAR(place.localScale().x, 1.0f * 0.025f * 40.0f, 1e-5f);
    EXPECT_NEAR(Alpha(), 0.4f, 1e-6f);
    const engine::Color color = rifle->CrosshairRender->material()->color();
    EXPECT_EQ(color.r, 1.0f);
    EXPECT_EQ(color.g, 0.0f);
    rifle->IsManualAimRayCastHit = true;
    Frame();
    EXPECT_NEAR(Alpha(), 0.8f, 1e-6f);
}

// The rows agree with one condition: shown when the owner is not AI, the weapon is not reloading,
// and the owner either aims by hand or has a scope that is active. The scope needs both of its
// flags.
struct CrosshairCase {
    bool manualAim;
    bool hasScope;
    bool scopeActive;
    bool reloading;
    bool ai;
    bool shown;
};

class CrosshairShown : public Crosshair, public testing::WithParamInterface<CrosshairCase> {};

TEST_P(CrosshairShown, OnlyToThePlayerAimingByHandOrThroughTheScopeAndNotWhileReloading) {
    const CrosshairCase& c = GetParam();
    attacker->Flags.ManualAim = c.manualAim;
    attacker->Flags.IsAI = c.ai;
    rifle->HasScope = c.hasScope;
    rifle->IsScopeActive = c.scopeActive;
    rifle->SetReloading(c.reloading);
    Frame();
    ASSERT_TRUE(rifle->Crosshair);
    EXPECT_EQ(rifle->Crosshair->activeSelf(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Aim, CrosshairShown,
    testing::Values(CrosshairCase{true, false, false, false, false, true},    // by hand
                    CrosshairCase{false, true, true, false, false, true},     // through the scope
                    CrosshairCase{false, true, false, false, false, false},   // scope not raised
                    CrosshairCase{false, false, true, false, false, false},   // no scope to look through
                    CrosshairCase{true, false, false, true, false, false},    // reloading
                    CrosshairCase{true, false, false, false, true, false}));  // an opponent's weapon

TEST_F(Crosshair, GoesAwayWhenTheWeaponIsPutAwayAndWithTheWeapon) {
    attacker->Flags.ManualAim = true;
    Frame();
    ASSERT_TRUE(rifle->Crosshair && rifle->Crosshair->activeSelf());
    // Hides the crosshair immediately, without waiting for the next frame.
    rifle->OnDeactivate();
    EXPECT_FALSE(rifle->Crosshair->activeSelf());
    // Copied before the rifle is destroyed, since its members must not be read afterwards.
    const engine::Handle<engine::GameObject> crosshair = rifle->Crosshair;
    engine::Object::Destroy(&rifle->gameObject());
    Frame();
    EXPECT_FALSE(crosshair);
}

// The attacker's rig: a right hand at (0.3, 1.2, 0.2) with a finger 0.1 m out along x and the weapon socket
// (on the weapon layer) that holds the rifle, whose grip sits 0.1 m behind its origin; a bare left hand at
// (-0.3, 1.2, 0.2). The right hand's centre is (0.35, 1.2, 0.2), so the rifle belongs at (0.35, 1.2, 0.1).
class HandHeld : public Firearm {
protected:
    HandHeld() {
        engine::Transform& root = attacker->transform();
        engine::Transform& hand = Bone(root, "RightHand", {0.3f, 1.2f, 0.2f}, 0);
        finger = &Bone(hand, "Finger", {0.1f, 0.0f, 0.0f}, 0);
        // The socket's layer keeps it out of the hand's centre. The centre is the mean of hand and
        // finger, (0.3 + 0.4) / 2 = 0.35 along x; counting the socket at 0.3 as well would give
        // about 0.333.
        engine::Transform& socket = Bone(hand, "WeaponR", {}, kWeaponLayer);
        Bone(root, "LeftHand", {-0.3f, 1.2f, 0.2f}, 0);
        attacker->gameObject().AddComponent<engine::Animator>()->SetHumanBones(
            {{"RightHand", "RightHand"}, {"LeftHand", "LeftHand"}});
        rifle->transform().SetParent(&socket, false);
        rifle->Grip = &Bone(rifle->transform(), "Grip", {0.0f, 0.0f, -0.1f}, kWeaponLayer);
        Frame();  // the attacker starts and puts its weapons away
    }

    // Spawns a child at a local offset. The layer matters as well as the position, because it
    // decides whether the object counts as part of a hand.
    engine::Transform& Bone(engine::Transform& parent, const std::string& name, engine::Vector3 local,
                            int layer) {
        engine::GameObject& object = world.Spawn(name);
        object.SetLayer(layer);
        object.transform().SetParent(&parent, false);
        object.transform().SetLocalPosition(local);
        return object.transform();
    }

    // Moving it shifts the centre of the right hand while the hand itself stays still.
    engine::Transform* finger = nullptr;
};

TEST_F(HandHeld, ActivationPutsTheGripInTheRightHandAndKeepsThatPosition) {
    // Displaced on purpose, so that the test passes only if activation moves the rifle.
    rifle->transform().SetLocalPosition({0.5f, -0.5f, 0.5f});
    rifle->OnActivate();
    test::ExpectNear(rifle->transform().position(), {0.35f, 1.2f, 0.1f});
    // The same position seen from the unrotated socket at (0.3, 1.2, 0.2): 0.35 - 0.3 = 0.05 along
    // x and 0.1 - 0.2 = -0.1 along z.
    test::ExpectNear(rifle->StaticPosition, {0.05f, 0.0f, -0.1f});  // in the socket's space
}

// Once the hand's centre has moved 0.3 m along x, each frame the rifle follows it by 5 m/s (the hand
// named by the weapon), snaps to it while the owner uses an item, and stays put while reloading.
struct FollowCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    std::string name;
    bool leftHanded, usingItem, reloading;
    engine::Vector3 goal;  // world
    float speed;           // m/s; 0: stays
};

class HandFollow : public HandHeld, public testing::WithParamInterface<FollowCase> {};

TEST_P(HandFollow, TheWeaponFollowsItsHandsCentre) {
    const FollowCase& c = GetParam();
    rifle->OnActivate();
    const engine::Vector3 start = rifle->transform().position();
    // Puts the finger at x = 1.0 in the world, so the hand's centre becomes (0.3 + 1.0) / 2 =
    // 0.65, which is 0.3 past the old one.
    finger->SetLocalPosition({0.7f, 0.0f, 0.0f});
    rifle->IsLeftHanded = c.leftHanded;
    rifle->SetReloading(c.reloading);
    if (c.usingItem) attacker->Timings.useEndTime = attacker->Timings.useStartTime + 5.0f;
    // Called directly and not through a frame, so exactly one step is taken, with the frame time
    // left by the last Frame.
    rifle->OnUpdate();
    const engine::Vector3 toGoal = c.goal - start;
    // The step is cut at the goal. This is how a speed of 500 stands for snapping: it covers the
    // whole distance in one frame without overshooting. A speed of 0 leaves the rifle at its
    // start.
    const float step = std::min(c.speed * engine::Time::DeltaTime(), toGoal.Magnitude());
    test::ExpectNear(rifle->transform().position(), start + toGoal.Normalized() * step);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HandFollow,
    testing::Values(FollowCase{"RightHand", false, false, false, {0.65f, 1.2f, 0.1f}, 5.0f},
                    FollowCase{"UsingAnItem", false, true, false, {0.65f, 1.2f, 0.1f}, 500.0f},
                    FollowCase{"LeftHanded", true, false, false, {-0.3f, 1.2f, 0.1f}, 5.0f},
                    FollowCase{"Reloading", false, false, true, {0.65f, 1.2f, 0.1f}, 0.0f}),
    [](const auto& info) { return info.param.name; });

}  // namespace
