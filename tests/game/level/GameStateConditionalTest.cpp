/*
 * Checks the components that switch objects on and off by the level's status or by another
 * object's active state, and the loading cover they can wait for. A status conditional enters the
 * level's DependencyBehaviors in its first frame and leaves it when destroyed. The tests change
 * the status, the watched object or the cover's alpha, step a frame and look at the active flags.
 * The cover here has no fader, so its alpha is exactly what the test sets.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "game/core/SceneObjectConditional.h"
#include "game/level/GameStateConditional.h"
#include "game/ui/LoadingScreen.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using game::ConditionalAction;
using game::GameStatus;

class Conditionals : public test::LevelFixture {
protected:
    // A conditional on its own object, started (registered) by the next frame.
    game::GameStateConditional& AddConditional(std::vector<GameStatus> statuses, ConditionalAction action,
                                               bool waitForLoadingScreen) {
        auto& conditional = world.Spawn<game::GameStateConditional>("Shown");
        // The fields are filled in before the step below, so the conditional's first frame already
        // works with them.
        conditional.GameStatuses = std::move(statuses);
        conditional.Action = action;
        conditional.waitForLoadingScreen = waitForLoadingScreen;
        world.Step();
        return conditional;
    }
    // Returns the canvas group rather than the screen, because its alpha is what the tests turn to
    // make the cover half or fully opaque.
    engine::CanvasGroup& AddLoadingScreen(float alpha) {
        engine::GameObject& object = world.Spawn("LoadingScreen");
        auto* group = object.AddComponent<engine::CanvasGroup>();
        group->alpha = alpha;
        object.AddComponent<game::LoadingScreen>()->CanvasGroup = group;
        return *group;
    }
};

TEST_F(Conditionals, WaitsForTheFullLoadingCoverBeforeShowingItsObjectOnTheMap) {
    engine::CanvasGroup& cover = AddLoadingScreen(0.5f);
    game::GameStateConditional& map = AddConditional({GameStatus::Map}, ConditionalAction::Enable, true);
    // Switched off by hand, so that only the conditional can be the one to switch it on later.
    map.gameObject().SetActive(false);

    level->SetGameStatus(GameStatus::Map);
    // The status already matches, but the cover is only at 0.5, so the switch has to wait.
    world.Step();
    EXPECT_FALSE(map.gameObject().activeSelf());

    cover.alpha = 1.0f;
    world.Step();
    EXPECT_TRUE(map.gameObject().activeSelf());
}

TEST_F(Conditionals, WithoutWaitingSwitchesInTheFirstFrameAfterTheChange) {
    game::GameStateConditional& map = AddConditional({GameStatus::Map}, ConditionalAction::Enable, false);
    // The status is not Map yet, so Enable has hidden the object by now. It must still react to
    // the status change while its own object is inactive.
    world.Step();
    EXPECT_FALSE(map.gameObject().activeSelf());
    level->SetGameStatus(GameStatus::Map);
    world.Step();
    EXPECT_TRUE(map.gameObject().activeSelf());
}

// A status and whether the panel's object should be active in it.
struct DisableCase {
    GameStatus status;
    bool shown;
};

class ConditionalDisable : public Conditionals, public testing::WithParamInterface<DisableCase> {};

// Disable is the reverse of Enable: a listed status hides the object, and with another status it
// stays active.
TEST_P(ConditionalDisable, HidesDuringPlayAndMarketAndShowsOtherwise) {
    game::GameStateConditional& panel =
        AddConditional({GameStatus::Playing, GameStatus::Market}, ConditionalAction::Disable, false);
    level->SetGameStatus(GetParam().status);
    world.Step();
    EXPECT_EQ(panel.gameObject().activeSelf(), GetParam().shown);
}

// The first two statuses are in the panel's list. The other three are not, and guard against a
// panel that hides on just any change.
INSTANTIATE_TEST_SUITE_P(Statuses, ConditionalDisable,
                         testing::Values(DisableCase{GameStatus::Playing, false},
                                         DisableCase{GameStatus::Market, false},
                                         DisableCase{GameStatus::Menu, true},
                                         DisableCase{GameStatus::Map, true},
                                         DisableCase{GameStatus::EndScreen, true}));

TEST_F(Conditionals, DoesNothingWhileDisabledAndLeavesTheListWhenDestroyed) {
    game::GameStateConditional& panel = AddConditional({GameStatus::Menu}, ConditionalAction::Disable, false);
    // Menu is in the panel's list, so an enabled conditional would hide its object here. Being
    // disabled stops the switching but not the membership: the level still lists it.
    panel.SetEnabled(false);
    level->SetGameStatus(GameStatus::Menu);
    world.Step();
    EXPECT_TRUE(panel.gameObject().activeSelf());
    ASSERT_EQ(level->DependencyBehaviors.size(), 1u);

    // The entry must be gone after the next frame, or the level would keep a reference to a
    // destroyed component.
    engine::Object::Destroy(&panel.gameObject());
    world.Step();
    EXPECT_TRUE(level->DependencyBehaviors.empty());
}

TEST_F(Conditionals, ASceneObjectConditionalWithABehaviourSwitchesOnlyThatComponent) {
    engine::GameObject& watched = world.Spawn("Watched");
    auto& conditional = world.Spawn<game::SceneObjectConditional>("Follower");
    auto* target = conditional.gameObject().AddComponent<engine::CanvasGroup>();
    conditional.SceneObject = &watched;
    conditional.Action = ConditionalAction::Enable;
    // With a Behaviour set, the switch acts on that component alone. The object itself stays
    // active, as the last check of this test shows.
    conditional.Behaviour = target;
    world.Steps(2);
    EXPECT_TRUE(target->enabled());

    watched.SetActive(false);
    world.Step();
    EXPECT_FALSE(target->enabled());
    EXPECT_TRUE(conditional.gameObject().activeSelf());
}

// With no Behaviour set the conditional switches its own whole object. The check has to go on
// while that object is inactive, or it could never come back.
TEST_F(Conditionals, ASceneObjectConditionalSwitchesItsOwnObjectBackOn) {
    engine::GameObject& watched = world.Spawn("Watched");
    watched.SetActive(false);
    auto& conditional = world.Spawn<game::SceneObjectConditional>("Follower");
    conditional.SceneObject = &watched;
    conditional.Action = ConditionalAction::Enable;
    world.Steps(2);
    EXPECT_FALSE(conditional.gameObject().activeSelf());

    watched.SetActive(true);
    world.Step();
    EXPECT_TRUE(conditional.gameObject().activeSelf());
}

// Adds nothing to the fixture; it only groups the cover's tests under their own name.
class LoadingCover : public Conditionals {};

TEST_F(LoadingCover, CallsEachListenerOnceInTheFirstFullyOpaqueFrame) {
    engine::CanvasGroup& cover = AddLoadingScreen(0.5f);
    game::LoadingScreen& screen = *game::LoadingScreen::Instance();
    int first = 0, second = 0;
    screen.OnLoadingScreenFull.Subscribe([&] { ++first; });
    screen.OnLoadingScreenFull.Subscribe([&] { ++second; });
    world.Step();
    EXPECT_EQ(first + second, 0);

    cover.alpha = 1.0f;
    // Three opaque frames but one call per listener, since the list is emptied once it has been
    // called.
    world.Steps(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    int late = 0;
    // Subscribing while the cover is already opaque still works: the listener is called in the
    // next frame and does not wait for another fade.
    screen.OnLoadingScreenFull.Subscribe([&] { ++late; });
    world.Step();
    EXPECT_EQ(late, 1);
}

TEST_F(LoadingCover, DecidesWhetherTheLevelCountsAsLoading) {
    level->SetGameStatus(GameStatus::Menu);
    engine::CanvasGroup& cover = AddLoadingScreen(0.2f);
    world.Step();  // the level's start routine has taken the cover
    level->LoadingScreen = game::LoadingScreen::Instance();
    // The status stays at Menu throughout, so the cover alone decides: at 0.2 it still counts as
    // loading, at 0 it does not. No frame is stepped in between, so the alpha is read at the
    // moment of the call.
    EXPECT_TRUE(level->IsLoading());
    cover.alpha = 0.0f;
    EXPECT_FALSE(level->IsLoading());
    EXPECT_FALSE(level->IsGameStatusVisible());
    // With the cover gone, the victory flag is what makes the game status visible.
    level->levelState.IsVictorySet = true;
    EXPECT_TRUE(level->IsGameStatusVisible());
}

}  // namespace
