/*
 * Checks the answers a character derives from its time stamps, flags and position, such as whether
 * it is alarmed, in combat or able to sprint, and how far away others are. SetUp makes one AI
 * character and keeps the frame's time in `now`. The tests write stamps relative to that and ask
 * at once, without a frame in between, so that a window's edge can be hit exactly. The melee test
 * at the end needs no character, as it calls a static function.
 */
#include <gtest/gtest.h>

#include "game/characters/CharacterControl.h"
#include "game/core/CharacterProfile.h"
#include "tests/game/characters/CharacterFixture.h"

namespace {

class StateQueriesTest : public test::CharacterFixture {
protected:
    void SetUp() override {
        character = &MakeCharacter("Grunt", 1, true);
        now = Frame();
    }
    game::CharacterControl* character = nullptr;
    // The time returned by the last Frame. It has to be taken again after a step, or stamps built
    // from it would be older than meant.
    float now = 0.0f;
};

TEST_F(StateQueriesTest, AlarmWindowIsOpenOnlyStrictlyBetweenItsStamps) {
    game::UnitTimings& t = character->Timings;
    t.alarmDelay = now;
    t.alarmTime = now + 1.0f;
    // The window holds for alarmDelay < now < alarmTime, so a stamp equal to the present time
    // closes it at either end.
    EXPECT_FALSE(character->IsAlarmed());  // exactly at the start
    t.alarmDelay = now - 0.01f;
    EXPECT_TRUE(character->IsAlarmed());
    t.alarmTime = now;
    EXPECT_FALSE(character->IsAlarmed());  // exactly at the end
}

TEST_F(StateQueriesTest, FleeingHidesTheSurprise) {
    // The surprise window stays open from now - 1 to now + 1 throughout, so only fleeTime changes
    // the answer.
    game::UnitTimings& t = character->Timings;
    t.surpriseDelay = now - 1.0f;
    t.surpriseTime = now + 1.0f;
    EXPECT_TRUE(character->IsSurprised());
    t.fleeTime = now + 0.5f;
    EXPECT_TRUE(character->IsFleeing());
    EXPECT_FALSE(character->IsSurprised());
    t.fleeTime = now;  // fleeing ends at its stamp
    EXPECT_TRUE(character->IsSurprised());
}

struct CombatCase {
    const char* name;
    float age;  // s since the latest stamp; negative: no stamp at all
    bool victory;
    bool inCombat;
};

class CombatWindowTest : public StateQueriesTest, public testing::WithParamInterface<CombatCase> {};

TEST_P(CombatWindowTest, TheLatestStampKeepsACharacterInCombatForFiveSeconds) {
    const CombatCase& c = GetParam();
    // The oldest stamp used lies 5 seconds back, so at 6 or later it is still at 1 or more.
    while (now < 6.0f)
        now = Frame(0.3f);  // stamps of the past are above 0
    // A negative age leaves lastHit untouched, which is how the NoStamp case works.
    if (c.age >= 0.0f) character->Timings.lastHit = now - c.age;
    level->State().IsVictory = c.victory;
    // The end of the window is excluded: 4.99 seconds is inside, 5.0 is out. In WonRound the stamp
    // is only 1 second old, but the victory overrules it.
    EXPECT_EQ(character->IsInCombat(), c.inCombat);
}

INSTANTIATE_TEST_SUITE_P(Cases, CombatWindowTest,
                         testing::Values(CombatCase{"NoStamp", -1.0f, false, false},
                                         CombatCase{"Fresh", 0.0f, false, true},
                                         CombatCase{"JustInside", 4.99f, false, true},
                                         CombatCase{"FiveSecondsOld", 5.0f, false, false},
                                         CombatCase{"WonRound", 1.0f, true, false}),
                         [](const testing::TestParamInfo<CombatCase>& info) { return info.param.name; });

TEST_F(StateQueriesTest, APermanentlyDeadPlayerIsNeverInCombat) {
    game::CharacterControl& player = MakeCharacter("Player", 0, false);
    player.CharacterProfile = std::make_shared<game::CharacterProfile>();
    player.Timings.lastHit = now;
    // Shows that the stamp alone would put the player in combat, so the change below is due to the
    // permanent death.
    EXPECT_TRUE(player.IsInCombat());
    player.CharacterProfile->IsPermanentDeath = true;
    EXPECT_FALSE(player.IsInCombat());
    EXPECT_TRUE(player.IsGhost());
}

TEST_F(StateQueriesTest, HealthPercentOfAZeroMaximumDoesNotDivideByZero) {
    character->StaticFields.Health = 0.000001f;
    character->StaticFields.MaxHealth = 0.0f;
    // With a maximum of 0 the answer is still an ordinary number, where a bare division would give
    // infinity.
    EXPECT_FLOAT_EQ(character->HealthPct(), 100.0f);
    character->StaticFields.Health = 50.0f;
    character->StaticFields.MaxHealth = 200.0f;
    EXPECT_FLOAT_EQ(character->HealthPct(), 25.0f);
}

TEST_F(StateQueriesTest, DistancesWithoutAPlayerOrTargetAreTheFixedLargeValue) {
    EXPECT_EQ(character->DistanceFromPlayerSq(), 2147483648.0f);
    // The plain distance is the same value as the squared one and not its root, so with no player
    // both read as very far.
    EXPECT_EQ(character->DistanceFromPlayer(), 2147483648.0f);
    EXPECT_EQ(character->DistanceFromTargetSq(), 2147483648.0f);
    game::CharacterControl& player = MakeCharacter("Player", 0, false, {3.0f, 0.0f, 4.0f});
    Frame();  // the player joins its roster at start
    // The offsets 3 and 4 give 9 + 16 = 25, and its root is 5. The target's squared distance below
    // is that same 25.
    EXPECT_FLOAT_EQ(character->DistanceFromPlayer(), 5.0f);
    character->Target = &player;
    EXPECT_FLOAT_EQ(character->DistanceFromTargetSq(), 25.0f);
}

// Starts from a state in which sprinting is allowed and then spoils one condition at a time.
// fireTime is put back to now - 1 before the move is shortened, so that only the move can be the
// cause.
TEST_F(StateQueriesTest, SprintNeedsRunModeAMoveAndAPauseAfterFiring) {
    character->StaticFlags.CanSprint = true;
    character->Flags.Frenzy = true;
    character->MoveVector = {0.0f, 0.0f, 1.0f};
    character->Timings.fireTime = now - 1.0f;
    EXPECT_TRUE(character->CanSprint());
    character->Timings.sprintTime = now + 0.1f;
    EXPECT_TRUE(character->IsSprinting());
    character->Timings.fireTime = now - 0.5f;  // fired exactly half a second ago
    // Exactly half a second is not enough; the pause must be longer.
    EXPECT_FALSE(character->CanSprint());
    character->Timings.fireTime = now - 1.0f;
    character->MoveVector = {0.0f, 0.0f, 0.3f};  // squared length 0.09
    EXPECT_FALSE(character->CanSprint());
}

TEST_F(StateQueriesTest, KnockDownAndTargetedWindows) {
    character->Timings.koTime = now + 0.5f;
    EXPECT_TRUE(character->IsKnockedDown());
    EXPECT_TRUE(character->IsLayingDown());
    EXPECT_FALSE(character->CanNegotiate());
    // A stamp equal to the present time has run out, as with fleeing.
    character->Timings.koTime = now;
    EXPECT_FALSE(character->IsKnockedDown());
    character->Timings.isTargetTime = now - 4.9f;
    EXPECT_TRUE(character->IsTargeted());
    // Like the combat window, this one lasts 5 seconds with its end excluded: 4.9 is inside, 5.0
    // is not.
    character->Timings.isTargetTime = now - 5.0f;
    EXPECT_FALSE(character->IsTargeted());
}

TEST(MeleeClosing, ARangeOfZeroWidthNeverGivesNaN) {
    using game::CharacterControl;
    // Both ends of the range are 1, so a share computed as (1 - 1) / (1 - 1) would be 0 / 0.
    // Expected instead are 1 on the point, 2 beyond it and 0 short of it.
    EXPECT_EQ(CharacterControl::MeleeAttackMotionScale(1.0f, 1.0f, 1.0f, false), 1.0f);
    EXPECT_EQ(CharacterControl::MeleeAttackMotionScale(2.0f, 1.0f, 1.0f, false), 2.0f);
    EXPECT_EQ(CharacterControl::MeleeAttackMotionScale(0.5f, 1.0f, 1.0f, false), 0.0f);
    // A plain share of the range would be 0.4 / 2 = 0.2, so the 0 comes from a stop of its own.
    EXPECT_EQ(CharacterControl::MeleeAttackMotionScale(0.4f, 0.0f, 2.0f, true), 0.0f);  // close enough: stop
    // Halfway between 1 and 2, which gives (1.5 - 1) / (2 - 1) = 0.5.
    EXPECT_FLOAT_EQ(CharacterControl::MeleeAttackMotionScale(1.5f, 1.0f, 2.0f, true), 0.5f);
    EXPECT_FLOAT_EQ(CharacterControl::MeleeAttackMotionScale(3.0f, 1.0f, 2.0f, true),
                    2.0f);  // 1.5 x 2, capped
}

}  // namespace
