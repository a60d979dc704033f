/*
 * Loads the first scene of the build list and steps it as the game would, then checks what a
 * player would meet: the menu, the item database, and the buttons. SetUp registers the component
 * types and points the game at an empty data folder before any scene is loaded. The input tests
 * also install a scripted source before loading, wait for the loading cover to go, and then press
 * a button and read the level's status.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include <unistd.h>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/navigation/NavigationComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistration.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScript.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Item.h"
#include "game/level/GameManager.h"
#include "game/level/LevelController.h"
#include "game/level/LevelRegistration.h"
#include "game/ui/LoadingScreen.h"
#include "platform/analytics/Analytics.h"
#include "platform/bt/BehaviorTree.h"
#include "tests/support/TestWorld.h"

namespace {

using game::GameStatus;
using testing::IsEmpty;

// The first scene of the build list, loaded and stepped as the game does, in a fresh data folder.
class LevelStartup : public testing::Test {
protected:
    void SetUp() override {
        engine::RegisterAudioTypes();
        engine::RegisterRenderTypes();
        engine::RegisterNavigationTypes();
        engine::RegisterPhysicsTypes();
        engine::UiSystem::Install();
        game::RegisterGameTypes();
        // The process id keeps test processes that run side by side out of each other's folders,
        // and the removal clears what an earlier process with the same id may have left.
        dataDir = std::filesystem::temp_directory_path() / ("level_startup_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        engine::Application::SetPersistentDataPath(dataDir.string());
        platform::Analytics::ClearRecords();
    }
    void TearDown() override {
        // Waits before the path and the folder are taken away, so no dependency check is still
        // going when they vanish.
        platform::Analytics::WaitForDependencyChecks();
        engine::Application::SetPersistentDataPath("");
        std::filesystem::remove_all(dataDir);
    }

    // Where `event` stands among the analytics events; -1 when absent.
    static int IndexOf(const std::vector<std::string>& events, const std::string& event) {
        const auto found = std::find(events.begin(), events.end(), event);
        return found == events.end() ? -1 : static_cast<int>(found - events.begin());
    }

    // As a member it is built before SetUp and destroyed after TearDown, so it outlives the data
    // folder.
    test::TestWorld world;
    std::filesystem::path dataDir;
};

TEST_F(LevelStartup, TheFirstSceneReachesTheMenuWithItsStatusEventsInOrder) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0));
    // A generous upper bound; the scene is expected to settle in the menu well within it and then
    // stay there.
    world.Steps(600);

    game::LevelController* level = game::LevelController::Instance();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GameStatus(), GameStatus::Menu);
    EXPECT_TRUE(game::GameManager::IsReady());
    ASSERT_NE(level->currentState(), nullptr);
    EXPECT_EQ(level->currentState()->gameObject().name(), "MenuState");
    EXPECT_TRUE(level->MenuBehavior);
    EXPECT_NE(level->Difficulty, nullptr);
    ASSERT_TRUE(level->MainCamera);
    EXPECT_TRUE(level->MainCamera->clearStencilAfterLightingPass);

    const std::vector<std::string> events = platform::Analytics::EventTexts();
    const int leftNone = IndexOf(events, "None");
    const int started = IndexOf(events, "GameManagerMainAsync");
    const int leftLoading = IndexOf(events, "Loading");
    const int menuEntered = IndexOf(events, "ExecuteCurrentState nextState=MenuState");
    // The comparisons build on each other: None is at 0, so GameManagerMainAsync and Loading must
    // have positive places, and an absent event, at -1, fails the chain.
    EXPECT_EQ(leftNone, 0);
    EXPECT_LT(leftNone, started);
    EXPECT_LT(started, leftLoading);
    // Entering the menu state has to be the very next event after Loading is left, with nothing
    // reported between.
    EXPECT_EQ(menuEntered, leftLoading + 1);
    EXPECT_THAT(world.log().Errors(), IsEmpty());
}

TEST_F(LevelStartup, TheDatabaseHoldsTheMoneyItem) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0));
    // No step is taken first: the manager and its database have to be ready as soon as the scene
    // is loaded.
    const game::GameManager* manager = game::GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->ItemData, nullptr);
    EXPECT_NE(manager->ItemData->Find<game::Item>("5a1eab1e-a1a5-fade-d0c5-f01ded1abe15"), nullptr);
}

TEST_F(LevelStartup, AnEntryOfAnItemWithVariantsDescribesItsVariant) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0));
    const auto scrap = engine::Resources::Load<game::Item>("Templates/Items/Scrap");
    ASSERT_NE(scrap, nullptr);
    ASSERT_EQ(scrap->Variants, 3);
    const game::InventoryItemRef entry = scrap->ToInventory(1);
    // Fixed by hand so that the text does not depend on the variant ToInventory sets. Variants
    // count from 0 but are shown from 1, so 0 reads as Variant #1.
    entry->Variant = 0;
    EXPECT_EQ(scrap->GetDescriptionDynamic(entry.get()),
              "Sell price: " + std::to_string(scrap->SellPrice()) + "\nVariant #1\n");
}

}  // namespace

namespace {

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class ShippedMenu : public LevelStartup {};

TEST_F(ShippedMenu, TheLoadingCoverFadesAwayAndAClickOnPlayLeavesTheMenu) {
    auto input = std::make_unique<engine::ScriptedInputSource>();
    // The reference is taken before the pointer is moved into the input system. Moving a
    // unique_ptr does not move the object, so the test can still steer the source afterwards.
    engine::ScriptedInputSource& source = *input;
    engine::Input::Install();
    engine::Input::SetSource(std::move(input));
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0));
    world.Steps(120);

    const game::LoadingScreen* cover = game::LoadingScreen::Instance();
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->Alpha(), 0.0f);
    // A cover that was merely transparent could still be in the way of clicks, so it has to be
    // inactive as well.
    EXPECT_FALSE(cover->gameObject().activeInHierarchy());
    game::LevelController* level = game::LevelController::Instance();
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->IsLoading());

    ASSERT_TRUE(engine::UiScript::Click(source, "Play"));
    // Few steps, to catch the level while it is still loading.
    world.Steps(3);
    EXPECT_EQ(level->GameStatus(), GameStatus::Loading);  // on its way to generating a level
    EXPECT_TRUE(cover->gameObject().activeInHierarchy());
    const std::vector<std::string> events = platform::Analytics::EventTexts();
    // Exactly one of each: a single click must not leave the menu or start the generator twice.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Menu"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "StartGenerator"), 1);
    // Takes the scripted source out again so that the next test does not inherit it.
    engine::Input::Reset();
}

}  // namespace

namespace {

// The device that presses the button.
enum class Pointer { Mouse, Touch };

class ShippedMenuPointer : public LevelStartup, public testing::WithParamInterface<Pointer> {};

TEST_P(ShippedMenuPointer, PressingMarketWithTheMouseOrAFingerOpensTheMarket) {
    auto input = std::make_unique<engine::ScriptedInputSource>();
    engine::ScriptedInputSource& source = *input;
    engine::Input::Install();
    engine::Input::SetSource(std::move(input));
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0));
    world.Steps(120);
    const engine::GameObject* market = engine::GameObject::Find("Market");
    ASSERT_NE(market, nullptr);
    // Taken from the laid-out rectangle on screen, so the test keeps working when the button is
    // moved.
    const engine::Vector2 centre = market->GetComponent<engine::RectTransform>()->ScreenRect().center();

    if (GetParam() == Pointer::Mouse) {
        source.SetMousePosition(centre);
        // Position, press and release each get a step of their own, since a press and release
        // within one step might not be seen as a click.
        world.Step();
        source.PressMouseButton(0);
        world.Step();
        source.ReleaseMouseButton(0);
    } else {
        // The finger's id is 3 and not 0, so the menu must not rely on the first finger; EndTouch
        // has to name the same id.
        source.BeginTouch(3, centre);
        world.Step();
        source.EndTouch(3);
    }
    // The release is still unprocessed for either device and takes effect in these steps.
    world.Steps(2);

    EXPECT_EQ(game::LevelController::Instance()->GameStatus(), GameStatus::Market);
    engine::Input::Reset();
}

// Without a name function the cases are numbered: 0 is the mouse and 1 the touch.
INSTANTIATE_TEST_SUITE_P(Pointers, ShippedMenuPointer, testing::Values(Pointer::Mouse, Pointer::Touch));

}  // namespace
