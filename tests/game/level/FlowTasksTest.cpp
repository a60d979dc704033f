/*
 * Runs the level's flow tasks one at a time in a small behavior tree. A test builds the tree from
 * JSON, links its shared variables to objects in the test world, sets the level's status and ticks
 * the tree itself. It then reads the result of the tick and what changed on the level, cameras,
 * panels or player. Work that a task leaves for later, such as generating once the cover is full,
 * shows after further world steps.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/QualitySettings.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/level/GameStatusTask.h"
#include "game/level/LevelController.h"
#include "game/level/LevelRegistration.h"
#include "game/level/ReadyToStartState.h"
#include "game/level/SharedLevel.h"
#include "game/ui/FadeAlpha.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/UIElementController.h"
#include "game/world/LevelGenerator.h"
#include "game/world/camera/ThirdPersonCamera.h"
#include "platform/bt/BehaviorTree.h"
#include "platform/bt/BehaviorTreeAsset.h"
#include "platform/dungeon/DungeonGenerator.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/support/TestWorld.h"

namespace {

using game::GameStatus;
using platform::TaskStatus;
using testing::HasSubstr;

// A level started without a game manager, so the status is the test's to set, and a flow tree of the
// test's, ticked by the test (it is not the level's own tree), whose "Level" variable holds the level.
class FlowTree : public testing::Test {
protected:
    // The types are registered first because the tree names its tasks by type. The variable is set
    // after the tree, under the name that the JSON refers to as shared.
    void Build(const std::string& treeJson) {
        game::RegisterLevelTypes();
        level = world.Spawn("Level").AddComponent<game::LevelController>();
        tree = world.Spawn("Flow").AddComponent<platform::BehaviorTree>();
        tree->SetTree(platform::BehaviorTreeAsset::FromText(treeJson, "the test flow"));
        tree->SetVariableValue<game::SharedLevel>("Level", engine::Handle<game::LevelController>(level));
        // The step lets the new objects start, and clearing the log afterwards leaves just the
        // messages of the test's own ticks to count.
        world.Step();
        world.log().Clear();
    }
    // A tree of one task node (its "fields" object as given).
    void BuildTask(const std::string& type, const std::string& fields) {
        // The fields are pasted in as they are, so they must be a complete JSON object.
        Build(R"({"root": {"type": ")" + type + R"(", "fields": )" + fields + "}}");
    }
    TaskStatus Tick() { return tree->Tick(); }

    test::TestWorld world;
    game::LevelController* level = nullptr;
    platform::BehaviorTree* tree = nullptr;
};

// Success is expected when being listed and being negated differ: Menu is listed, so it succeeds
// plainly and fails when negated, while Playing is not listed and succeeds when negated.
struct StatusCase {
    GameStatus current;
    bool negated;
    TaskStatus expected;
};

class GameStatusCondition : public FlowTree, public testing::WithParamInterface<StatusCase> {};

TEST_P(GameStatusCondition, SucceedsForAListedStatusAndNotInvertsIt) {
    // The numbers 2 and 9 are Menu and Market, the two statuses that the table expects to match.
    BuildTask("GameStatusTask", R"({"Level": {"shared": "Level"}, "GameStatuses": [2, 9], "Not": )" +
                                    std::string(GetParam().negated ? "true" : "false") + "}");
    level->SetGameStatus(GetParam().current);
    EXPECT_EQ(Tick(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, GameStatusCondition,
                         testing::Values(StatusCase{GameStatus::Menu, false, TaskStatus::Success},
                                         StatusCase{GameStatus::Market, false, TaskStatus::Success},
                                         StatusCase{GameStatus::Loading, false, TaskStatus::Failure},
                                         StatusCase{GameStatus::Menu, true, TaskStatus::Failure},
                                         StatusCase{GameStatus::Playing, true, TaskStatus::Success}));

TEST_F(FlowTree, AConditionWithoutALevelFailsAndSaysSoOnce) {
    // No variable called Nowhere is set, so the task finds no level. It fails on both ticks but
    // logs the error just once, which keeps a tree ticked over and over from flooding the log.
    BuildTask("GameStatusTask", R"({"Level": {"shared": "Nowhere"}, "GameStatuses": [3]})");
    EXPECT_EQ(Tick(), TaskStatus::Failure);
    EXPECT_EQ(Tick(), TaskStatus::Failure);
    EXPECT_THAT(world.log().Errors(), testing::ElementsAre(HasSubstr("no level controller")));
}

TEST_F(FlowTree, SetGameStatusSetsADifferentStatusAndFailsOnTheCurrentOne) {
    // Status 10 is Map. The first tick sets it, so the second finds it already current and fails.
    BuildTask("SetGameStatusTask", R"({"Level": {"shared": "Level"}, "GameStatus": 10})");
    EXPECT_EQ(Tick(), TaskStatus::Success);
    EXPECT_EQ(level->GameStatus(), GameStatus::Map);
    EXPECT_EQ(Tick(), TaskStatus::Failure);
}

class SetVisibleTask : public FlowTree {
protected:
    void SetUp() override {
        engine::GameObject& object = world.Spawn("Panel");
        // Made inactive before the controller is added, so the panel starts out hidden.
        object.SetActive(false);
        panel = object.AddComponent<game::UIElementController>();
    }
    void BuildSetVisible(bool visible, bool alwaysSuccess) {
        BuildTask("SetVisible", R"({"targetSceneObject": {"shared": "Panel"}, "visible": )" +
                                    std::string(visible ? "true" : "false") + R"(, "AlwaysSuccess": )" +
                                    (alwaysSuccess ? "true" : "false") + "}");
        // Set after the build, because BuildTask is what creates the tree.
        tree->SetVariableValue<platform::SharedGameObject>("Panel", &panel->gameObject());
    }
    game::UIElementController* panel = nullptr;
};

TEST_F(SetVisibleTask, ShowsThePanelOnceAndFailsUnlessAlwaysSuccess) {
    BuildSetVisible(true, false);
    // Failure does not mean that nothing happened: the panel is shown by this very tick. Without
    // AlwaysSuccess a caller cannot read the result as a sign that the task did its work.
    EXPECT_EQ(Tick(), TaskStatus::Failure);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_EQ(panel->IsVisible, true);
}

TEST_F(SetVisibleTask, HidesAPanelWhoseVisibilityIsUnsetAndSucceedsWithAlwaysSuccess) {
    // Shown directly, past the controller, so the controller's visibility is still unset. The task
    // must not take unset for already hidden.
    panel->gameObject().SetActive(true);
    BuildSetVisible(false, true);
    EXPECT_EQ(Tick(), TaskStatus::Success);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_EQ(panel->IsVisible, false);
}

TEST_F(SetVisibleTask, WithoutATargetItSwitchesTheTreesOwnObject) {
    BuildTask("SetVisible", R"({"visible": false})");
    // Added after the tree is built, so the task has to look for the controller when it runs.
    tree->gameObject().AddComponent<game::UIElementController>();
    Tick();
    EXPECT_FALSE(tree->gameObject().activeSelf());
}

// The start task against a level with a loading cover (a canvas group at full alpha) and a generator.
class StartTask : public FlowTree {
protected:
    void SetUp() override {
        engine::GameObject& coverObject = world.Spawn("Cover");
        group = coverObject.AddComponent<engine::CanvasGroup>();
        cover = coverObject.AddComponent<game::LoadingScreen>();
        cover->CanvasGroup = group;
        // The cover starts transparent, so generation has to wait until a test raises the alpha to
        // 1.
        group->alpha = 0.0f;
        engine::GameObject& generatorObject = world.Spawn("Generator");
        generator = generatorObject.AddComponent<platform::DungeonGenerator>();
        // Creates the level, so the level's fields can be filled in only after this.
        BuildTask("OnStart", R"({"Level": {"shared": "Level"}})");
        level->LoadingScreen = cover;
        level->Generator = generatorObject.AddComponent<game::LevelGenerator>();
        level->CurrentAreaSeed = 77;
        level->SetGameStatus(GameStatus::StartGenerator);
    }
    engine::CanvasGroup* group = nullptr;
    game::LoadingScreen* cover = nullptr;
    platform::DungeonGenerator* generator = nullptr;
};

// The task succeeds at once and leaves the generation to the cover's full event. Steps with the
// cover down must not start it, and the step after the alpha reaches 1 must.
TEST_F(StartTask, SetsLoadingAndGeneratesTheCurrentSeedOnceTheCoverIsFull) {
    EXPECT_EQ(Tick(), TaskStatus::Success);
    EXPECT_EQ(level->GameStatus(), GameStatus::Loading);
    world.Step();
    EXPECT_EQ(generator->seed, 0);  // the cover is not up yet

    group->alpha = 1.0f;
    world.Step();
    EXPECT_EQ(generator->seed, 77);
    EXPECT_NE(generator->status(), platform::GenerationStatus::NotStarted);
    world.Step();
    EXPECT_TRUE(cover->OnLoadingScreenFull.Empty());  // one generation per request
}

TEST_F(StartTask, TheLevelOfTheSameSeedGoesOnToReadyToStartAtOnce) {
    // Matches the level's CurrentAreaSeed, so the level already built can be used again and there
    // is no need to wait for the cover.
    generator->seed = 77;
    Tick();
    EXPECT_EQ(level->GameStatus(), GameStatus::ReadyToStart);
    EXPECT_TRUE(cover->OnLoadingScreenFull.Empty());
}

TEST_F(StartTask, HidesTheEndScreenControls) {
    engine::GameObject& label = world.Spawn("StatusLabel");
    engine::Button* revive = world.Spawn("Revive").AddComponent<engine::Button>();
    // The controls are optional: the other start tests leave them unset and the task still runs.
    level->StatusLabel = &label;
    level->Revive = revive;
    Tick();
    EXPECT_FALSE(label.activeSelf());
    EXPECT_FALSE(revive->gameObject().activeSelf());
}

TEST_F(StartTask, ChangesNothingWhileAGenerationIsUnderWay) {
    // With the cover already full, one tick and one step are enough to get a generation going,
    // which the assertion confirms before the real check.
    group->alpha = 1.0f;
    Tick();
    world.Step();
    ASSERT_TRUE(generator->isGenerating());
    level->SetGameStatus(GameStatus::StartGenerator);
    Tick();
    // The status would be Loading had the task acted. It stays as it was, so the request is still
    // there for a later tick.
    EXPECT_EQ(level->GameStatus(), GameStatus::StartGenerator);
}

TEST_F(FlowTree, ReadyToStartBeginsPlayWithTheFarViewAndRestoresAStashedPose) {
    BuildTask("OnReadyToStart",
              R"({"Level": {"shared": "Level"}, "ReadyToStartState": {"shared": "ReadyToStartState"}})");
    auto& ready = world.Spawn<game::ReadyToStartState>("ReadyToStartState");
    tree->SetVariableValue<platform::SharedGameObject>("ReadyToStartState", &ready.gameObject());
    test::RecordingCharacter& player = world.Spawn<test::RecordingCharacter>("Player");
    player.Flags.IsFloating = true;
    level->Player = &player;
    level->MainCamera = &world.Spawn<engine::Camera>("Camera");
    player.transform().SetPosition({1, 2, 3});
    // Stashes (1, 2, 3) before the player is moved to (9, 9, 9), so finding the player back at the
    // first position proves the restore. The stash is used up by it.
    ready.StashPlayerData();
    player.transform().SetPosition({9, 9, 9});
    level->SetGameStatus(GameStatus::ReadyToStart);

    EXPECT_EQ(Tick(), TaskStatus::Success);

    EXPECT_EQ(level->GameStatus(), GameStatus::Playing);
    EXPECT_FALSE(player.Flags.IsFloating);
    EXPECT_EQ(player.transform().position(), engine::Vector3(1, 2, 3));
    EXPECT_FALSE(ready.PlayerData.has_value());
    // The test never sets this, so the task must hand the level to the state object.
    EXPECT_EQ(ready.Level.Get(), level);
    EXPECT_EQ(level->MainCamera->farClipPlane, game::LevelController::kPlayFarClipPlane);
    EXPECT_EQ(engine::QualitySettings::shadowDistance(), game::LevelController::kPlayShadowDistance);
}

// Which flow tasks leave the level's third-person camera following the player.
struct FollowCase {
    const char* task;
    const char* stateVariable;
    bool follows;
};

class FollowCamera : public FlowTree, public testing::WithParamInterface<FollowCase> {};

TEST_P(FollowCamera, OnlyPlayHasTheThirdPersonCameraFollowing) {
    const FollowCase& c = GetParam();
    // Gives, for OnMenu, a MenuState field that refers to a variable of the same name. That
    // variable is never set, and the task still has to switch the camera and succeed.
    BuildTask(c.task, std::string(R"({"Level": {"shared": "Level"}, ")") + c.stateVariable +
                          R"(": {"shared": ")" + c.stateVariable + R"("}})");
    auto& camera = world.Spawn<game::ThirdPersonCamera>("Camera");
    // Starts in the opposite state, so the test passes only if the task really switches the
    // camera.
    camera.SetEnabled(!c.follows);
    level->ThirdPersonCamera = &camera;
    EXPECT_EQ(Tick(), TaskStatus::Success);
    EXPECT_EQ(camera.enabled(), c.follows);
}

// The task names become the test names, so they must be unique and free of characters such as
// spaces.
INSTANTIATE_TEST_SUITE_P(Tasks, FollowCamera,
                         testing::Values(FollowCase{"OnMenu", "MenuState", false},
                                         FollowCase{"OnMap", "MapState", false},
                                         FollowCase{"OnMarket", "MarketState", false},
                                         FollowCase{"OnReadyToStart", "ReadyToStartState", true}),
                         [](const testing::TestParamInfo<FollowCase>& info) { return info.param.task; });

TEST_F(FlowTree, InTestModePlayStartsWithThePlayerAtItsStartPosition) {
    BuildTask("OnReadyToStart",
              R"({"Level": {"shared": "Level"}, "ReadyToStartState": {"shared": "ReadyToStartState"}})");
    test::RecordingCharacter& player = world.Spawn<test::RecordingCharacter>("Player");
    level->Player = &player;
    player.Fields.startPosition = {5, 0, 7};
    player.transform().SetPosition({1, 1, 1});
    Tick();
    EXPECT_EQ(player.transform().position(), engine::Vector3(1, 1, 1));  // a generated level places it

    level->TestMode = true;
    // The first tick moved the status on to Playing, so it is set back before the task runs again.
    level->SetGameStatus(GameStatus::ReadyToStart);
    Tick();
    EXPECT_EQ(player.transform().position(), engine::Vector3(5, 0, 7));
}

TEST_F(FlowTree, TheMenuViewDrawsNoShadowsAndSeesNear) {
    BuildTask("OnMenu", R"({"Level": {"shared": "Level"}, "MenuState": {"shared": "MenuState"}})");
    level->MainCamera = &world.Spawn<engine::Camera>("Camera");
    // The setting is global and may still hold the near distance from an earlier test, which would
    // let this one pass without the task doing anything.
    engine::QualitySettings::SetShadowDistance(game::LevelController::kPlayShadowDistance);

    EXPECT_EQ(Tick(), TaskStatus::Success);

    EXPECT_EQ(engine::QualitySettings::shadowDistance(), game::LevelController::kNearShadowDistance);
    EXPECT_EQ(level->MainCamera->farClipPlane, game::LevelController::kNearFarClipPlane);
}

TEST_F(FlowTree, AStateTaskWithoutItsStateSaysSoOnceAndStillSucceeds) {
    BuildTask("OnMap", R"({"Level": {"shared": "Level"}, "MapState": {"shared": "MapState"}})");
    EXPECT_EQ(Tick(), TaskStatus::Success);
    EXPECT_EQ(Tick(), TaskStatus::Success);
    const auto errors = world.log().Errors();
    // Counted by their text, so other messages do not matter. Two ticks must give one message for
    // the missing state and one for the missing snapshot.
    EXPECT_EQ(
        std::ranges::count_if(errors, [](const std::string& e) { return e.find("'MapState'") != e.npos; }),
        1);
    EXPECT_EQ(
        std::ranges::count_if(errors, [](const std::string& e) { return e.find("MenuSnapshot") != e.npos; }),
        1);
}

// The end-screen task after a defeat, with a winner, 2.5 s of game time after the round was decided.
class EndScreenTask : public FlowTree {
protected:
    void SetUp() override {
        BuildTask("OnEndScreen", R"({"Level": {"shared": "Level"}})");
        label = &world.Spawn("StatusLabel");
        label->SetActive(false);
        cont = world.Spawn("Continue").AddComponent<engine::Button>();
        cont->gameObject().SetActive(false);
        level->StatusLabel = label;
        level->Continue = cont;
        winner = &world.Spawn<test::RecordingCharacter>("Winner");
        level->Winner = winner;
        level->SetGameStatus(GameStatus::EndScreen);
        // The round is marked as decided now, so the wait is measured from the end of the setup.
        level->levelState.IsRoundOver = true;
        level->levelState.RoundOverTime = engine::Time::time();
    }
    engine::GameObject* label = nullptr;
    engine::Button* cont = nullptr;
    test::RecordingCharacter* winner = nullptr;
};

TEST_F(EndScreenTask, ShowsContinueAndTheResultOnlyAfterTwoAndAHalfSeconds) {
    Tick();
    EXPECT_FALSE(cont->gameObject().activeSelf());
    // About 2.67 s at sixty steps a second, just past the 2.5 s that take 150 steps. The first
    // tick came with no time passed and had to leave the button hidden.
    world.Steps(160);
    Tick();
    EXPECT_TRUE(cont->gameObject().activeSelf());
    EXPECT_TRUE(label->activeSelf());
}

TEST_F(EndScreenTask, WaitsForAWinnerAndDoesNothingAfterAVictory) {
    // The wait is over before either check, so the missing winner alone holds the controls back in
    // the first, and the victory alone in the second, where the winner is set again.
    world.Steps(160);
    level->Winner.Reset();
    Tick();
    EXPECT_FALSE(cont->gameObject().activeSelf());

    level->Winner = winner;
    level->levelState.IsVictory = true;
    Tick();
    EXPECT_FALSE(cont->gameObject().activeSelf());
}

}  // namespace
