/*
 * Pins down where an opponent decides to go, read from the point it steers to and the timers it
 * leaves behind, not from movement. A test places characters, sets targets, timers and remembered
 * points by hand, then asks for a decision through UpdateAI or calls the evading, wandering or
 * destination step directly. Times are set relative to the engine clock, which has to be read
 * again after a fighter is spawned because spawning runs a frame. Exact points are expected where
 * the situation settles them, and bounds on distance or time where it leaves room.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterTemplate.h"
#include "tests/game/characters/AIFixture.h"

namespace {

using engine::Vector3;

constexpr float kNear = 0.05f;

// Height is left out, so a point set higher or lower on the floor does not count as farther away.
float Planar(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// One opponent at the origin facing +z; what it decides shows in the point it steers to (poiDump).
class DecisionTest : public test::AIFixture {
protected:
    void SetUp() override {
        AIFixture::SetUp();
        me = &Fighter("Opponent", 1, {});
        // Read after Fighter, which runs a frame; a value taken earlier would lag behind the clock
        // the decisions use.
        now = engine::Time::time();
    }
    // Runs no frame, so repeated calls decide at the same clock time and the timers a test has set
    // do not run down between them.
    Vector3 Decide() {
        me->AiControl->UpdateAI();
        return me->Fields.poiDump;
    }
    // The opponent's target, standing where it was last seen (scorings are kept away).
    game::CharacterControl& Foe(Vector3 at) {
        game::CharacterControl& foe = Fighter("Foe", 2, at);
        // Perception runs once before the target is set by hand, since it may choose or drop one
        // itself. Moving EnemyCheck 100 s ahead then holds off the next scoring, and now is read
        // again because the new fighter cost a frame.
        me->AiControl->UpdateManaged();
        me->AiControl->UpdateTarget();
        me->Timings.EnemyCheck = engine::Time::time() + 100.0f;
        me->Target = &foe;
        now = engine::Time::time();
        return foe;
    }
    game::CharacterControl* me = nullptr;
    float now = 0.0f;
};

TEST_F(DecisionTest, ATradingCharacterStandsAndKeepsItsLastTarget) {
    me->Fields.lastTarget = {5, 0, 5};
    me->Flags.IsTrading = true;
    EXPECT_EQ(Decide(), me->transform().position());
    EXPECT_EQ(me->Fields.lastTarget, Vector3(5, 0, 5));
}

TEST_F(DecisionTest, AStandStillDestinationIsNotRemembered) {
    me->Fields.lastTarget = {5, 0, 5};
    // A marker that differs from now, as the clock is already past the level's first two seconds.
    // It shows that the zero destination leaves moveTime alone, while the real destination below
    // stamps it with now.
    me->Timings.moveTime = 1.0f;
    me->AiControl->SetDestination(Vector3::Zero());
    EXPECT_EQ(me->Fields.poiDump, me->transform().position());
    EXPECT_EQ(me->Fields.lastTarget, Vector3(5, 0, 5));
    EXPECT_EQ(me->Timings.moveTime, 1.0f);
    me->AiControl->SetDestination({1, 0, 2});
    EXPECT_EQ(me->Fields.lastTarget, Vector3(1, 0, 2));
    EXPECT_EQ(me->Timings.moveTime, now);
}

TEST_F(DecisionTest, APointOfInterestComesFirst) {
    engine::GameObject& poi = world.Spawn("Poi");
    poi.transform().SetPosition({3, 0, 3});
    me->POI = &poi.transform();
    // Burning would otherwise send the opponent running, so this shows that the point of interest
    // outranks it.
    me->Timings.burnTime = now + 5.0f;
    EXPECT_EQ(Decide(), Vector3(3, 0, 3));
}

TEST_F(DecisionTest, ABurningOpponentRunsCirclesOfUpToTenMetresWhateverItsTarget) {
    Foe({0, 0, 5});
    me->Timings.burnTime = now + 5.0f;
    const float fleeTime = me->Timings.fleeTime;
    // Thirty decisions sample the running points. The offset may reach 10 m on x and on z at once,
    // so the bound is the diagonal, about 14.14 m, plus a little for rounding.
    for (int frame = 0; frame < 30; ++frame) {
        const Vector3 point = Decide();
        EXPECT_LE(Planar(point, me->transform().position()), 10.0f * std::sqrt(2.0f) + 1e-4f);
    }
    EXPECT_EQ(me->Timings.fleeTime, fleeTime) << "burning is not fleeing";
}

TEST_F(DecisionTest, AnUnarmedOpponentWithATargetFleesAwayAndStaysAlarmed) {
    Floor(20.0f);
    Foe({0, 0, 5});
    me->Timings.fleeCheckTime = now - 10.0f;  // the pause between flee steps is over
    const Vector3 point = Decide();
    EXPECT_NEAR(point.x, 0.0f, kNear);
    EXPECT_NEAR(point.z, -5.0f, kNear);
    EXPECT_EQ(me->Timings.fleeCheckTime, now);
    EXPECT_GE(me->Timings.fleeTime, now);
    EXPECT_GT(me->Timings.alarmTime, now + 1.0f - 1e-4f);
}

TEST_F(DecisionTest, BetweenFleeStepsTheLastDestinationIsKept) {
    Floor(20.0f);
    Foe({0, 0, 5});
    me->Fields.lastTarget = {2, 0, -3};
    // A flee step was chosen at this very moment, so the pause is still running and the remembered
    // point is returned instead of a new one.
    me->Timings.fleeCheckTime = now;
    EXPECT_EQ(Decide(), Vector3(2, 0, -3));
}

// Flee points.
struct EvadeCase {
    std::string name;
    std::vector<Vector3> enemies;
    bool floor;
    float leash;  // the anchor's range around the start position
    Vector3 expected;
};

class EvadeTest : public test::AIFixture, public testing::WithParamInterface<EvadeCase> {};

// The distance is asked of EvadeSimple directly, with a step of 5 m. Eight candidate points are
// expected in each case, also where none can be walked to and the fighter stays where it is.
TEST_P(EvadeTest, TakesTheFarthestWayFromTheEnemiesAtLeastHalfAStep) {
    const EvadeCase& c = GetParam();
    if (c.floor) Floor(20.0f);
    game::CharacterControl& me = Fighter("Opponent", 1, {});
    std::vector<engine::Handle<game::CharacterControl>> enemies;
    for (const Vector3& at : c.enemies)
        enemies.emplace_back(&Fighter("Enemy", 2, at));
    me.AnchorRange = c.leash;
    const Vector3 point = me.AiControl->EvadeSimple(enemies.front().Get(), enemies, 5.0f);
    EXPECT_NEAR(point.x, c.expected.x, kNear);
    EXPECT_NEAR(point.z, c.expected.z, kNear);
    EXPECT_EQ(me.AiControl->evadePositions.size(), 8u);
}

// Enemies at (5, 0, 0) and (0, 0, 5) have their mean at (2.5, 0, 2.5), and 5 m straight away from
// it is -5 / sqrt(2) = -3.5355 on both axes. A leash of 4 cuts the step to 4 m, still above the
// half step of 2.5 m. A leash of 2 leaves less than that, so the fighter keeps its place at the
// origin.
INSTANTIATE_TEST_SUITE_P(
    Decisions, EvadeTest,
    testing::Values(
        EvadeCase{"AwayFromTheOnlyEnemy", {{0, 0, 5}}, true, 60.0f, {0, 0, -5}},
        EvadeCase{"AwayFromTheGroupsMean", {{5, 0, 0}, {0, 0, 5}}, true, 60.0f, {-3.5355f, 0, -3.5355f}},
        EvadeCase{"TheLeashShortensTheStep", {{0, 0, 5}}, true, 4.0f, {0, 0, -4}},
        EvadeCase{"ALeashShorterThanHalfAStepKeepsItInPlace", {{0, 0, 5}}, true, 2.0f, {}},
        EvadeCase{"NoWalkableWayKeepsItInPlace", {{0, 0, 5}}, false, 60.0f, {}}),
    [](const testing::TestParamInfo<EvadeCase>& info) { return info.param.name; });

TEST_F(DecisionTest, FleeingFromNobodyIsRefusedWithAnError) {
    // Without a target or a list there is no direction to flee in. The call must still return a
    // usable point, the fighter's own position, and log exactly one error.
    EXPECT_EQ(me->AiControl->EvadeSimple(nullptr, {}, 5.0f), me->transform().position());
    EXPECT_EQ(world.log().Errors(), std::vector<std::string>{"AI 'Opponent': no target to flee from"});
}

// Fighting: the opponent at the origin holds a weapon and has a target ahead on +z.
struct FightCase {
    std::string name;
    game::WeaponType type;
    game::FloatRange range;
    Vector3 target;
    Vector3 targetHeading;  // where the target walks to
    int crowd;              // characters already head to head with the target
    bool evading;           // a back-off is still running
    Vector3 expected;
};

class FightTest : public test::AIFixture, public testing::WithParamInterface<FightCase> {};

TEST_P(FightTest, ChoosesWhereToStandAroundItsTarget) {
    const FightCase& c = GetParam();
    game::CharacterControl& me = Fighter("Fighter", 1, {});
    game::CharacterControl& target = Fighter("Target", 2, c.target);
    Arm(me, c.type, c.range);
    const float now = engine::Time::time();
    me.Target = &target;
    // A running back-off must end at lastMoveTarget, set below to a point that no other case
    // expects. No frame runs between these settings and UpdateAI, so the decision reads them as
    // given here.
    me.Timings.EvadeTime = c.evading ? now + 1.0f : 0.0f;
    me.Fields.lastMoveTarget = {1, 0, -2};
    // A heading equal to the target's own position means that it stands still and the aim point is
    // not shifted.
    target.Fields.lastMoveTarget = c.targetHeading;
    target.Fields.MeleeCount = c.crowd;
    me.AiControl->UpdateAI();
    EXPECT_NEAR(me.Fields.poiDump.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(me.Fields.poiDump.z, c.expected.z, 1e-3f);
    EXPECT_EQ(me.Timings.lostTargetTime, 0.0f) << "a fight ends any pursuit";
}

constexpr game::WeaponType kRifle = game::WeaponType::Twohand;
constexpr game::WeaponType kBlade = game::WeaponType::Melee;

INSTANTIATE_TEST_SUITE_P(
    Decisions, FightTest,
    testing::Values(
        // 0.05 m inside the minimum range, seen from the target.
        FightCase{"TooCloseBacksOff", kRifle, {3, 20}, {0, 0, 1}, {0, 0, 1}, 0, false, {0, 0, -1.95f}},
        FightCase{"ABackOffKeepsItsCourse", kRifle, {3, 20}, {0, 0, 1}, {0, 0, 1}, 0, true, {1, 0, -2}},
        // The aim point leads the target 0.75 m toward where it walks.
        FightCase{"ApproachesLeadingAMovingTarget",
                  kRifle,
                  {2, 10},
                  {0, 0, 20},
                  {5, 0, 20},
                  0,
                  false,
                  {0.6769f, 0, 18.0514f}},
        // A strafing point would lie farther from the target than the rifle's reach.
        FightCase{"ACrowdedTargetHoldsItBack", kRifle, {2, 10}, {0, 0, 20}, {0, 0, 20}, 4, false, {}},
        FightCase{"ABladeClosesIn", kBlade, {0.5f, 1.5f}, {0, 0, 10}, {0, 0, 10}, 0, false, {0, 0, 9.55f}},
        FightCase{
            "ABladeInReachHoldsItsGround", kBlade, {0.5f, 1.5f}, {0, 0, 1.2f}, {0, 0, 1.2f}, 0, false, {}}),
    [](const testing::TestParamInfo<FightCase>& info) { return info.param.name; });

TEST_F(DecisionTest, ABackOffRunsForOneToTwoSeconds) {
    Foe({0, 0, 1});
    Arm(*me, game::WeaponType::Twohand, {3, 20});
    // No back-off is running, so the foe at 1 m, inside the minimum range of 3, makes this
    // decision start one and set its end.
    me->Timings.EvadeTime = 0.0f;
    Decide();
    EXPECT_GE(me->Timings.EvadeTime, now + 1.0f);
    EXPECT_LE(me->Timings.EvadeTime, now + 2.0f);
}

TEST_F(DecisionTest, AnArmedOpponentThatCannotFleeNeverFlees) {
    Foe({0, 0, 5});
    Arm(*me, game::WeaponType::Twohand, {1, 20});
    me->CharacterTemplate = std::make_shared<game::CharacterTemplate>();  // CanFlee off
    // At 1 health against 1000 the comparison of the teams speaks for fleeing, so CanFlee alone
    // holds the opponent back.
    level->Teams[1].TotalHealth = 1.0f;
    level->Teams[2].TotalHealth = 1000.0f;
    const float fleeTime = me->Timings.fleeTime;
    Decide();
    EXPECT_EQ(me->Timings.fleeTime, fleeTime);
}

TEST_F(DecisionTest, AnArmedOpponentThatCanFleeFleesFromAStrongerTeam) {
    Foe({0, 0, 5});
    Arm(*me, game::WeaponType::Twohand, {1, 20});
    auto kind = std::make_shared<game::CharacterTemplate>();
    kind->CanFlee = true;  // and a flee ratio of 2
    me->CharacterTemplate = kind;
    level->Teams[1].TotalHealth = 50.0f;
    level->Teams[2].TotalHealth = 100.0f;
    // Zero is a marker: the first decision, at equal strength, must leave it, and the second must
    // replace it with a time not before now.
    me->Timings.fleeTime = 0.0f;
    Decide();
    EXPECT_EQ(me->Timings.fleeTime, 0.0f) << "50 x 2 is not below 100";
    level->Teams[2].TotalHealth = 101.0f;
    Decide();
    EXPECT_GE(me->Timings.fleeTime, now);
    EXPECT_GT(me->Timings.alarmTime, now);
}

// A lost target, idling and wandering.
TEST_F(DecisionTest, ALostTargetIsPursuedToWhereItWasLastSeenThenToTheLastDestination) {
    game::CharacterControl& foe = Fighter("Foe", 2, {0, 0, 40});
    me->Target.Reset();
    me->Fields.lastCharacterTarget = &foe;
    me->Fields.lastCharacterTargetSeen = {3, 0, 4};
    me->Fields.lastTarget = {1, 0, 1};
    me->Timings.lostTargetTime = engine::Time::time() + 5.0f;
    EXPECT_EQ(Decide(), Vector3(3, 0, 4));
    foe.Flags.IsDead = true;
    // Set again because the first decision may have stored its own destination here. With the foe
    // dead, the place where it was last seen no longer counts, though the pursuit time is still
    // running.
    me->Fields.lastTarget = {1, 0, 1};
    EXPECT_EQ(Decide(), Vector3(1, 0, 1));
}

TEST_F(DecisionTest, AfterThePursuitAnIdleOpponentInsideItsAnchorStands) {
    me->Timings.lostTargetTime = now - 1.0f;
    me->Timings.idleTime = now + 5.0f;
    EXPECT_EQ(Decide(), me->transform().position());
}

TEST_F(DecisionTest, AnOpponentOutsideItsAnchorWandersBackToItsCentre) {
    me->transform().SetPosition({100, 0, 0});
    // Cleared so that no earlier wander point counts in the result. The character itself stands
    // 100 m away, so a point within the bound can only come from the centre of the anchor.
    me->Fields.wanderPosition = Vector3::Zero();
    me->Timings.lostTargetTime = now - 1.0f;
    me->Timings.idleTime = now + 5.0f;
    const Vector3 point = Decide();
    EXPECT_LE(Planar(point, me->Fields.startPosition), 10.0f * std::sqrt(2.0f) + 1e-4f);
}

TEST_F(DecisionTest, AnAlarmedOpponentWandersForWhatIsLeftOfItsAlarm) {
    Floor(20.0f);
    me->SetAlarm(0.0f, 4.0f, 4.0f);
    // One frame uses up a little of the 4 s alarm, so the wander lasts slightly less than 4 s but
    // well over 3.
    Frame();
    me->Timings.lostTargetTime = engine::Time::time() - 1.0f;
    me->Timings.idleTime = engine::Time::time() + 5.0f;
    const Vector3 point = Decide();
    EXPECT_NE(point, me->transform().position()) << "an alarm ends the idling";
    EXPECT_GT(me->Timings.wanderDuration, 3.0f);
    EXPECT_LE(me->Timings.wanderDuration, 4.0f);
}

TEST_F(DecisionTest, AnAnchorWithoutItsObjectIsLoggedOnceAndTheStartPositionServes) {
    me->transform().SetPosition({100, 0, 0});
    me->Anchor.sceneObject.Reset();
    me->AnchorLeader.Reset();
    me->Timings.lostTargetTime = now - 1.0f;
    me->Fields.wanderPosition = Vector3::Zero();
    EXPECT_LE(Planar(Decide(), me->Fields.startPosition), 10.0f * std::sqrt(2.0f) + 1e-4f);
    // The second decision meets the same missing object, yet the log must still hold a single
    // error.
    Decide();
    EXPECT_EQ(
        world.log().Errors(),
        std::vector<std::string>{"AI 'Opponent': its anchor has no object; it keeps to its start position"});
}

TEST_F(DecisionTest, TheWanderPointMovesAtTheRunAwaySpeed) {
    me->transform().SetPosition({100, 0, 0});  // away from its start, the mesh does not cut the wander short
    me->Fields.wanderPosition = {50, 0, 50};
    // The range of 0 sets no tighter limit here. Starting from (50, 0, 50), one call may shift the
    // point by 8 m/s times the frame time, however far the chosen goal lies.
    const Vector3 point = me->AiControl->WanderSimple({}, 0.0f);
    EXPECT_NEAR(Vector3::Distance(point, {50, 0, 50}), 8.0f * engine::Time::DeltaTime(), 1e-4f);
}

TEST_F(DecisionTest, AShortMaximumRangeTightensTheWander) {
    Floor(20.0f);
    me->Fields.wanderPosition = Vector3::Zero();
    const Vector3 point = me->AiControl->WanderSimple({10, 0, 10}, 2.0f);
    // With a maximum range of 2 the offset is held to 4 m on each axis, about 5.66 m diagonally,
    // instead of 10. It is measured from the centre passed in, so a zero wanderPosition does not
    // tie the point to the world origin.
    EXPECT_LE(Planar(point, {10, 0, 10}), 4.0f * std::sqrt(2.0f) + 1e-4f);
}

}  // namespace
