/*
 * Drives a WeaponDamageComponent through swings, contacts, alarms and flight, and checks what
 * reaches the damage, effect, shake and level objects of the fixture. HitComponent builds a
 * weapon, a target with a torso box and a projectile that has already been swung, so a test can
 * report a contact at once. Contacts are mostly fed straight to ProcessCollision through Touch,
 * without waiting for physics; the final test lets the engine find the contact itself. A swing
 * sets the cast id and start time by which later contacts are judged, so a test that wants a
 * second damaging hit on the same character must call StartSwing again with a new frame number.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "game/characters/AIControl.h"
#include "game/characters/ArmorControl.h"
#include "game/characters/CharacterTemplate.h"
#include "game/core/Armor.h"
#include "game/core/ILevelStatus.h"
#include "tests/game/combat/HitFixture.h"

namespace {

using game::HitPart;
using game::ParticleFXType;
using game::WeaponDamageComponent;

// The target is on team 1 and the teammate tests use team 0, so a change to the attacker's team in
// the base fixture would turn these cases round.
class HitComponent : public test::HitFixture {
protected:
    HitComponent() {
        weapon = &MakeWeapon(*attacker);
        target = &MakeCharacter("Target", 1, true, {0.0f, 0.0f, 5.0f});
        torso = &AddHitBox(*target, HitPart::Torso);
        hit = &MakeProjectile(*weapon);
        // The frame runs before the swing is stamped, so StartSwing gets the time and frame number
        // that are current when the test body begins. A contact made at once then has an age of
        // zero.
        Frame();
        hit->StartSwing(engine::Time::time(), static_cast<int>(engine::Time::FrameCount()));
    }

    // Gives `character` a worn armour model of `armor`.
    void Wear(game::CharacterControl& character, std::shared_ptr<game::Armor> armor) {
        engine::GameObject& object = world.Spawn("Armor");
        object.transform().SetParent(&character.transform(), false);
        game::ArmorControl& model = *object.AddComponent<game::ArmorControl>();
        model.Armor = std::move(armor);
        // The list is replaced, not extended, and the index set below picks its one element. The
        // two must change together.
        character.Armors = {&model};
        character.Fields.Armor = 0;
    }

    // Counts by the Mandatory flag and not by queue size, so a request without the flag does not
    // alter the result.
    int MandatoryRequests() const {
        int count = 0;
        for (const game::CollisionQueue& request : effects->CollisionQueues)
            count += request.Mandatory ? 1 : 0;
        return count;
    }

    // These point at objects that live in the world. A test that destroys one must watch it
    // through an engine::Handle, because a raw pointer does not become empty.
    game::WeaponControl* weapon = nullptr;
    game::CharacterControl* target = nullptr;
    game::CharacterHitBox* torso = nullptr;
    WeaponDamageComponent* hit = nullptr;
};

struct WindowCase {
    float after;  // s between the swing and the contact
    bool counts;
};

class DamageWindow : public HitComponent, public testing::WithParamInterface<WindowCase> {};

// Both cases make the same contact and differ in how long after the swing it comes, so the 0.3 s
// limit alone decides the outcome.
TEST_P(DamageWindow, ContactsCountOnlyWithinTheDamageDurationOfTheSwing) {
    hit->DamageDuration = 0.3f;
    const float start = engine::Time::time();
    // Steps of 0.05 s add up with rounding error, and the 0.001 s margin keeps that from adding a
    // step. For 0.25 the loop runs five frames; a sixth would land on the 0.3 limit itself. For
    // 0.35 it runs seven.
    while (engine::Time::time() - start < GetParam().after - 0.001f)
        Frame(0.05f);
    hit->ProcessCollision(Touch(*torso)->collision);
    EXPECT_EQ(damage->Applied.size(), GetParam().counts ? 1u : 0u);
    EXPECT_EQ(hit->Hits, GetParam().counts ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Swing, DamageWindow,
                         testing::Values(WindowCase{0.25f, true}, WindowCase{0.35f, false}));

// Two rules are told apart here. Touching the same box again is dropped before it counts, so Hits
// stays at 1. Another box of the same character does count, giving 2, but its damage is refused
// because this cast has already damaged that character: one applied, one refused.
TEST_F(HitComponent, ATouchedObjectCountsOncePerLaunchAndAnotherBoxMeetsTheCastRule) {
    game::CharacterHitBox& head = AddHitBox(*target, HitPart::Head, {0.0f, 1.0f, 0.0f});
    hit->ProcessCollision(Touch(*torso)->collision);
    hit->ProcessCollision(Touch(*torso)->collision);
    EXPECT_EQ(hit->Hits, 1);
    hit->ProcessCollision(Touch(head)->collision);
    EXPECT_EQ(hit->Hits, 2);
    ASSERT_EQ(damage->Applied.size(), 1u);
    EXPECT_EQ(damage->Refused, 1);
    EXPECT_EQ(damage->Applied[0].HitPart, HitPart::Torso);
    EXPECT_NE(damage->Applied[0].CastId, 0);

    // The swing needs a new frame number. Swings of one weapon within one frame share a cast id,
    // so without this frame the second swing would keep the old id and its damage would be
    // refused.
    Frame();
    hit->StartSwing(engine::Time::time(), static_cast<int>(engine::Time::FrameCount()));
    hit->ProcessCollision(Touch(*torso)->collision);
    EXPECT_EQ(damage->Applied.size(), 2u) << "a new swing is a new cast";
}

TEST_F(HitComponent, SwingsShareACastIdOnlyWithinOneWeaponAndOneFrame) {
    WeaponDamageComponent& sameWeapon = MakeProjectile(*weapon);
    WeaponDamageComponent& otherWeapon = MakeProjectile(MakeWeapon(*attacker, "Knife"));
    const float now = engine::Time::time();
    // One past the current frame, so these swings cannot share an id with the one made in the
    // constructor. The number is simply passed in; no frame has to run.
    const int frame = static_cast<int>(engine::Time::FrameCount()) + 1;
    for (WeaponDamageComponent* component : {hit, &sameWeapon, &otherWeapon})
        component->StartSwing(now, frame);
    EXPECT_NE(hit->CastId, 0);
    EXPECT_EQ(sameWeapon.CastId, hit->CastId);
    EXPECT_NE(otherWeapon.CastId, hit->CastId);
    const int first = hit->CastId;
    // The time is unchanged and only the frame moves on, which shows that the frame number
    // separates the casts.
    hit->StartSwing(now, frame + 1);
    EXPECT_NE(hit->CastId, first);
    // Ids must differ between weapons too, not just along the swings of one weapon. Separate
    // counters that both began at 1 would fail here once the first weapon moved on.
    EXPECT_NE(hit->CastId, otherWeapon.CastId);
}

// The contacts come at 0, 0 and 0.11 s. The second falls inside the tenth of a second and is
// dropped; the third counts although it touches the same box, which the default setting would not
// allow.
TEST_F(HitComponent, RepeatedContactsCountEveryTenthOfASecondWithMultipleCollision) {
    hit->AllowMultiplieCollision = true;
    hit->ProcessCollision(Touch(*torso)->collision);
    hit->ProcessCollision(Touch(*torso)->collision);
    EXPECT_EQ(hit->Hits, 1);
    Frame(0.11f);
    hit->ProcessCollision(Touch(*torso)->collision);
    EXPECT_EQ(hit->Hits, 2);
}

// Refused stays at 0 as well, so the teammate is sorted out before damage is asked for, not turned
// down afterwards.
TEST_F(HitComponent, ATeammateIsNeitherCountedNorDamaged) {
    game::CharacterControl& friendly = MakeCharacter("Friend", 0, true, {2.0f, 0.0f, 0.0f});
    hit->ProcessCollision(Touch(AddHitBox(friendly, HitPart::Torso))->collision);
    EXPECT_EQ(hit->Hits, 0);
    EXPECT_TRUE(damage->Applied.empty());
    EXPECT_EQ(damage->Refused, 0);
}

// Each pass brings a new character with its own box, so neither the repeated-object rule nor the
// cast rule can hold a hit back. The first two are damaged; the third contact does no damage and
// turns detection off.
TEST_F(HitComponent, SingleHitSwitchesCollisionsOffAtTheThirdCharacter) {
    hit->SingleHit = true;
    for (int i = 0; i < 3; ++i) {
        game::CharacterControl& other = MakeCharacter("Other", 1, true, {static_cast<float>(i), 0.0f, 8.0f});
        hit->ProcessCollision(Touch(AddHitBox(other, HitPart::Legs))->collision);
    }
    EXPECT_EQ(damage->Applied.size(), 2u);
    EXPECT_FALSE(hit->Rigidbody->detectCollisions());
}

// An impact speed of 100 comes out as a damage velocity of 60, with its direction kept.
TEST_F(HitComponent, AFastImpactGivesADamageVelocityOfSixtyAlongTheShot) {
    hit->ProcessCollision(Touch(*torso, {0.0f, 0.0f, 100.0f})->collision);
    ASSERT_EQ(damage->Applied.size(), 1u);
    const game::DamageInfo& info = damage->Applied[0];
    EXPECT_NEAR(info.DamageVelocity.Magnitude(), 60.0f, 1e-3f);
    // With a length of 60, a z above 59.9 leaves at most about 3.5 for x and y together, so this
    // checks direction where the line before checks length.
    EXPECT_GT(info.DamageVelocity.z, 59.9f);
    // The comparison is exact: the target must hold the same vector that went into the damage
    // info, not a second calculation of it.
    EXPECT_EQ(target->Fields.LastImpactForce, info.DamageVelocity);
    EXPECT_EQ(info.Source.Get(), attacker);
    EXPECT_EQ(info.Weapon.Get(), weapon);
    EXPECT_EQ(info.Collider.Get(), torso->Collider.Get());
    EXPECT_FLOAT_EQ(info.Damage, 10.0f);
}

struct BurnCase {
    bool immune;
    bool burns;
};

class FireHit : public HitComponent, public testing::WithParamInterface<BurnCase> {};

// Immunity stops the burning but not the hit: in both cases damage is applied once and is still
// marked Flameable.
TEST_P(FireHit, SetsTheTargetBurningUnlessItsArmourIsImmune) {
    auto armor = std::make_shared<game::Armor>();
    armor->ImmuneFlame = GetParam().immune;
    Wear(*target, armor);
    hit->Flamable = true;
    const float now = engine::Time::time();
    hit->ProcessCollision(Touch(*torso)->collision);
    ASSERT_EQ(damage->Applied.size(), 1u);
    EXPECT_TRUE(damage->Applied[0].Flameable);
    if (GetParam().burns) {
        // burnTime is a point in time, not a length. The burn may last from 3 to 6 s, so the test
        // checks the bounds; no frame runs after `now` is read, which keeps them tight.
        EXPECT_GE(target->Timings.burnTime, now + 3.0f);
        EXPECT_LE(target->Timings.burnTime, now + 6.0f);
        EXPECT_EQ(target->Fields.Burner.Get(), weapon);
    } else {
        EXPECT_EQ(target->Timings.burnTime, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Armour, FireHit, testing::Values(BurnCase{true, false}, BurnCase{false, true}));

struct KillCase {
    bool flamable;
    int deathEffects;
};

class Kill : public HitComponent, public testing::WithParamInterface<KillCase> {};

// The kill clears the attacker's manual shots in both cases, while the template's death effect is
// queued for the ordinary kill alone.
TEST_P(Kill, QueuesTheDeathEffectExceptForFire) {
    auto kind = std::make_shared<game::CharacterTemplate>();
    kind->DeathFX = ParticleFXType::DeathBlood;
    target->CharacterTemplate = kind;
    // Starts above zero so that the reset to 0 can be seen.
    attacker->Fields.ManualFireShots = 3;
    damage->lethal = true;
    hit->Flamable = GetParam().flamable;
    hit->ProcessCollision(Touch(*torso)->collision);
    EXPECT_EQ(attacker->Fields.ManualFireShots, 0);
    EXPECT_EQ(MandatoryRequests(), GetParam().deathEffects);
}

INSTANTIATE_TEST_SUITE_P(Fire, Kill, testing::Values(KillCase{true, 0}, KillCase{false, 1}));

TEST_F(HitComponent, ACriticalKillByThePlayerSlowsTimeForOneAndAHalfRealSeconds) {
    target->Flags.CriticalDeath = true;
    target->Fields.Slayer = attacker;
    damage->lethal = true;
    hit->ProcessCollision(Touch(*torso)->collision);
    // The end of the slow motion is kept on the unscaled clock, so slowing the game does not
    // stretch it. A kill at 2.0 s real time ends it at 3.5 s. The exact comparison works because
    // no frame runs after the contact.
    EXPECT_FLOAT_EQ(level->State().SlowMotionTime, engine::Time::UnscaledTime() + 1.5f);
}

// Three contacts give two requests. The bare torso uses FleshHitFX. The head is touched after the
// armour is put on but in the same cast, so it is refused and makes no effect. The torso in the
// new cast takes the armour's effect, with HitFX moved to the extra effect.
TEST_F(HitComponent, ImpactEffectsComeFromTheArmourElseTheFlesh) {
    hit->FleshHitFX = ParticleFXType::BloodBullet;
    hit->HitFX = ParticleFXType::DirtImpact;
    hit->ProcessCollision(Touch(*torso)->collision);
    auto armor = std::make_shared<game::Armor>();
    armor->DamageFX = ParticleFXType::MetalImpact;
    Wear(*target, armor);
    hit->ProcessCollision(Touch(AddHitBox(*target, HitPart::Head, {0.0f, 1.0f, 0.0f}))->collision);
    // Adding 1 stands in for a later frame. With the current number the swing would share the
    // first cast's id and the last contact would be refused too.
    hit->StartSwing(engine::Time::time(), static_cast<int>(engine::Time::FrameCount()) + 1);
    hit->ProcessCollision(Touch(*torso)->collision);
    ASSERT_EQ(effects->CollisionQueues.size(), 2u) << "the refused second box makes no effect";
    EXPECT_EQ(effects->CollisionQueues[0].FxType, ParticleFXType::BloodBullet);
    EXPECT_EQ(effects->CollisionQueues[1].FxType, ParticleFXType::MetalImpact);
    EXPECT_EQ(effects->CollisionQueues[1].ExtraFxType, ParticleFXType::DirtImpact);
    EXPECT_EQ(effects->CollisionQueues[1].target.Get(), target);
}

// Three layers cover three answers. Metal has an effect, so it gives a request and a shake. Wood
// is listed as None, so it shakes without a request. Floor has no entry and gives neither. That
// makes one request and two shakes, and scenery is never damaged.
TEST_F(HitComponent, ScenerySurfacesMakeTheirAuthoredEffectAndShake) {
    weaponTemplate->Config.ShakeOnHit = true;
    weaponTemplate->Config.ShakeOnHitAmmount = 2.0f;
    weaponTemplate->Config.ShakeOnHitDuration = 0.5f;
    hit->HitFX = ParticleFXType::DirtImpact;
    hit->CollisionLayersConfig = std::make_shared<game::CollisionLayersConfig>();
    hit->CollisionLayersConfig->CollisionFXLayers.Set(static_cast<int>(game::Layers::Metal),
                                                      ParticleFXType::MetalImpact);
    hit->CollisionLayersConfig->CollisionFXLayers.Set(static_cast<int>(game::Layers::Wood),
                                                      ParticleFXType::None);
    // Spawns a new object on each call, so no contact is dropped as a repeat of an earlier one.
    const auto wall = [this](game::Layers layer) -> engine::Collider& {
        engine::GameObject& object = world.Spawn("Wall");
        object.SetLayer(static_cast<int>(layer));
        return *object.AddComponent<engine::BoxCollider>();
    };
    engine::Collider& metal = wall(game::Layers::Metal);
    hit->ProcessCollision(Touch(metal, nullptr)->collision);
    hit->ProcessCollision(Touch(wall(game::Layers::Wood), nullptr)->collision);
    hit->ProcessCollision(Touch(wall(game::Layers::Floor), nullptr)->collision);
    ASSERT_EQ(effects->CollisionQueues.size(), 1u) << "an entry of None makes no request";
    const game::CollisionQueue& request = effects->CollisionQueues[0];
    EXPECT_EQ(request.FxType, ParticleFXType::MetalImpact);
    EXPECT_EQ(request.ExtraFxType, ParticleFXType::DirtImpact);
    EXPECT_EQ(request.position, metal.transform().position());
    EXPECT_FALSE(request.target);
    EXPECT_EQ(shake->Shakes.size(), 2u) << "the player's own hit shakes where the layer has an entry";
    EXPECT_TRUE(damage->Applied.empty());
}

TEST_F(HitComponent, WithoutACollisionLayersConfigSceneryMakesNothingAndSaysSoOnce) {
    engine::GameObject& object = world.Spawn("Wall");
    object.SetLayer(static_cast<int>(game::Layers::Metal));
    engine::Collider& wall = *object.AddComponent<engine::BoxCollider>();
    // Both contacts must get through for the single warning to mean anything. By default the
    // second touch of the same wall would be dropped, and the 0.2 s wait clears the
    // tenth-of-a-second limit.
    hit->AllowMultiplieCollision = true;
    hit->ProcessCollision(Touch(wall, nullptr)->collision);
    Frame(0.2f);
    hit->ProcessCollision(Touch(wall, nullptr)->collision);
    EXPECT_TRUE(effects->CollisionQueues.empty());
    EXPECT_EQ(world.log().Warnings().size(), 1u);
}

// Deactivating the object must not cut the contact short: the damage still goes through, and the
// position is kept in deathPosition.
TEST_F(HitComponent, DisableHitDeactivatesAtTheFirstContactAndStillDamages) {
    hit->DisableHit = true;
    hit->ProcessCollision(Touch(*torso)->collision);
    EXPECT_FALSE(hit->gameObject().activeSelf());
    EXPECT_EQ(hit->deathPosition, hit->transform().position());
    EXPECT_EQ(damage->Applied.size(), 1u);
}

TEST_F(HitComponent, ThePlayerAsVictimShakesEvenWhenOnlyVictimsShake) {
    weaponTemplate->Config.ShakeOnHit = true;
    weaponTemplate->Config.ShakeOnHitOnlyIfVictim = true;
    weaponTemplate->Config.ShakeOnHitAmmount = 3.0f;
    weaponTemplate->Config.ShakeOnHitDuration = 0.25f;
    // ShakeCameraOnHit is called directly with the victim, so no contact or damage rule has a part
    // in the result. The attacker is the player's character and is passed as the victim in the
    // second call.
    hit->ShakeCameraOnHit(target);
    EXPECT_TRUE(shake->Shakes.empty()) << "an opponent hit by the player";
    hit->ShakeCameraOnHit(attacker);
    ASSERT_EQ(shake->Shakes.size(), 1u);
    // The second member of a recorded shake is its duration.
    EXPECT_FLOAT_EQ(shake->Shakes[0].second, 0.25f);
}

struct FlyByCase {
    bool playersShot;
    engine::Vector3 heading;
    bool whooshes;
};

class FlyBy : public HitComponent, public testing::WithParamInterface<FlyByCase> {};

// The player's shot along +z stays silent. Turning it to +x makes it whoosh, and so does the same
// +z heading from an AI shooter, so both the shooter and the direction matter.
TEST_P(FlyBy, AShotNearTheCameraWhooshesOnceUnlessThePlayerFiresItAlongTheView) {
    engine::GameObject& view = world.Spawn("Camera");
    view.SetTag("MainCamera");
    view.AddComponent<engine::Camera>();
    // The one attacker serves for both kinds of shooter; clearing or setting this flag is what
    // makes the shot the player's or not.
    attacker->Flags.IsAI = !GetParam().playersShot;
    hit->FlyByFX = true;
    hit->transform().SetPosition({0.0f, 0.0f, 3.0f});
    hit->transform().SetForward(GetParam().heading);
    Frame();
    EXPECT_EQ(hit->flyByPlayed, GetParam().whooshes);
}

INSTANTIATE_TEST_SUITE_P(Shooter, FlyBy,
                         testing::Values(FlyByCase{true, {0.0f, 0.0f, 1.0f}, false},
                                         FlyByCase{true, {1.0f, 0.0f, 0.0f}, true},
                                         FlyByCase{false, {0.0f, 0.0f, 1.0f}, true}));

class Alarm : public HitComponent {
protected:
    // A character in its team's roster, `distance` m from the projectile along x, whose aggro sphere (on the
    // AI layer) has a radius of 1 m.
    game::CharacterControl& Listener(int team, float distance) {
        game::CharacterControl& character = MakeCharacter("Listener", team, true, {distance, 0.0f, 0.0f});
        // The result is dereferenced unchecked, so MakeCharacter must give the character an
        // AIControl on itself or a child.
        game::AIControl& ai = *character.GetComponentInChildren<game::AIControl>();
        ai.gameObject().SetLayer(static_cast<int>(game::Layers::AI));
        engine::SphereCollider& collider = *ai.gameObject().AddComponent<engine::SphereCollider>();
        collider.SetRadius(1.0f);
        collider.SetIsTrigger(true);
        ai.SelfCollider = &collider;
        // MakeCharacter is given the team number, but the roster entry is made here.
        level->FindOrAddTeam(team).Add(character);
        return character;
    }
};

// The delay grows with distance: 8 of 10 m gives a factor of 0.8 on a base between 0.25 and 0.5 s,
// so 0.2 to 0.4 s. The 1e-4 allows for rounding when two times are subtracted. After the delay the
// alarm lasts at least 7.5 s.
TEST_F(Alarm, AnOpponentAtEightMetresOfTenIsAlarmedAfterPointEightOfAQuarterToAHalfSecond) {
    hit->AlarmRadius = 10.0f;
    game::CharacterControl& opponent = Listener(1, 8.0f);
    game::CharacterControl& bystander = Listener(0, 4.0f);
    // Its 1 m sphere reaches in to 11 m, still outside the radius of 10, so even the nearest edge
    // is out of range.
    game::CharacterControl& far = Listener(1, 12.0f);
    const float now = engine::Time::time();
    hit->TriggerAlarm();
    EXPECT_GE(opponent.Timings.alarmDelay - now, 0.8f * 0.25f - 1e-4f);
    EXPECT_LE(opponent.Timings.alarmDelay - now, 0.8f * 0.5f + 1e-4f);
    EXPECT_GE(opponent.Timings.alarmTime - opponent.Timings.alarmDelay, 7.5f);
    EXPECT_GT(bystander.Timings.surpriseTime, now) << "a teammate out of combat is startled";
    EXPECT_EQ(bystander.Fields.attraction.Get(), attacker);
    EXPECT_EQ(bystander.Timings.alarmTime, 0.0f);
    EXPECT_EQ(far.Timings.alarmTime, 0.0f);
}

// The deaf character stands nearer than the other, so distance cannot explain its silence, and the
// second character proves that the alarm was raised at all.
TEST_F(Alarm, ACharacterWhoseAggroSphereIsSwitchedOffHearsNothing) {
    hit->AlarmRadius = 10.0f;
    game::CharacterControl& deaf = Listener(1, 5.0f);
    game::CharacterControl& opponent = Listener(1, 6.0f);
    deaf.AiControl->SelfCollider->SetEnabled(false);
    hit->TriggerAlarm();
    EXPECT_EQ(deaf.Timings.alarmTime, 0.0f);
    EXPECT_GT(opponent.Timings.alarmTime, 0.0f);
}

TEST_F(Alarm, AShotWithoutAnAlarmRadiusAlarmsNobodyEvenAtItsOwnPoint) {
    hit->AlarmRadius = 0.0f;
    game::CharacterControl& opponent = Listener(1, 0.0f);  // its alarm sphere holds the shot's point
    hit->TriggerAlarm();
    EXPECT_EQ(opponent.Timings.alarmTime, 0.0f);
    // Distance over radius would be 0/0 here. A NaN time would make every later ordered comparison
    // with it false.
    EXPECT_FALSE(std::isnan(opponent.Timings.alarmDelay));
    EXPECT_EQ(opponent.Timings.surpriseTime, 0.0f);
}

// A long attack keeps the characters around alarmed, renewed every half second rather than every step.
TEST_F(Alarm, ALongAttackOfTheOwnerAlarmsTheCharactersAroundEveryHalfSecond) {
    hit->AlarmRadius = 10.0f;
    game::CharacterControl& opponent = Listener(1, 5.0f);
    const float start = Frame();
    int alarms = 0;
    float lastAlarm = opponent.Timings.alarmTime;
    // Renewals every 0.5 s within 1.2 s give two alarms, or three when one also falls at the
    // start; hence the bounds below.
    while (Frame() - start < 1.2f) {
        // Refreshed on each pass so that the attack still counts as running when the next frame
        // looks at it.
        attacker->Timings.lastFire = engine::Time::time();
        if (opponent.Timings.alarmTime != lastAlarm) ++alarms;
        lastAlarm = opponent.Timings.alarmTime;
        // Once the first alarm has been seen there may be no gap: the opponent is either alarmed
        // or still within the delay of a renewed alarm.
        EXPECT_TRUE(alarms == 0 || opponent.IsAlarmed() ||
                    engine::Time::time() <= opponent.Timings.alarmDelay);
    }
    EXPECT_GE(alarms, 2);
    EXPECT_LE(alarms, 3);
}

// Handles are used because they turn empty when their object is destroyed. The second component
// tells an owner that has gone from one that was never set; treating both alike would remove
// dropped weapons. Two frames give the owner time to go and the projectile time to follow.
TEST_F(HitComponent, AProjectileWhoseOwnerIsDestroyedGoesAwayOnItsNextFrame) {
    const engine::Handle<WeaponDamageComponent> shell = hit;
    const engine::Handle<WeaponDamageComponent> unowned = &world.Spawn<WeaponDamageComponent>("Dropped");
    engine::Object::Destroy(&attacker->gameObject());
    Frame();
    Frame();
    EXPECT_FALSE(shell);
    EXPECT_TRUE(unowned) << "a component that never had an owner (a dropped weapon) stays";
}

// A duration of zero counts as already finished. The scale jumps from 0.1 to one, and the
// trajectory uses the curve's last value, 1, which still lifts. For fuel, zero means no limit, so
// the projectile stays active.
TEST_F(HitComponent, ZeroScaleTimeAndZeroFlightTimesNeverMakeNaN) {
    hit->ScaleOverTime = true;
    hit->StartScale = {0.1f, 0.1f, 0.1f};
    hit->ScaleTime = 0.0f;
    hit->ProjectileTrajectory = true;
    hit->Trajectory = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    hit->ProjectileTrajectoryTime = 0.0f;
    hit->FuelTime = 0.0f;
    hit->Ignition();
    Frame(0.05f);
    EXPECT_EQ(hit->transform().localScale(), engine::Vector3::One());
    const engine::Vector3 velocity = hit->Rigidbody->velocity();
    EXPECT_TRUE(std::isfinite(velocity.y));
    EXPECT_GT(velocity.y, 0.0f) << "a finished trajectory lifts at its last value";
    EXPECT_TRUE(hit->gameObject().activeSelf()) << "no fuel limit";
}

TEST_F(HitComponent, AShotFlyingIntoAHitBoxDamagesThroughTheEnginesContact) {
    hit->transform().SetPosition({0.0f, 0.0f, 3.0f});
    hit->Rigidbody->SetVelocity({0.0f, 0.0f, 10.0f});
    // The 2 m to the target take at most 0.2 s at 10 m/s. The frame limit turns a miss into a
    // failed assertion instead of an endless loop.
    for (int i = 0; i < 30 && damage->Applied.empty(); ++i)
        Frame();
    ASSERT_EQ(damage->Applied.size(), 1u);
    EXPECT_EQ(damage->Applied[0].HitPart, HitPart::Torso);
    EXPECT_EQ(damage->Applied[0].Target.Get(), target);
    EXPECT_EQ(damage->Applied[0].CastId, hit->CastId);
}

}  // namespace
