/*
 * Checks what one tick of a character does: the order of its steps, the values its start draws,
 * the anchoring to a leader, the alarm and burning. Traced subclasses write step names to one
 * shared list, which turns call order into something a test can compare. Damage goes to a recorder
 * that keeps the requests and takes no health, so a fire can be followed to its end. Delays drawn
 * at random are compared as ranges.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/characters/IDamageSystem.h"
#include "game/characters/WeaponControl.h"
#include "game/core/CharacterProfile.h"
#include "game/core/Provider.h"
#include "tests/game/characters/CharacterFixture.h"

namespace {

// One list for the character and its AI, so calls from both appear in the order they were made. It
// outlives a test, which is why SetUp empties it.
std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

class TracedAI final : public game::AIControl {
public:
    void UpdateManaged() override {
        Trace().push_back("AIControl.UpdateManaged");
        game::AIControl::UpdateManaged();
    }
    // Records and stops there: without the real AI step, the trace does not depend on what the AI
    // would decide.
    void UpdateAI() override { Trace().push_back("AIControl.UpdateAI"); }
};

// The animation, state and team steps record their name and then run the real code; the player and
// rotation steps record alone, so their real code does not run in these tests.
class TracedCharacter final : public game::CharacterControl {
public:
    void UpdateAnimationInfo() override {
        Trace().push_back("UpdateAnimationInfo");
        game::CharacterControl::UpdateAnimationInfo();
    }
    void UpdateState() override {
        Trace().push_back("UpdateState");
        game::CharacterControl::UpdateState();
    }
    void UpdateTeamState() override {
        // The flag is read before the real step runs, so the trace shows what the step was called
        // with even if it changes the flag.
        Trace().push_back(Flags.IsTeamStateChanged ? "UpdateTeamState(changed)" : "UpdateTeamState");
        game::CharacterControl::UpdateTeamState();
    }
    void UpdatePlayer() override { Trace().push_back("UpdatePlayer"); }
    void UpdateRotation() override { Trace().push_back("UpdateRotation"); }
};

class CharacterUpdateTest : public test::CharacterFixture {
protected:
    TracedCharacter& Traced(const std::string& name, int team, bool ai) {
        engine::GameObject& object = world.Spawn(name);
        object.SetActive(false);
        TracedCharacter& character = *object.AddComponent<TracedCharacter>();
        character.StaticFields.Team = team;
        character.Flags.IsAI = ai;
        engine::GameObject& aiObject = world.Spawn(name + "AI");
        aiObject.transform().SetParent(&object.transform(), false);
        aiObject.AddComponent<TracedAI>();
        object.SetActive(true);
        return character;
    }
    void SetUp() override { Trace().clear(); }
};

TEST_F(CharacterUpdateTest, OneTickRunsItsStepsInOrderForThePlayerAnOpponentTheDeadAndTheMap) {
    TracedCharacter& player = Traced("Player", 0, false);
    TracedCharacter& grunt = Traced("Grunt", 1, true);
    Frame();  // start: both join their rosters, which marks their teams changed
    player.Flags.IsTeamStateChanged = false;
    grunt.Flags.IsTeamStateChanged = false;
    Trace().clear();

    // Ticked by hand instead of through Frame(), so the trace holds one character at a time; the
    // dashes mark where one tick ends.
    player.UpdateManaged();
    Trace().push_back("--");
    grunt.UpdateManaged();
    Trace().push_back("--");
    grunt.Flags.IsDead = true;
    grunt.UpdateManaged();
    Trace().push_back("--");
    level->SetGameStatus(game::GameStatus::Map);
    // Set while the map is open, where the tick stops after UpdateState. The team step is not
    // reached, so the mark waits and shows up as changed in the first tick after play resumes.
    player.Flags.IsTeamStateChanged = true;
    player.UpdateManaged();
    Trace().push_back("--");
    level->SetGameStatus(game::GameStatus::Playing);
    player.UpdateManaged();

    EXPECT_THAT(Trace(),
                testing::ElementsAre("UpdateAnimationInfo", "UpdateState", "AIControl.UpdateManaged",
                                     "UpdateTeamState", "UpdatePlayer", "UpdateRotation", "--",
                                     "UpdateAnimationInfo", "UpdateState", "AIControl.UpdateManaged",
                                     "UpdateTeamState", "AIControl.UpdateAI", "UpdateRotation", "--",
                                     "UpdateAnimationInfo", "--", "UpdateAnimationInfo", "UpdateState", "--",
                                     "UpdateAnimationInfo", "UpdateState", "AIControl.UpdateManaged",
                                     "UpdateTeamState(changed)", "UpdatePlayer", "UpdateRotation"));
}

TEST_F(CharacterUpdateTest, TheRosterTicksEveryMemberAndTheFirstPlayingTickRecordsTheSpawn) {
    TracedCharacter& player = Traced("Player", 0, false);
    player.transform().SetPosition({1.0f, 0.0f, 2.0f});
    Frame();
    Trace().clear();
    Frame();
    EXPECT_THAT(Trace(), testing::Contains("UpdateState"));
    EXPECT_TRUE(player.Flags.IsIntialized);
    EXPECT_EQ(player.Fields.spawnPosition, engine::Vector3(1.0f, 0.0f, 2.0f));
}

TEST_F(CharacterUpdateTest, StartJoinsTheRosterAndDrawsTheStartValues) {
    game::CharacterControl& grunt = MakeCharacter("Grunt", 2, true, {4.0f, 0.0f, 0.0f});
    Frame();
    ASSERT_EQ(level->Teams[2].Characters.size(), 1u);
    // Drawn at random, so the test can check no more than the ranges: 0 up to but not including
    // 1000 for the seed, 1 to 4 for the fire time.
    EXPECT_GE(grunt.StaticFields.Seed, 0.0f);
    EXPECT_LT(grunt.StaticFields.Seed, 1000.0f);
    EXPECT_GE(grunt.Timings.aiNextFireTime, 1.0f);
    EXPECT_LE(grunt.Timings.aiNextFireTime, 4.0f);
    EXPECT_EQ(grunt.Fields.startPosition, engine::Vector3(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(grunt.AnchorRange, 60.0f);  // no leader: anchored at its start position
    // Destroyed at once and not at the end of a frame, so the roster must be empty without another
    // tick.
    engine::Object::DestroyImmediate(&grunt.gameObject());
    EXPECT_TRUE(level->Teams[2].Characters.empty());
}

TEST_F(CharacterUpdateTest, AFollowerIsAnchoredToItsLeaderAtAQuarterOfTheRadius) {
    game::CharacterControl& chief = MakeCharacter("Chief", 1, true, {0.0f, 0.0f, 5.0f});
    chief.StaticFlags.IsTeamLeader = true;
    game::CharacterControl& grunt = MakeCharacter("Grunt", 1, true);
    Frame();
    Frame();  // the roster update names the leader and marks the team changed; the next tick re-anchors
    Frame();
    EXPECT_EQ(grunt.AnchorLeader.Get(), &chief);
    // A quarter of the default radius: 60 / 4 = 15. The leader has nobody to follow and keeps the
    // full 60.
    EXPECT_EQ(grunt.AnchorRange, 15.0f);
    EXPECT_EQ(chief.AnchorRange, 60.0f);
}

TEST_F(CharacterUpdateTest, AStateStepWithoutAProfileOrGhostMaterialChangesNothingItCannot) {
    game::CharacterControl& player = MakeCharacter("Player", 0, false);
    Frame();
    player.StaticFields.Health = 42.0f;
    // Has to get through with no profile to write to. The same call with a profile and permanent
    // death set copies the health of 42 into it.
    player.UpdateState();  // no profile bound yet
    player.CharacterProfile = std::make_shared<game::CharacterProfile>();
    player.CharacterProfile->IsPermanentDeath = true;
    player.UpdateState();
    EXPECT_EQ(player.CharacterProfile->Health, 42.0f);
    EXPECT_FALSE(player.Flags.IsGhost);  // the configuration authors no ghost material
}

TEST_F(CharacterUpdateTest, InCombatKeepsTheCharacterAlarmed) {
    game::CharacterControl& grunt = MakeCharacter("Grunt", 1, true);
    const float now = Frame();
    grunt.Timings.lastHit = now;
    grunt.UpdateState();
    EXPECT_GE(grunt.Timings.alarmDelay, now + 0.1f);
    EXPECT_LE(grunt.Timings.alarmDelay, now + 0.25f);
    // The tolerance covers rounding: both times are floats, and their difference may fall just
    // outside 7.5 to 15.
    EXPECT_GE(grunt.Timings.alarmTime - grunt.Timings.alarmDelay, 7.5f - 1e-4f);
    EXPECT_LE(grunt.Timings.alarmTime - grunt.Timings.alarmDelay, 15.0f + 1e-4f);
}

// Burning.
class RecordingDamage final : public engine::Behaviour, public game::IDamageSystem {
public:
    // Keeps the request and reports success without lowering health, so the victim does not die of
    // its burns in the middle of a test.
    bool ApplyDamage(const game::DamageInfo& info) override {
        applied.push_back(info);
        return true;
    }
    float GetDamageDone(const game::CharacterControl*, const game::CharacterControl*, float) const override {
        return 0.0f;
    }
    float GetDamageRecieved(const game::CharacterControl&, float) const override { return 0.0f; }
    std::vector<game::DamageInfo> applied;
};

class BurningTest : public test::CharacterFixture {
protected:
    void SetUp() override {
        damage = &world.Spawn<RecordingDamage>("Damage");
        game::Provider<game::IDamageSystem>::Set(*damage);
        victim = &MakeCharacter("Victim", 1, true);
        arsonist = &MakeCharacter("Arsonist", 0, false);
        engine::GameObject& torch = world.Spawn("Torch");
        // The fire is told of the weapon alone; the tests expect its damage to name the arsonist,
        // whose child the torch is.
        torch.transform().SetParent(&arsonist->transform(), false);
        burner = torch.AddComponent<game::WeaponControl>();
        Frame();
    }
    RecordingDamage* damage = nullptr;
    game::CharacterControl* victim = nullptr;
    game::CharacterControl* arsonist = nullptr;
    game::WeaponControl* burner = nullptr;
};

TEST_F(BurningTest, DamageStartsAtOnceEachFrameAsANewCastAndTheAnimationFollowsWithinTwoSeconds) {
    const float caught = engine::Time::time();
    victim->Timings.burnTime = caught + 3.0f;
    victim->Fields.Burner = burner;
    for (int frame = 0; frame < 30; ++frame)
        Frame();
    ASSERT_EQ(damage->applied.size(), 30u);
    for (std::size_t i = 0; i < damage->applied.size(); ++i) {
        const game::DamageInfo& info = damage->applied[i];
        // 15 to 24 damage a second, scaled by the length of one frame; the margin is for rounding.
        EXPECT_GE(info.Damage, 15.0f * test::TestWorld::kFrame - 1e-6f);
        EXPECT_LE(info.Damage, 24.0f * test::TestWorld::kFrame + 1e-6f);
        EXPECT_TRUE(info.Flameable);
        EXPECT_EQ(info.Target.Get(), victim);
        EXPECT_EQ(info.Source.Get(), arsonist);
        // Compares neighbouring frames, so damage that reused the previous frame's cast would be
        // noticed.
        if (i > 0) EXPECT_NE(info.CastId, damage->applied[i - 1].CastId);
    }
    EXPECT_GE(victim->Timings.burnDelayTime, caught + 0.1f);
    EXPECT_LE(victim->Timings.burnDelayTime, caught + 2.1f);
    for (int frame = 0; frame < 121; ++frame)
        Frame();  // past the latest burn delay
    EXPECT_TRUE(victim->Flags.IsBurning);
}

TEST_F(BurningTest, TheFireEndsWithItsTimeAndClearsEveryBurnMark) {
    // 2.5 seconds leaves a gap after the latest burn delay of 2.1. The 140 frames are to end
    // inside it, with the victim burning, and the next 30 to run past the end.
    victim->Timings.burnTime = engine::Time::time() + 2.5f;
    victim->Fields.Burner = burner;
    for (int frame = 0; frame < 140; ++frame)
        Frame();
    ASSERT_TRUE(victim->Flags.IsBurning);
    for (int frame = 0; frame < 30; ++frame)
        Frame();
    EXPECT_FALSE(victim->Flags.IsBurning);
    EXPECT_EQ(victim->Timings.burnTime, 0.0f);
    EXPECT_EQ(victim->Timings.burnDelayTime, 0.0f);
    // Remembered after the fire is out: one more frame must add nothing to it.
    const std::size_t dealt = damage->applied.size();
    Frame();
    EXPECT_EQ(damage->applied.size(), dealt);
}

TEST_F(BurningTest, AFireWithoutABurnerDealsNoDamageButStillBurns) {
    // The burner is left unset, so there is no weapon to deal damage for. The run is long enough
    // for the burning mark to be set all the same.
    victim->Timings.burnTime = engine::Time::time() + 3.0f;
    for (int frame = 0; frame < 150; ++frame)
        Frame();
    EXPECT_TRUE(damage->applied.empty());
    EXPECT_TRUE(victim->Flags.IsBurning);
}

}  // namespace
