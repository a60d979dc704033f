/*
 * Loads a scene from the test content and invokes its doors' events to check what bindings
 * authored in the file do: their order against run-time listeners, the argument they pass, a
 * destroyed target and a copied object. Effects are read from the back door's running total and
 * from whether a Panel is active. The scene must load before the fixture's pointers are looked up.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/SceneManager.h"
#include "tests/engine/assets/ContentFolder.h"
#include "tests/engine/assets/TestAssets.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Scenes/Main: Gate's Door binds onOpen to Back's Door.Add(5) and to Panel.SetActive(false), and onCount to
// Back's Door.Add with the event's own argument.
class AuthoredEventTest : public ContentFolder {
protected:
    void SetUp() override {
        ContentFolder::SetUp();
        // Done before the load, so that the scene's component types are known when the file is
        // read.
        RegisterTestTypes();
        ASSERT_TRUE(SceneManager::LoadSceneNow(0));
        gate = GameObject::Find("Gate");
        front = gate->GetComponent<Door>();
        back = GameObject::Find("Back")->GetComponent<Door>();
    }

    test::TestWorld world;
    GameObject* gate = nullptr;
    Door* front = nullptr;
    Door* back = nullptr;
};

TEST_F(AuthoredEventTest, AuthoredBindingsRunInFileOrderThenRunTimeListeners) {
    std::vector<std::string> order;
    front->onOpen.AddListener([&] { order.push_back(fmt::format("listener sees total {}", back->total)); });

    front->onOpen.Invoke();

    EXPECT_EQ(back->total, 5);
    // This lookup passes over inactive objects, so finding nothing means SetActive(false) ran.
    EXPECT_FALSE(GameObject::Find("Gate/Panel"));
    EXPECT_THAT(order, ElementsAre("listener sees total 5"));
}

TEST_F(AuthoredEventTest, ABindingCanPassTheEventsOwnArgument) {
    front->onCount.Invoke(7);
    front->onCount.Invoke(2);

    // The total accumulates over both calls: 7 + 2 = 9.
    EXPECT_EQ(back->total, 9);
}

TEST_F(AuthoredEventTest, ADestroyedTargetIsSkippedAndTheOtherBindingsStillRun) {
    Object::DestroyImmediate(&back->gameObject());

    front->onOpen.Invoke();

    EXPECT_FALSE(gate->transform().Find("Panel")->gameObject().activeSelf());
}

TEST_F(AuthoredEventTest, ALiveCopyRetargetsBindingsIntoItselfAndTakesNoListeners) {
    int heard = 0;
    front->onOpen.AddListener([&] { ++heard; });

    GameObject* copy = Object::Instantiate(*gate);
    copy->GetComponent<Door>()->onOpen.Invoke();

    EXPECT_FALSE(copy->transform().Find("Panel")->gameObject().activeSelf());
    EXPECT_TRUE(gate->transform().Find("Panel")->gameObject().activeSelf());
    EXPECT_EQ(back->total, 5);  // outside the copied tree: still the original
    EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace engine
