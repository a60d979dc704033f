/*
 * Checks how a level generator swaps the scene content under a container object. A test asks for a
 * scene by name, steps the world so that the pending load or removal can finish, then reads the
 * container's children, the generator's scene name and the list of actions that ran. Record
 * supplies the callbacks that fill that list, so both the choice and the number of callbacks can
 * be checked.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "game/core/LevelMarkers.h"
#include "game/world/LevelGenerator.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A level generator in test mode and the level's scene container; zone scenes come from content/Levels.
class GeneratorScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& object = world.Spawn("Generator");
        object.AddComponent<platform::DungeonGenerator>();
        generator = object.AddComponent<LevelGenerator>();
        generator->IsTest = true;
        // Nothing here hands the container to the generator, so the generator has to find it in
        // the world.
        container = &world.Spawn<SceneContainer>("Scene container");
    }
    std::function<void()> Record(std::string what) {
        return [this, what] { actions.push_back(what); };
    }
    // The names of the objects now under the container that are not being destroyed.
    std::vector<std::string> Contents() const {
        std::vector<std::string> names;
        const engine::Transform& parent = container->transform();
        for (int i = 0; i < parent.childCount(); ++i) {
            const engine::GameObject& child = parent.GetChild(i)->gameObject();
            // An object marked for destruction can still be a child, and counting it would make an
            // old zone look present beside the new one.
            if (!child.IsDestroyPending()) names.push_back(child.name());
        }
        return names;
    }

    test::TestWorld world;
    LevelGenerator* generator = nullptr;
    SceneContainer* container = nullptr;
    std::vector<std::string> actions;
};

TEST_F(GeneratorScene, ClearingThenLoadingAZoneEndsWithThatZonesContentOnly) {
    generator->LoadScene("Graveyard");
    world.Steps(3);
    ASSERT_THAT(Contents(), ElementsAre("Graveyard"));

    // What leaving a zone and entering the next one does within one frame.
    generator->LoadScene("", Record("cleared"));
    // No step runs between the two requests, so this one replaces the clearing request before its
    // action is due. That is why "cleared" is missing from the actions below.
    generator->LoadScene("Forest", Record("generate"));
    world.Steps(4);

    EXPECT_THAT(Contents(), ElementsAre("Forest"));
    EXPECT_EQ(generator->sceneName(), "Forest");
    EXPECT_THAT(actions, ElementsAre("generate"));
}

TEST_F(GeneratorScene, LoadingTheSceneThatExistsRunsTheActionAtOnceAndKeepsTheContent) {
    generator->LoadScene("Forest");
    world.Steps(3);
    const engine::GameObject* first = generator->sceneInstance();
    ASSERT_NE(first, nullptr);

    generator->LoadScene("Forest", Record("generate"));
    // No step comes before this check, so the action must have run inside the call itself.
    EXPECT_THAT(actions, ElementsAre("generate"));
    EXPECT_EQ(generator->sceneInstance(), first);
}

TEST_F(GeneratorScene, AnEmptyNameRemovesTheContent) {
    generator->LoadScene("Forest");
    world.Steps(3);
    generator->LoadScene("", Record("cleared"));
    world.Steps(3);
    EXPECT_THAT(Contents(), ElementsAre());
    EXPECT_EQ(generator->sceneName(), "");
    EXPECT_THAT(actions, ElementsAre("cleared"));
}

TEST_F(GeneratorScene, AMissingSceneIsReportedByPathAndTheActionStillRuns) {
    generator->LoadScene("Nowhere", Record("generate"));
    world.Steps(3);
    EXPECT_THAT(world.log().Errors(), testing::Contains(HasSubstr("Levels/Nowhere")));
    EXPECT_THAT(actions, ElementsAre("generate"));
    // A name that could not be loaded is not kept as the current scene.
    EXPECT_EQ(generator->sceneName(), "");
}

TEST_F(GeneratorScene, OutsideTestModeTheActionWaitsHalfASecondAfterTheSceneIsMade) {
    generator->IsTest = false;
    generator->LoadScene("Forest", Record("generate"));
    world.Steps(20);  // a third of a second
    EXPECT_THAT(Contents(), ElementsAre("Forest"));
    EXPECT_THAT(actions, ElementsAre());
    // Twenty more steps make forty, two thirds of a second, which is past the half-second wait.
    world.Steps(20);
    EXPECT_THAT(actions, ElementsAre("generate"));
}

}  // namespace
}  // namespace game
