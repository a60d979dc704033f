/*
 * Tests what the damage system does with a blow: refusal, relations between the sides, critical
 * hits, range, armour, health and the log. Fighters come from the combat fixture with 100 health
 * and no critical chance, so the health afterwards shows the damage directly. Blows are built by
 * Hit, given a weapon where one matters, and passed to ApplyDamage, whose return value tells
 * whether the blow was accepted. The armour and critical-roll tables call their functions
 * directly, which keeps chance and the other steps out of the numbers.
 */
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/characters/ArmorControl.h"
#include "game/characters/WeaponControl.h"
#include "game/core/Armor.h"
#include "game/core/Provider.h"
#include "game/core/TemplateBehavior.h"
#include "game/core/Weapon.h"
#include "tests/game/combat/CombatFixture.h"

namespace {

using game::HitPart;
using game::UnitRelation;

class DamageSystemTest : public test::CombatFixture {
protected:
    // A weapon under `owner` whose template deals `damage` (min = max) and reaches `range` m.
    game::WeaponControl& Weapon(game::CharacterControl& owner, game::WeaponType type, float damage = 10.0f,
                                float range = 10.0f, float penetration = 0.0f) {
        engine::GameObject& object = world.Spawn("Weapon");
        // Inactive until the parent, template and type are in place, so the components become
        // active on a complete weapon. Nothing here sets Owner; the parent is the one link to the
        // character.
        object.SetActive(false);
        object.transform().SetParent(&owner.transform(), false);
        auto weapon = std::make_shared<game::Weapon>();
        weapon->Config.Damage = {damage, damage};
        weapon->Config.Range = {0.0f, range};
        weapon->Config.ArmorPenetration = penetration;
        m_weapons.push_back(weapon);
        object.AddComponent<game::TemplateBehavior>()->Template = weapon;
        game::WeaponControl& control = *object.AddComponent<game::WeaponControl>();
        control.WeaponType = type;
        object.SetActive(true);
        return control;
    }

    // Wears a chest armour model with these values.
    void Wear(game::CharacterControl& character, float resistance, float threshold) {
        engine::GameObject& object = world.Spawn("Armour");
        object.transform().SetParent(&character.transform(), false);
        auto armor = std::make_shared<game::Armor>();
        armor->DamageResitance = resistance;
        armor->DamageThreshold = threshold;
        game::ArmorControl& model = *object.AddComponent<game::ArmorControl>();
        model.Armor = armor;
        character.Armors = {&model};
        character.Fields.Armor = 0;
        character.Fields.LastArmor = 0;  // nothing to show: the model's looks are not under test
    }

    // A negative amount heals. A castId of 0 marks a blow that is neither logged nor checked as a
    // repeat, so tests that read the log must pass another number.
    game::DamageInfo Hit(game::CharacterControl& source, game::CharacterControl& target, float amount,
                         int castId = 0) {
        game::DamageInfo info;
        info.Source = &source;
        info.Target = &target;
        info.Damage = amount;
        info.CastId = castId;
        return info;
    }

    std::vector<std::shared_ptr<game::Weapon>> m_weapons;
};

TEST_F(DamageSystemTest, RefusesAMissingTargetOrSourceWithAnErrorAndADeadTargetQuietly) {
    game::CharacterControl& a = Fighter("A", 1);
    game::CharacterControl& b = Fighter("B", 2);

    game::DamageInfo noTarget = Hit(a, b, 10.0f);
    noTarget.Target.Reset();
    EXPECT_FALSE(damage->ApplyDamage(noTarget));
    game::DamageInfo noSource = Hit(a, b, 10.0f);
    noSource.Source.Reset();
    EXPECT_FALSE(damage->ApplyDamage(noSource));
    EXPECT_EQ(world.log().Errors(), (std::vector<std::string>{"ApplyDamage Target == null",
                                                              "ApplyDamage Source == null TargetTeam=2"}));

    b.Flags.IsDead = true;
    EXPECT_FALSE(damage->ApplyDamage(Hit(a, b, 10.0f, 7)));
    EXPECT_EQ(b.StaticFields.Health, 100.0f);
    EXPECT_TRUE(damage->DamageLog.empty());
}

TEST_F(DamageSystemTest, FriendsAndTeammatesAreNotHurtButMayBeHealed) {
    auto traders = Faction(1), guards = Faction(2);
    Relate(traders, guards, UnitRelation::Friend);
    game::CharacterControl& trader = Fighter("Trader", 1, traders);
    game::CharacterControl& mate = Fighter("Mate", 1, traders);
    game::CharacterControl& guard = Fighter("Guard", 2, guards);
    mate.StaticFields.Health = 50.0f;

    EXPECT_FALSE(damage->ApplyDamage(Hit(trader, mate, 10.0f)));
    EXPECT_FALSE(damage->ApplyDamage(Hit(trader, guard, 10.0f)));
    EXPECT_EQ(guard.StaticFields.Health, 100.0f);
    EXPECT_TRUE(damage->ApplyDamage(Hit(trader, mate, -10.0f)));
    EXPECT_EQ(mate.StaticFields.Health, 60.0f);
}

TEST_F(DamageSystemTest, TheFirstBlowBetweenNeutralTeamsMakesThemHostileEvenWhenRefusedAsARepeat) {
    auto bandits = Faction(1), raiders = Faction(2);
    Relate(bandits, raiders, UnitRelation::Neutral);
    game::CharacterControl& bandit = Fighter("Bandit", 1, bandits);
    game::CharacterControl& raider = Fighter("Raider", 2, raiders);
    game::CharacterControl& otherRaider = Fighter("OtherRaider", 2, raiders);

    ASSERT_TRUE(damage->ApplyDamage(Hit(bandit, raider, 10.0f, 5)));
    // OtherRaider was never struck and is asked about from the other side, so one blow reaches
    // beyond the two who fought and holds in both directions.
    EXPECT_EQ(factions->GetUnitRelation(otherRaider, bandit), UnitRelation::Hostle);

    // A later level starts neutral; a repeated cast still turns the pair hostile before it is refused.
    factions->Initialize();
    // The damage log outlives the new faction state, so cast 5 is still known as a repeat:
    // hostility returns while the health stays at 90, one blow's worth.
    EXPECT_FALSE(damage->ApplyDamage(Hit(bandit, raider, 10.0f, 5)));
    EXPECT_EQ(factions->GetUnitRelation(bandit, raider), UnitRelation::Hostle);
    EXPECT_EQ(raider.StaticFields.Health, 90.0f);
}

// A repeat is recognised by cast number and target together. The 30 is refused though it is
// larger, since the first blow of a cast is the one that counts.
TEST_F(DamageSystemTest, OneCastHurtsATargetOnceButReachesAnotherTarget) {
    game::CharacterControl& shooter = Fighter("Shooter", 1);
    game::CharacterControl& first = Fighter("First", 2);
    game::CharacterControl& second = Fighter("Second", 2);

    EXPECT_TRUE(damage->ApplyDamage(Hit(shooter, first, 10.0f, 42)));
    EXPECT_FALSE(damage->ApplyDamage(Hit(shooter, first, 30.0f, 42)));
    EXPECT_TRUE(damage->ApplyDamage(Hit(shooter, second, 10.0f, 42)));
    EXPECT_TRUE(damage->ApplyDamage(Hit(shooter, first, 10.0f, 0)));
    EXPECT_TRUE(damage->ApplyDamage(Hit(shooter, first, 10.0f, 0)));

    EXPECT_EQ(first.StaticFields.Health, 70.0f);
    EXPECT_EQ(second.StaticFields.Health, 90.0f);
    EXPECT_EQ(damage->DamageLog.size(), 2u);  // cast 0 is never logged
}

// Shows the order of the steps: with the threshold first, 10 - 15 would leave nothing to double
// and the health would stay at 100.
TEST_F(DamageSystemTest, ABackStabIsDoubledBeforeTheArmourThreshold) {
    game::CharacterControl& stabber = Fighter("Stabber", 1);
    game::CharacterControl& victim = Fighter("Victim", 2);
    Wear(victim, 0.0f, 15.0f);
    game::WeaponControl& knife = Weapon(stabber, game::WeaponType::Melee, 10.0f);
    game::DamageInfo info = Hit(stabber, victim, 10.0f);
    info.Weapon = &knife;

    stabber.Flags.IsTargetBehind = true;
    ASSERT_TRUE(damage->ApplyDamage(info));
    EXPECT_EQ(victim.StaticFields.Health, 95.0f);  // 2 x 10 - 15
}

// A blow brought down to zero is still accepted, but zero does not count as damage, so the healing
// times are stamped and the damage time stays at 0.
TEST_F(DamageSystemTest, AHitTheArmourAbsorbsStampsAHealNotAHit) {
    game::CharacterControl& source = Fighter("Source", 1);
    game::CharacterControl& target = Fighter("Target", 2);
    Wear(target, 0.0f, 50.0f);
    // Taken after both fighters are made, as each of them advances the time; no frame runs
    // afterwards, so the stamps can be compared exactly.
    const float now = Frame();

    ASSERT_TRUE(damage->ApplyDamage(Hit(source, target, 10.0f)));
    EXPECT_EQ(target.StaticFields.Health, 100.0f);
    EXPECT_EQ(target.Timings.lastHeal, now);
    EXPECT_EQ(source.Timings.lastHealingDone, now);
    EXPECT_EQ(source.Timings.lastDamageDone, 0.0f);
}

struct ArmourCase {
    float resistance, threshold, penetration, damage, expected;
};

class ArmourTable : public testing::TestWithParam<ArmourCase> {};

TEST_P(ArmourTable, ThresholdLessPenetrationThenResistanceCappedAt90) {
    test::TestWorld world;
    const ArmourCase c = GetParam();
    auto armor = std::make_shared<game::Armor>();
    armor->DamageResitance = c.resistance;
    armor->DamageThreshold = c.threshold;
    game::ArmorControl& model = world.Spawn<game::ArmorControl>("Armour");
    model.Armor = armor;
    EXPECT_FLOAT_EQ(model.CalculatePenetrationDamage(c.damage, c.penetration), c.expected);
}

// Penetration can bring the threshold down to 0 but adds no damage beyond that: 15 less 30 still
// leaves 40. The last row needs both steps in order: 20 - 5 = 15, 40 - 15 = 25, and half of that
// is 12.5; resistance first would give 20 - 15 = 5.
INSTANTIATE_TEST_SUITE_P(Armour, ArmourTable,
                         testing::Values(ArmourCase{0, 0, 0, 40, 40}, ArmourCase{50, 0, 0, 40, 20},
                                         ArmourCase{100, 0, 0, 40, 4}, ArmourCase{90, 0, 0, 40, 4},
                                         ArmourCase{0, 15, 0, 40, 25}, ArmourCase{0, 15, 10, 40, 35},
                                         ArmourCase{0, 15, 30, 40, 40}, ArmourCase{0, 50, 0, 40, 0},
                                         ArmourCase{50, 20, 5, 40, 12.5f}));

// The factor is 1.5 in both directions: 10 takes 15 from 100, and -10 adds 15 to 50.
TEST_F(DamageSystemTest, ACriticalHitWithoutABodyPartIsWorthHalfAgainAndHealsToo) {
    game::CharacterControl& source = Fighter("Source", 1);
    game::CharacterControl& target = Fighter("Target", 2);
    game::DamageInfo blow = Hit(source, target, 10.0f);
    blow.AlwaysCrit = true;

    ASSERT_TRUE(damage->ApplyDamage(blow));
    EXPECT_EQ(target.StaticFields.Health, 85.0f);
    EXPECT_EQ(source.Timings.lastCritUnscaledTime, engine::Time::UnscaledTime());

    target.StaticFields.Health = 50.0f;
    game::DamageInfo heal = Hit(source, target, -10.0f);
    heal.AlwaysCrit = true;
    ASSERT_TRUE(damage->ApplyDamage(heal));
    EXPECT_EQ(target.StaticFields.Health, 65.0f);
}

TEST_F(DamageSystemTest, TheCriticalChanceAddsTheSourcesTheEventsAndTheWeaponsShare) {
    game::CharacterControl& source = Fighter("Source", 1);
    game::CharacterControl& target = Fighter("Target", 2);
    game::WeaponControl& pistol = Weapon(source, game::WeaponType::Melee);
    // Just 1 damage, so the twenty blows below take 20 health and the target lives through them.
    // Cast 0 keeps them from being refused as repeats.
    game::DamageInfo blow = Hit(source, target, 1.0f);
    blow.Weapon = &pistol;

    // The draw lies in [0, 99]: a chance of 0 never crits, a sum of 100 always does.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(damage->ApplyDamage(blow));
    EXPECT_EQ(source.Timings.lastCritUnscaledTime, 0.0f);
    // 40 + 35 + 25 = 100. With one of the three left out the sum would be 75 at best, and the hit
    // could fail to be critical.
    source.StaticFields.CritChance = 40.0f;
    blow.BonusCritChance = 35.0f;
    pistol.BonusCritChance = 25.0f;
    target.StaticFields.Health = 100.0f;
    ASSERT_TRUE(damage->ApplyDamage(blow));
    EXPECT_GT(source.Timings.lastCritUnscaledTime, 0.0f);
    EXPECT_LT(target.StaticFields.Health, 100.0f - 1.0f);  // at least 1.5 with no body part
}

struct RollCase {
    HitPart part;
    int r;
    float modifier;
    const char* flag;  // "", "Stunned", "KnockOut" or "KnockDown"
};

class CriticalRollTable : public testing::TestWithParam<RollCase> {};

TEST_P(CriticalRollTable, GivesTheModifierAndOneFlag) {
    const RollCase c = GetParam();
    const game::CriticalHitRollResult roll = game::DamageSystem::CriticalHitRollFor(c.part, c.r);
    EXPECT_EQ(roll.Modifier, c.modifier);
    // Made a string so that == compares the text; on the pointers it would compare addresses.
    const std::string flag = c.flag;
    EXPECT_EQ(roll.Stunned, flag == "Stunned");
    EXPECT_EQ(roll.KnockOut, flag == "KnockOut");
    EXPECT_EQ(roll.KnockDown, flag == "KnockDown");
    EXPECT_FALSE(roll.Crippled);
    EXPECT_FALSE(roll.Blindness);
}

// The head rows stand on both sides of two borders: 45 gives no flag and 46 stuns, 70 stuns and 71
// knocks out. With no body part the roll makes no difference, as 0 and 100 both give 1.5. A flag
// need not raise the modifier: the torso has 1.5 at 45 without a flag and at 60 with a stun.
INSTANTIATE_TEST_SUITE_P(
    Roll, CriticalRollTable,
    testing::Values(
        RollCase{HitPart::None, 0, 1.5f, ""}, RollCase{HitPart::None, 100, 1.5f, ""},
        RollCase{HitPart::Head, 0, 2.0f, ""}, RollCase{HitPart::Head, 45, 2.0f, ""},
        RollCase{HitPart::Head, 46, 2.5f, "Stunned"}, RollCase{HitPart::Head, 70, 2.5f, "Stunned"},
        RollCase{HitPart::Head, 71, 2.5f, "KnockOut"}, RollCase{HitPart::Head, 91, 3.0f, "KnockDown"},
        RollCase{HitPart::Torso, 45, 1.5f, ""}, RollCase{HitPart::Torso, 60, 1.5f, "Stunned"},
        RollCase{HitPart::Groin, 90, 2.0f, "KnockOut"}, RollCase{HitPart::Groin, 100, 3.0f, "KnockDown"},
        RollCase{HitPart::Arms, 10, 1.0f, ""}, RollCase{HitPart::Arms, 50, 1.0f, "Stunned"},
        RollCase{HitPart::Legs, 80, 1.5f, "KnockOut"}, RollCase{HitPart::Legs, 95, 2.0f, "KnockDown"}));

struct FalloffCase {
    game::WeaponType type;
    float range, distance, expected;
};

// Takes only the parameter interface, because TestWithParam would bring in testing::Test a second
// time beside the fixture's own.
class RangeFalloff : public DamageSystemTest, public testing::WithParamInterface<FalloffCase> {};

// The shooter stands at the origin, so the target's z is the distance. Beyond the range the damage
// is multiplied by the square of range / distance: 10 / 20 squared is 1/4, and 40 becomes 10.
TEST_P(RangeFalloff, FirearmsFadeWithTheSquareOfTheDistanceBeyondTheirRange) {
    const FalloffCase c = GetParam();
    game::CharacterControl& shooter = Fighter("Shooter", 1);
    game::CharacterControl& target = Fighter("Target", 2, nullptr, {0.0f, 0.0f, c.distance});
    game::DamageInfo shot = Hit(shooter, target, 40.0f);
    shot.Weapon = &Weapon(shooter, c.type, 40.0f, c.range);

    ASSERT_TRUE(damage->ApplyDamage(shot));
    EXPECT_FLOAT_EQ(100.0f - target.StaticFields.Health, c.expected);
}

// At or inside the range the factor stays at 1: distance 5 with range 10 gives 40, not 160. Melee
// and throwable weapons keep their 40 even at twice the range.
INSTANTIATE_TEST_SUITE_P(Falloff, RangeFalloff,
                         testing::Values(FalloffCase{game::WeaponType::Onehand, 10, 20, 10},
                                         FalloffCase{game::WeaponType::Twohand, 10, 10, 40},
                                         FalloffCase{game::WeaponType::BigGun, 10, 5, 40},
                                         FalloffCase{game::WeaponType::Bow, 20, 40, 10},
                                         FalloffCase{game::WeaponType::Melee, 10, 20, 40},
                                         FalloffCase{game::WeaponType::Throwable, 10, 20, 40},
                                         // A firearm without a range keeps its damage.
                                         FalloffCase{game::WeaponType::Onehand, 0, 20, 40}));

// The log records what the blow carried, not what the health lost: 30 is counted although the god
// stays at 95. Healing still works on a god and stops at 100 instead of 125.
TEST_F(DamageSystemTest, HealingStopsAtMaxHealthAndAGodTakesNoDamageButIsStillLogged) {
    game::CharacterControl& source = Fighter("Source", 1);
    game::CharacterControl& god = Fighter("God", 2);
    god.Flags.IsGod = true;
    god.StaticFields.Health = 95.0f;

    ASSERT_TRUE(damage->ApplyDamage(Hit(source, god, 30.0f, 1)));
    EXPECT_EQ(god.StaticFields.Health, 95.0f);
    EXPECT_EQ(damage->GetDamageRecieved(god, 10.0f), 30.0f);
    ASSERT_TRUE(damage->ApplyDamage(Hit(source, god, -30.0f, 2)));
    EXPECT_EQ(god.StaticFields.Health, 100.0f);
}

// 10 x 1.5 = 15 takes the health to exactly 0, which already counts as dead.
TEST_F(DamageSystemTest, HealthLandingOnZeroKillsAndRecordsTheKillingBlow) {
    game::CharacterControl& source = Fighter("Source", 1);
    game::CharacterControl& target = Fighter("Target", 2);
    target.StaticFields.Health = 15.0f;
    game::DamageInfo blast = Hit(source, target, 10.0f);
    blast.AlwaysCrit = true;
    blast.Explosive = true;

    ASSERT_TRUE(damage->ApplyDamage(blast));
    EXPECT_TRUE(target.IsDead());
    EXPECT_EQ(target.Fields.Slayer.Get(), &source);
    EXPECT_TRUE(target.Flags.CriticalDeath);
    EXPECT_TRUE(target.Flags.Exploded);
    EXPECT_FALSE(damage->ApplyDamage(Hit(source, target, 10.0f)));
}

TEST_F(DamageSystemTest, ACriticalKnockDownLaysTheTargetDownForThreeToFiveSecondsUnlessItBurns) {
    game::CharacterControl& source = Fighter("Source", 1);
    game::CharacterControl& target = Fighter("Target", 2);
    game::CharacterControl& burning = Fighter("Burning", 2);
    // Far above 100, so each blow is critical and only the roll on the legs is left to chance.
    source.StaticFields.CritChance = 1000.0f;
    const float now = Frame();

    // Only a knock-down roll lays the target down for that long; retry until one comes.
    for (int i = 0; i < 200 && !(target.Timings.koTime > now + 2.0f); ++i) {
        target.StaticFields.Health = 100.0f;
        game::DamageInfo blow = Hit(source, target, 0.1f);
        blow.HitPart = HitPart::Legs;
        ASSERT_TRUE(damage->ApplyDamage(blow));
    }
    // koTime is a point in time, not a length. No frame runs in the loop, so now is still the
    // moment of the blow that set it.
    EXPECT_GE(target.Timings.koTime, now + 3.0f);
    EXPECT_LE(target.Timings.koTime, now + 5.0f);

    // The blow's Flameable flag makes the difference, not a state of the target: fifty critical
    // hits on the legs leave koTime at 0.
    for (int i = 0; i < 50; ++i) {
        burning.StaticFields.Health = 100.0f;
        game::DamageInfo fire = Hit(source, burning, 0.1f);
        fire.HitPart = HitPart::Legs;
        fire.Flameable = true;
        ASSERT_TRUE(damage->ApplyDamage(fire));
    }
    EXPECT_EQ(burning.Timings.koTime, 0.0f);
}

// Four blows: player to target 10, other to target 5, a heal of 20, and two seconds later player
// to other 7. Each has its own cast number above 0, since blows of cast 0 are not logged. Target
// and source act as filters, and null accepts anyone: 10 + 5 + 7 = 22, with the heal left out.
TEST_F(DamageSystemTest, DamageDoneSumsPositiveLoggedDamageStrictlyInsideTheWindow) {
    game::CharacterControl& player = Fighter("Player", 1);
    game::CharacterControl& other = Fighter("Other", 3);
    game::CharacterControl& target = Fighter("Target", 2);
    ASSERT_TRUE(damage->ApplyDamage(Hit(player, target, 10.0f, 1)));
    ASSERT_TRUE(damage->ApplyDamage(Hit(other, target, 5.0f, 2)));
    ASSERT_TRUE(damage->ApplyDamage(Hit(player, target, -20.0f, 3)));
    world.Steps(20, 0.1f);
    ASSERT_TRUE(damage->ApplyDamage(Hit(player, other, 7.0f, 4)));

    EXPECT_FLOAT_EQ(damage->GetDamageDone(nullptr, nullptr, 3600.0f), 22.0f);
    EXPECT_FLOAT_EQ(damage->GetDamageDone(nullptr, &player, 3600.0f), 17.0f);
    EXPECT_FLOAT_EQ(damage->GetDamageDone(&target, &player, 3600.0f), 10.0f);
    // The window reaches back from the present; 20 steps of 0.1 s have passed, so one second holds
    // the 7 and no longer the 10.
    EXPECT_FLOAT_EQ(damage->GetDamageDone(nullptr, &player, 1.0f), 7.0f);
    EXPECT_FLOAT_EQ(damage->GetDamageRecieved(target, 3600.0f), 15.0f);
    EXPECT_EQ(damage->GetDamageDone(&target, &player, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(damage->GetDamageRecieved(other, 1.0f), 7.0f);
    EXPECT_EQ(damage->GetDamageRecieved(player, 3600.0f), 0.0f);

    damage->Clear();
    EXPECT_EQ(damage->GetDamageDone(nullptr, nullptr, 3600.0f), 0.0f);
    EXPECT_EQ(damage->GetDamageRecieved(target, 3600.0f), 0.0f);
}

// This overload gets the amount from the weapon's template, here 12 to 12, and the source from the
// weapon's owner, so neither is passed in.
TEST_F(DamageSystemTest, AHitComponentsContactDrawsFromTheWeaponAndCreditsItsOwner) {
    game::CharacterControl& shooter = Fighter("Shooter", 1);
    game::CharacterControl& target = Fighter("Target", 2);
    game::WeaponHitSource hit;
    hit.Weapon = &Weapon(shooter, game::WeaponType::Melee, 12.0f);

    ASSERT_TRUE(damage->ApplyDamage(&target, hit, nullptr, HitPart::Torso, 9, {}, {}));
    EXPECT_EQ(target.StaticFields.Health, 88.0f);
    EXPECT_EQ(damage->GetDamageDone(&target, &shooter, 10.0f), 12.0f);

    // Three refusals with one error each: no target, no weapon, and a weapon without an owner.
    // Fresh cast numbers rule out that a repeat was the reason.
    EXPECT_FALSE(damage->ApplyDamage(nullptr, hit, nullptr, HitPart::Torso, 10, {}, {}));
    game::WeaponHitSource unarmed;
    EXPECT_FALSE(damage->ApplyDamage(&target, unarmed, nullptr, HitPart::Torso, 11, {}, {}));
    hit.Weapon->Owner.Reset();
    EXPECT_FALSE(damage->ApplyDamage(&target, hit, nullptr, HitPart::Torso, 12, {}, {}));
    EXPECT_EQ(world.log().Errors().size(), 3u);
    EXPECT_EQ(target.StaticFields.Health, 88.0f);
}

TEST_F(DamageSystemTest, IsOfferedToTheCharactersAndRefusesANonFiniteAmount) {
    game::CharacterControl& source = Fighter("Source", 1);
    game::CharacterControl& target = Fighter("Target", 2);
    ASSERT_EQ(game::Provider<game::IDamageSystem>::Get(), damage);
    // NaN has to be refused before it reaches the health: 100 - NaN is NaN, and no comparison with
    // 0 would then find the target dead.
    EXPECT_FALSE(damage->ApplyDamage(Hit(source, target, std::numeric_limits<float>::quiet_NaN())));
    EXPECT_EQ(target.StaticFields.Health, 100.0f);
    EXPECT_EQ(world.log().Errors().size(), 1u);
}

}  // namespace
