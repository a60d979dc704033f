/*
 * Runs the behaviour tree loaded from "Flow/GameFlow" over a small hand-built level and checks
 * what it does to the loading cover, the menu state and the level's status. The fixture's
 * constructor wires tree, level, cover and menu together and runs one frame. The tests then steer
 * the flow with SetGameStatus alone, step frames so the tree can react, and read the outcome from
 * the canvas group, the level and the log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/level/LevelController.h"
#include "game/level/LevelRegistration.h"
#include "game/level/MenuState.h"
#include "game/ui/FadeAlpha.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/UIElementController.h"
#include "platform/bt/BehaviorTree.h"
#include "platform/bt/BehaviorTreeAsset.h"
#include "tests/support/TestWorld.h"

namespace {

using game::GameStatus;

// The shipped game-flow tree over a level with a menu state and the loading cover: a canvas group at full
// alpha with its fader and show-and-hide switch, as the level scene holds them.
class ShippedGameFlow : public testing::Test {
protected:
    ShippedGameFlow() {
        game::RegisterGameTypes();
        engine::GameObject& object = world.Spawn("Level");
        engine::GameObject* flow = engine::GameObject::Create("GameFlow");
        flow->transform().SetParent(&object.transform());
        tree = flow->AddComponent<platform::BehaviorTree>();
        tree->SetTree(engine::Resources::Load<platform::BehaviorTreeAsset>("Flow/GameFlow"));
        level = object.AddComponent<game::LevelController>();

        engine::GameObject& coverObject = world.Spawn("LoadingScreen");
        group = coverObject.AddComponent<engine::CanvasGroup>();
        auto* fader = coverObject.AddComponent<game::FadeAlpha>();
        fader->FadeType = game::FadeAlphaType::CanvasGroup;
        fader->CanvasGroup = group;
        // At 60 frames a second a fade lasts 30 frames. The step counts in the tests depend on
        // this: 10 frames end inside a fade, 40 end after it.
        fader->FadeInTime = fader->FadeOutTime = 0.5f;
        coverObject.AddComponent<game::UIElementController>();
        cover = coverObject.AddComponent<game::LoadingScreen>();
        cover->CanvasGroup = group;
        level->LoadingScreen = cover;
        // The tree reaches scene objects through its variables, so they are filled before the
        // constructor's first frame.
        tree->SetVariableValue<platform::SharedGameObject>("LoadingUI", &coverObject);

        menu = &world.Spawn<game::MenuState>("MenuState");
        level->StateBaseMap.Set(GameStatus::Menu, menu);
        tree->SetVariableValue<platform::SharedGameObject>("MenuState", &menu->gameObject());
        world.Step();
    }

    test::TestWorld world;
    platform::BehaviorTree* tree = nullptr;
    game::LevelController* level = nullptr;
    engine::CanvasGroup* group = nullptr;
    game::LoadingScreen* cover = nullptr;
    game::MenuState* menu = nullptr;
};

TEST_F(ShippedGameFlow, TheCoverStaysUpWhileLoadingAndFadesAwayInTheMenu) {
    // As long as a whole fade, so a cover that had wrongly started to fade would show here.
    world.Steps(30);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(cover->gameObject().activeSelf());
    EXPECT_TRUE(group->blocksRaycasts);

    level->SetGameStatus(GameStatus::Menu);
    world.Steps(10);
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_LT(group->alpha, 1.0f);
    EXPECT_FALSE(group->blocksRaycasts);  // the menu takes clicks while the cover fades
    world.Steps(30);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(cover->gameObject().activeSelf());
    EXPECT_FALSE(level->IsLoading());
}

// The fixture never sets the menu's Level, so finding it set after one frame shows that the tree
// ran the menu state.
TEST_F(ShippedGameFlow, TheMenuTaskHandsTheTickToTheMenuState) {
    level->SetGameStatus(GameStatus::Menu);
    world.Step();
    EXPECT_EQ(menu->Level.Get(), level);
    EXPECT_TRUE(level->IsStaticTime);
}

TEST_F(ShippedGameFlow, StartingAGenerationBringsTheCoverBackFirst) {
    level->SetGameStatus(GameStatus::Menu);
    // Lets the fade-out finish, so the cover has to be switched on again from nothing.
    world.Steps(40);
    level->SetGameStatus(GameStatus::StartGenerator);
    world.Step();
    EXPECT_EQ(level->GameStatus(), GameStatus::Loading);
    EXPECT_TRUE(cover->gameObject().activeSelf());
    EXPECT_FALSE(cover->OnLoadingScreenFull.Empty());  // the generation waits for the full cover
    // Once the fade-in is over the waiting listener has been called and dropped. The generation
    // then really starts, and logs an error because the fixture adds no generator.
    world.Steps(40);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(cover->OnLoadingScreenFull.Empty());
    EXPECT_THAT(world.log().Errors(), testing::Contains(testing::HasSubstr("no level generator")));
}

}  // namespace
