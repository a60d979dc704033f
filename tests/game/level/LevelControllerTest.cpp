/*
 * Steps a level controller frame by frame in a test world and checks the order of managed calls,
 * the clock moved by physics steps, the seeds, status changes, state objects, pausing, the
 * tutorial hint and the reaction to the dungeon generator. A frame-order test sets up rosters and
 * a status, steps once so that new objects start and join, clears the recorded calls, and steps
 * again to see one settled frame. Time, the random generator, analytics records and the tutorial
 * counter are static state shared between the tests.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/assets/JsonReader.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Time.h"
#include "engine/math/Hash.h"
#include "engine/math/Random.h"
#include "engine/math/SeededRandom.h"
#include "engine/render/Camera.h"
#include "game/ui/UIElementController.h"
#include "platform/bt/BehaviorTree.h"
#include "platform/dungeon/DungeonGenerator.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using game::GameStatus;
using platform::Analytics;
using testing::ElementsAre;
using testing::IsEmpty;

class LevelFrame : public test::LevelFixture {};

// The first step starts the spawned objects and enters the Market state; its calls are cleared so
// that only a settled frame is compared. Boss (team 3) is added before Grunt (team 1) and still
// comes last, which shows that rosters run by team key, 0, 1, 3, and not in the order of joining.
TEST_F(LevelFrame, RunsStateThenFlowTreeThenDependantsThenRostersInKeyOrder) {
    AddState(GameStatus::Market, "Market");
    world.Spawn<test::RecordingDependant>("Dependant");
    AddCharacter("Boss", 3, true);
    AddCharacter("Grunt", 1, true);
    AddPlayer();
    level->SetGameStatus(GameStatus::Market);
    world.Step();
    world.ClearCalls();

    world.Step();

    EXPECT_THAT(world.Calls(),
                ElementsAre("Market.OnLevelUpdate", "Flow.Tick", "Dependant.UpdateManaged",
                            "Player.UpdateManaged", "Grunt.UpdateManaged", "Boss.UpdateManaged"));
}

struct BranchCase {
    GameStatus status;
    bool paused;
    std::vector<std::string> ticked;  // besides the flow tree, which ticks in every case
};

class LevelStatusBranch : public test::LevelFixture, public testing::WithParamInterface<BranchCase> {};

// Unpaused, a status ticks both rosters or neither, while a pause replaces that choice: even in
// Menu, where nobody is ticked otherwise, the paused level still updates the player.
TEST_P(LevelStatusBranch, TicksTheRostersOnlyInPlayMarketAndMapAndOnlyThePlayerWhilePaused) {
    AddPlayer();
    AddCharacter("Enemy", 1, true);
    level->SetGameStatus(GetParam().status);
    level->SetIsPaused(GetParam().paused);
    world.Step();
    world.ClearCalls();

    world.Step();

    std::vector<std::string> expected{"Flow.Tick"};
    expected.insert(expected.end(), GetParam().ticked.begin(), GetParam().ticked.end());
    EXPECT_EQ(world.Calls(), expected);
}

const std::vector<std::string> kBoth{"Player.UpdateManaged", "Enemy.UpdateManaged"};
const std::vector<std::string> kPlayerOnly{"Player.UpdateManaged"};
INSTANTIATE_TEST_SUITE_P(
    Statuses, LevelStatusBranch,
    testing::Values(
        BranchCase{GameStatus::Playing, false, kBoth}, BranchCase{GameStatus::Market, false, kBoth},
        BranchCase{GameStatus::Map, false, kBoth}, BranchCase{GameStatus::Menu, false, {}},
        BranchCase{GameStatus::Loading, false, {}}, BranchCase{GameStatus::StartGenerator, false, {}},
        BranchCase{GameStatus::ReadyToStart, false, {}}, BranchCase{GameStatus::EndScreen, false, {}},
        BranchCase{GameStatus::Restart, false, {}}, BranchCase{GameStatus::Exit, false, {}},
        BranchCase{GameStatus::Playing, true, kPlayerOnly}, BranchCase{GameStatus::Menu, true, kPlayerOnly}));

TEST_F(LevelFrame, DropsFinishedCharactersFromTheirRoster) {
    test::RecordingCharacter& enemy = AddCharacter("Enemy", 1, true);
    test::RecordingCharacter& player = AddPlayer();  // a player in the round, so it goes on undecided
    level->SetGameStatus(GameStatus::Playing);
    world.Step();
    // Proves that the enemy did join; without it, a roster that was never filled would pass for
    // one that was emptied below.
    ASSERT_EQ(level->FindTeam(1)->Characters.size(), 1u);

    enemy.Flags.IsDestroyed = true;
    player.Flags.IsDestroyed = true;
    world.ClearCalls();
    world.Step();

    EXPECT_THAT(world.Calls({"UpdateManaged"}), IsEmpty());
    EXPECT_TRUE(level->FindTeam(1)->IsWiped());
}

// Measures the game clock against the physics time that really passed. A run of frames need not
// hold exactly as many physics steps as its length suggests, so the expectations are built from
// the measured span and not from frames times 0.02.
class LevelClock : public test::LevelFixture {
protected:
    // Steps `frames` frames of 0.02 s and returns the game time covered by the physics steps that ran.
    double StepPhysics(int frames) {
        const double before = engine::Time::FixedTime();
        world.Steps(frames, 0.02f);
        return engine::Time::FixedTime() - before;
    }
};

// Covers the clock at normal speed: one second of physics time is one game minute, and health
// grows by 0.01 in the same second. Starting from 2 * 1440 + 360 = 3240 minutes, a span of 1 s
// gives 3241 minutes, a time of day of 361 / 1440 = 0.2507 and 2.2507 days.
TEST_F(LevelClock, AdvancesTheMinutesAndRegeneratesOnEachPhysicsStep) {
    test::RecordingCharacter& player = AddPlayer();
    player.StaticFields.Health = 10.0f;
    profile->WorldState.TotalTimeInMinutes = 2 * 1440.0f + 360.0f;

    const double stepped = StepPhysics(50);

    // Without physics steps `stepped` would be 0, and the minute and health checks below would
    // hold for a clock that never moved.
    ASSERT_GT(stepped, 0.9);
    const float minutes = profile->WorldState.TotalTimeInMinutes;
    EXPECT_NEAR(minutes, 2 * 1440.0 + 360.0 + stepped, 1e-3);
    EXPECT_NEAR(player.StaticFields.Health, 10.0 + stepped * 0.01, 1e-4);
    EXPECT_NEAR(level->levelState.TimeOfTheDay, std::fmod(minutes, 1440.0f) / 1440.0f, 1e-6);
    EXPECT_NEAR(level->levelState.Days, minutes / 1440.0f, 1e-5);
    EXPECT_EQ(level->levelState.LastDay, level->levelState.Days);
    EXPECT_NEAR(level->levelState.Clock.count(), minutes * 60.0, 1e-2);
}

TEST_F(LevelClock, RunsFasterWithTheRoundsFastForward) {
    AddPlayer();
    level->levelState.FastforwardTime = 10.0f;
    const double stepped = StepPhysics(10);
    EXPECT_NEAR(profile->WorldState.TotalTimeInMinutes, stepped * 10.0, 1e-3);
}

TEST_F(LevelClock, StandsStillAtTimeScaleZero) {
    test::RecordingCharacter& player = AddPlayer();
    player.StaticFields.Health = 10.0f;
    engine::Time::SetTimeScale(0.0f);

    EXPECT_EQ(StepPhysics(30), 0.0);
    EXPECT_EQ(profile->WorldState.TotalTimeInMinutes, 0.0f);
    EXPECT_EQ(player.StaticFields.Health, 10.0f);
}

TEST_F(LevelClock, StaticTimeFixesTheTimeOfDayAndDaysWhileTheMinutesGoOn) {
    AddPlayer();
    level->IsStaticTime = true;
    StepPhysics(10);
    EXPECT_GT(profile->WorldState.TotalTimeInMinutes, 0.0f);
    EXPECT_EQ(level->levelState.TimeOfTheDay, 0.5f);
    EXPECT_EQ(level->levelState.Days, 0.4f);
}

TEST_F(LevelClock, RegenerationStopsAtMaxHealthAndWhileDead) {
    test::RecordingCharacter& player = AddPlayer();
    player.StaticFields.MaxHealth = 50.0f;
    player.StaticFields.Health = 49.999f;
    StepPhysics(50);
    EXPECT_EQ(player.StaticFields.Health, 50.0f);

    player.Flags.IsDead = true;
    player.StaticFields.Health = 0.0f;
    StepPhysics(50);
    EXPECT_EQ(player.StaticFields.Health, 0.0f);
    // Two runs of 50 frames come to about 2 minutes, so the clock went on through the second run
    // and the zero health is due to the death flag, not to stopped time.
    EXPECT_GT(profile->WorldState.TotalTimeInMinutes, 1.5f);
}

// A profile is bound here but no player is set, which isolates the player's part: the minutes stay
// at 0 although fast-forward is 3, and the scale falls back to that factor alone.
TEST_F(LevelClock, StandsStillWithoutAPlayerWhoseScaleIsThenTheFastForward) {
    profile = std::make_shared<game::CharacterProfile>();
    level->boundProfile = profile;
    level->levelState.FastforwardTime = 3.0f;
    StepPhysics(10);
    EXPECT_EQ(profile->WorldState.TotalTimeInMinutes, 0.0f);
    EXPECT_EQ(level->GameTimeScale(), 3.0f);
}

class LevelSeed : public test::LevelFixture {};

TEST_F(LevelSeed, CurrentSeedIsTheAreaSeedWhenOneIsSet) {
    level->CurrentAreaSeed = 4242;
    EXPECT_EQ(level->CurrentSeed(), 4242);
}

TEST_F(LevelSeed, CurrentSeedMixesTheSessionSeedWithTheWorldMapPlace) {
    AddPlayer();
    profile->WorldMap.Position = {12.5f, 3.0f, -7.25f};
    level->SessionSeed = 987654;
    const int hash = profile->WorldMap.LocationHash();
    EXPECT_EQ(level->CurrentSeed(), 987654 ^ engine::Hash::Add(hash, -1333));
}

// No profile is bound, so the place hash is taken as 0 and adds nothing: the second operand is
// -1333 itself, and 5 ^ -1333 is -1330.
TEST_F(LevelSeed, CurrentSeedWithoutABoundWorldMapTakesAPlaceHashOfZero) {
    level->SessionSeed = 5;
    EXPECT_EQ(level->CurrentSeed(), 5 ^ -1333);
}

TEST_F(LevelSeed, UpdateSeedDrawsTheSessionSeedAndReseedsTheContentGenerator) {
    engine::Random::InitState(77);
    const int expected = static_cast<int>(engine::Random::Value() * 1000000.0f);
    // Winds the shared generator back, so that UpdateSeed makes the very draw predicted above; a
    // draw of 0.25 would become the seed 250000.
    engine::Random::InitState(77);

    level->UpdateSeed();

    EXPECT_EQ(level->SessionSeed, expected);
    engine::SeededRandom same(expected);
    EXPECT_EQ(level->Rnd->Next(), same.Next());
}

TEST_F(LevelSeed, PlayerGeneratorStartsFromSeed1337) {
    engine::SeededRandom reference(1337);
    EXPECT_EQ(level->PlayerRnd.Next(), reference.Next());
}

class LevelStatusSetter : public test::LevelFixture {};

// A listener gets the new status as its argument while the level still reports the old one and no
// analytics event exists. The event that follows names the status being left, Loading, not the one
// entered.
TEST_F(LevelStatusSetter, RaisesTheChangeBeforeStoringThenSendsTheStatusLeft) {
    std::vector<std::string> seen;
    level->GameStatusChange.AddListener([&](GameStatus status) {
        seen.push_back(game::GameStatusName(status) + " while " + game::GameStatusName(level->GameStatus()) +
                       " with " + std::to_string(Analytics::EventTexts().size()) + " events");
    });

    level->SetGameStatus(GameStatus::Menu);

    EXPECT_THAT(seen, ElementsAre("Menu while Loading with 0 events"));
    EXPECT_THAT(Analytics::EventTexts(), ElementsAre("Loading"));
    EXPECT_EQ(level->GameStatus(), GameStatus::Menu);
}

TEST_F(LevelStatusSetter, AnUnchangedValueSendsNothing) {
    int raised = 0;
    level->GameStatusChange.AddListener([&](GameStatus) { ++raised; });
    level->SetGameStatus(GameStatus::Loading);
    EXPECT_EQ(raised, 0);
    EXPECT_THAT(Analytics::EventTexts(), IsEmpty());
}

// The status is stored after the listeners run, so the nested call still finds Loading and cannot
// be stopped by a comparison with the stored value. The listener must nevertheless run only once,
// or it would call itself without end.
TEST_F(LevelStatusSetter, AListenerSettingTheSameValueLeavesOneStatusEvent) {
    int raised = 0;
    level->GameStatusChange.AddListener([&](GameStatus status) {
        ++raised;
        level->SetGameStatus(status);
    });
    level->SetGameStatus(GameStatus::Menu);
    EXPECT_EQ(raised, 1);
    EXPECT_THAT(Analytics::EventTexts(), ElementsAre("Loading"));
    EXPECT_EQ(level->GameStatus(), GameStatus::Menu);
}

// The nested call runs to its end first: it sends Loading and stores Map. The outer call then
// continues, sends the status it now leaves, Map, and stores Menu, so the outermost assignment
// wins.
TEST_F(LevelStatusSetter, AListenerSettingAnotherValueIsOverwrittenByTheOuterStore) {
    level->GameStatusChange.AddListener([&](GameStatus status) {
        if (status == GameStatus::Menu) level->SetGameStatus(GameStatus::Map);
    });
    level->SetGameStatus(GameStatus::Menu);
    EXPECT_THAT(Analytics::EventTexts(), ElementsAre("Loading", "Map"));
    EXPECT_EQ(level->GameStatus(), GameStatus::Menu);
}

class LevelStates : public test::LevelFixture {};

// Playing has no state object here, so the level keeps Ready as its current state in that status
// and neither exits nor updates it; that is why Ready.OnLevelUpdate appears once although two more
// frames run.
TEST_F(LevelStates, MenuToPlayingThroughReadyToStartLeavesAndEntersEachOnce) {
    test::RecordingState& menu = AddState(GameStatus::Menu, "Menu");
    test::RecordingState& ready = AddState(GameStatus::ReadyToStart, "Ready");
    level->SetGameStatus(GameStatus::Menu);
    world.Step();
    EXPECT_TRUE(menu.UI->activeSelf());
    level->SetGameStatus(GameStatus::ReadyToStart);
    world.Step();
    level->SetGameStatus(GameStatus::Playing);
    world.Steps(2);

    EXPECT_THAT(world.Calls({"OnEnter", "OnExit", "OnLevelUpdate"}),
                ElementsAre("Menu.OnEnter", "Menu.OnLevelUpdate", "Menu.OnExit", "Ready.OnEnter",
                            "Ready.OnLevelUpdate"));
    EXPECT_EQ(level->currentState(), &ready);
    EXPECT_EQ(level->prevState(), &menu);
    EXPECT_EQ(ready.PrevState.Get(), &menu);
    EXPECT_FALSE(menu.UI->activeSelf());
    EXPECT_TRUE(ready.UI->activeSelf());
    // The first Playing frame places the player (in no zone here).
    EXPECT_THAT(Analytics::EventTexts(), ElementsAre("Loading", "ExecuteCurrentState nextState=Menu", "Menu",
                                                     "ExecuteCurrentState nextState=Ready", "ReadyToStart",
                                                     "PlacePlayer currentZone="));
}

TEST_F(LevelStates, ReEnterStateEntersTheStateAfreshWithoutLeavingIt) {
    AddState(GameStatus::Menu, "Menu");
    level->SetGameStatus(GameStatus::Menu);
    world.Step();
    world.ClearCalls();

    level->ReEnterState(GameStatus::Menu);
    world.Step();

    EXPECT_THAT(world.Calls({"OnEnter", "OnExit"}), ElementsAre("Menu.OnEnter"));
}

class LevelPause : public test::LevelFixture {
protected:
    // Gives the level a small mixer with the two snapshots that pausing switches between, plus
    // Init, which stays the target until a transition is asked for. A target other than Init
    // therefore shows that the level touched the mixer.
    void SetUp() override {
        engine::JsonReader reader("the test mixer");
        const auto json = engine::ParseJson(R"({"parameters": {"FX": 0}, "groups": {"name": "Master"},
            "snapshots": [{"name": "Init"}, {"name": "DefaultSnapshot"}, {"name": "MenuSnapshot", "values": {"FX": -80}}]})",
                                            "the test mixer");
        level->AudioMixer = engine::AudioMixer::FromJson(*json, reader);
        ASSERT_NE(level->AudioMixer, nullptr);
    }
    std::string Target() const { return level->AudioMixer->targetSnapshot()->name(); }
};

TEST_F(LevelPause, PausingStopsTimeAndMovesTheMixerToTheMenuSnapshot) {
    level->SetIsPaused(true);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(Target(), "MenuSnapshot");
    level->SetIsPaused(false);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Target(), "DefaultSnapshot");
}

TEST_F(LevelPause, TheWorldMapPausesWithoutTouchingTheMixer) {
    level->SetGameStatus(GameStatus::Map);
    level->SetIsPaused(true);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(Target(), "Init");
}

TEST_F(LevelPause, ARewardEarnedWhilePausedRestoresThePauseOnTheNextFrame) {
    level->SetIsPaused(true);
    // Undoes both effects of the pause by hand while the level still counts as paused. The pending
    // reward then makes the level put them back on its next frame.
    level->AudioMixer->FindSnapshot("DefaultSnapshot")->TransitionTo(0.0f);
    engine::Time::SetTimeScale(1.0f);
    level->IsRewardPending = true;

    world.Step();
    world.Step();

    // The reward is consumed and the pause applied again once; with no stored reward and no player nothing
    // is granted, and that is said.
    EXPECT_FALSE(level->IsRewardPending);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(Target(), "MenuSnapshot");
    EXPECT_THAT(world.log().Warnings(), ElementsAre(testing::HasSubstr("reward is not granted")));
}

class LevelQuickHint : public test::LevelFixture {
protected:
    void SetUp() override {
        // The counter is static and survives the level, so a hint shown by an earlier test would
        // otherwise keep this one hidden.
        game::LevelController::TutorialControls = 0;
        engine::GameObject& object = world.Spawn("Hint");
        object.SetActive(false);
        hint = object.AddComponent<game::UIElementController>();
        level->Tutorial = hint;
        level->SetGameStatus(GameStatus::Playing);
    }
    game::UIElementController* hint = nullptr;
};

// A round counts as started once StartTime is set; before that the hint stays hidden even in
// Playing. The two long runs bracket the time limit: the hint has to be up after 170 further
// frames and gone 20 frames later.
TEST_F(LevelQuickHint, ShowsAtTheFirstRoundStartForThreeSecondsOfGameTime) {
    world.Step();
    EXPECT_FALSE(hint->gameObject().activeSelf());  // play has not started

    level->levelState.StartTime = engine::Time::time();
    world.Step();
    EXPECT_TRUE(hint->gameObject().activeSelf());
    EXPECT_EQ(game::LevelController::TutorialControls, 1);

    world.Steps(170);
    EXPECT_TRUE(hint->gameObject().activeSelf());
    world.Steps(20);
    EXPECT_FALSE(hint->gameObject().activeSelf());
}

TEST_F(LevelQuickHint, DoesNotReturnOnceShownInTheRun) {
    game::LevelController::TutorialControls = 1;
    level->levelState.StartTime = engine::Time::time();
    world.Steps(2);
    EXPECT_FALSE(hint->gameObject().activeSelf());
}

TEST_F(LevelQuickHint, IsHiddenOnTheWorldMap) {
    level->levelState.StartTime = engine::Time::time();
    world.Step();
    level->SetGameStatus(GameStatus::Map);
    world.Step();
    EXPECT_FALSE(hint->gameObject().activeSelf());
}

// Without a camera no point counts as visible. With one looking along +z, (50, 0, 5) lies about 84
// degrees off the axis. The point at z = -5 needs the depth condition, since a perspective
// projection would put it in the middle of the picture as well.
TEST_F(LevelFrame, IsOnScreenNeedsThePointInTheViewportAndInFrontOfTheCamera) {
    EXPECT_FALSE(level->IsOnScreen({0.0f, 0.0f, 5.0f}));  // no camera
    engine::GameObject& eye = world.Spawn("Eye");
    level->MainCamera = eye.AddComponent<engine::Camera>();
    EXPECT_TRUE(level->IsOnScreen({0.0f, 0.0f, 5.0f}));
    EXPECT_FALSE(level->IsOnScreen({0.0f, 0.0f, -5.0f}));
    EXPECT_FALSE(level->IsOnScreen({50.0f, 0.0f, 5.0f}));
}

struct StatusTestCase {
    GameStatus status;
    bool inGame, inMenu, loading;
};

class LevelStatusTests : public test::LevelFixture, public testing::WithParamInterface<StatusTestCase> {};

// Map belongs to none of the three groups, so a false IsInGame does not mean a menu or a loading
// screen.
TEST_P(LevelStatusTests, AnswerByTheStatusAlone) {
    level->SetGameStatus(GetParam().status);
    EXPECT_EQ(level->IsInGame(), GetParam().inGame);
    EXPECT_EQ(level->IsInMenu(), GetParam().inMenu);
    EXPECT_EQ(level->IsLoading(), GetParam().loading);
}

INSTANTIATE_TEST_SUITE_P(Statuses, LevelStatusTests,
                         testing::Values(StatusTestCase{GameStatus::Playing, true, false, false},
                                         StatusTestCase{GameStatus::Market, true, false, false},
                                         StatusTestCase{GameStatus::EndScreen, true, false, false},
                                         StatusTestCase{GameStatus::Menu, false, true, false},
                                         StatusTestCase{GameStatus::Exit, false, true, false},
                                         StatusTestCase{GameStatus::Loading, false, false, true},
                                         StatusTestCase{GameStatus::Map, false, false, false}));

}  // namespace

namespace {

class LevelOutcome : public test::LevelFixture {};

// The characters join their rosters when they start, hence the step before the check. Any live
// team is enough to set PlayersCreated: both members here are AI, and no player exists.
TEST_F(LevelOutcome, TheCheckListsTheLiveTeamsInKeyOrderAndRemembersThatPlayersExisted) {
    AddCharacter("Boss", 3, true);
    AddCharacter("Grunt", 1, true);
    world.Step();
    level->UpdateGameStatus();
    EXPECT_THAT(level->LiveTeams, ElementsAre(1, 3));
    EXPECT_TRUE(level->PlayersCreated);
}

TEST_F(LevelOutcome, NoTeamLeavesPlayersCreatedUnsetAndAnOverRoundOnlyRefreshesTheList) {
    level->UpdateGameStatus();
    EXPECT_THAT(level->LiveTeams, IsEmpty());
    EXPECT_FALSE(level->PlayersCreated);

    // Once the round is over the check still rebuilds the list, now holding team 1, but stops
    // before it would set PlayersCreated.
    level->levelState.IsRoundOver = true;
    AddCharacter("Grunt", 1, true);
    world.Step();
    level->UpdateGameStatus();
    EXPECT_THAT(level->LiveTeams, ElementsAre(1));
    EXPECT_FALSE(level->PlayersCreated);
}

struct PlayHookCase {
    GameStatus status;
    bool plays;
};
class LevelPlayHook : public test::LevelFixture, public testing::WithParamInterface<PlayHookCase> {};

TEST_P(LevelPlayHook, ThePostProcessorsPlayHookRunsInPlayAndAtTheMarketOnly) {
    level->SetGameStatus(GetParam().status);
    const int before = level->GeneratorPostProcessor.plays();
    world.Step();
    EXPECT_EQ(level->GeneratorPostProcessor.plays() - before, GetParam().plays ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Statuses, LevelPlayHook,
                         testing::Values(PlayHookCase{GameStatus::Playing, true},
                                         PlayHookCase{GameStatus::Market, true},
                                         PlayHookCase{GameStatus::Map, false},
                                         PlayHookCase{GameStatus::Menu, false},
                                         PlayHookCase{GameStatus::EndScreen, false}));

// The generator's status as the level handles it (the level is hooked to it at start in the game).
class LevelGeneration : public test::LevelFixture {
protected:
    platform::DungeonGenerator& generator = world.Spawn<platform::DungeonGenerator>("Generator");
};

// The handler is called directly, as if the generator had reported. Finishing moves the status on
// only from Loading: a second report in Menu leaves Menu standing, so a late one cannot pull the
// menu into a round.
TEST_F(LevelGeneration, ACompleteLevelResetsTheRoundAndGoesOnToReadyToStartFromLoading) {
    level->SetGameStatus(GameStatus::Loading);
    level->levelState.Kills = 4;
    level->Generator_OnGenerationStatusChanged(generator, platform::GenerationStatus::Complete);
    EXPECT_EQ(level->GameStatus(), GameStatus::ReadyToStart);
    EXPECT_EQ(level->levelState.Kills, 0);
    EXPECT_EQ(level->GeneratorPostProcessor.postProcesses(), 1);

    level->SetGameStatus(GameStatus::Menu);
    level->Generator_OnGenerationStatusChanged(generator, platform::GenerationStatus::Complete);
    EXPECT_EQ(level->GameStatus(), GameStatus::Menu);
}

// A failure steps the seed from 41 to 42, returns the status to Loading, from which a later
// completion can go on, and starts the generator again, which the last check sees as a status
// other than NotStarted.
TEST_F(LevelGeneration, AFailedLevelIsTriedAgainWithTheNextSeedInLoading) {
    level->SetGameStatus(GameStatus::ReadyToStart);
    generator.seed = 41;
    level->Generator_OnGenerationStatusChanged(generator, platform::GenerationStatus::Failed);
    EXPECT_EQ(generator.seed, 42);
    EXPECT_EQ(level->GameStatus(), GameStatus::Loading);
    EXPECT_NE(generator.status(), platform::GenerationStatus::NotStarted);
}

}  // namespace
