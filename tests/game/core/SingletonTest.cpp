/*
 * Checks which object the singleton base classes return as their instance while components are
 * created, hidden, shown and destroyed and scenes change. Small local types derive from each base,
 * and the tests spawn them into a test world and ask for Instance between the changes. It also
 * covers the callback hooks, the removal of a second persistent copy and the lists that queue
 * providers hand out.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/core/ActiveComponentSingleton.h"
#include "game/core/AdditionnalQueueProvider.h"
#include "game/core/ComponentSingleton.h"
#include "game/core/Singleton.h"
#include "game/core/SingletonPersist.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;

// Each type names itself as the template argument, so every singleton class has an Instance of its
// own.
class Service : public game::ComponentSingleton<Service> {};
class Screen : public game::ActiveComponentSingleton<Screen> {};
// Records its hooks in the order they are called.
class Hooked : public game::Varnel::Singleton<Hooked> {
public:
    std::vector<std::string> calls;

protected:
    void OnAwake() override { calls.push_back("OnAwake"); }
    void OnStart() override { calls.push_back("OnStart"); }
    void OnUpdate() override { calls.push_back("OnUpdate"); }
};
class Persistent : public game::Varnel::SingletonPersist<Persistent> {};

class Singletons : public testing::Test {
protected:
    test::TestWorld world;
};

TEST_F(Singletons, InstanceIsTheFirstFoundAndStaysWhileItLives) {
    Service& first = world.Spawn<Service>("First");
    world.Spawn<Service>("Second");
    EXPECT_EQ(Service::Instance(), &first);
    world.Spawn<Service>("Third");
    EXPECT_EQ(Service::Instance(), &first);
}

TEST_F(Singletons, ActiveSearchFindsInactiveObjectsTheOtherDoesNot) {
    GameObject& hidden = world.Spawn("Hidden");
    // Deactivated before the components are added, so neither of them was ever active.
    hidden.SetActive(false);
    hidden.AddComponent<Screen>();
    hidden.AddComponent<Service>();
    EXPECT_NE(Screen::Instance(), nullptr);
    EXPECT_EQ(Service::Instance(), nullptr);
}

TEST_F(Singletons, DestroyedInstanceIsReplacedByTheNextScenesOne) {
    engine::Scene& level = engine::SceneList::Create("Level", 1);
    engine::SceneList::SetActive(level);
    Service& old = world.Spawn<Service>("Old");
    EXPECT_EQ(Service::Instance(), &old);

    engine::Scene& next = engine::SceneList::Create("Next", 2);
    engine::SceneList::SetActive(next);
    engine::SceneList::Unload(level);
    // No step lies between the unload and this call: the old instance must be gone at once, not at
    // the end of a frame.
    EXPECT_EQ(Service::Instance(), nullptr);
    Service& replacement = world.Spawn<Service>("New");
    EXPECT_EQ(Service::Instance(), &replacement);
}

// The answer follows the components as they are made, shown and destroyed, also after it was empty.
TEST_F(Singletons, AnswerFollowsTheComponentsAsTheyComeAndGo) {
    // Asked while nothing exists on purpose: an empty answer must not be remembered, or the
    // component shown later would be missed.
    EXPECT_EQ(Service::Instance(), nullptr);
    GameObject& hidden = world.Spawn("Hidden");
    hidden.SetActive(false);
    Service* service = hidden.AddComponent<Service>();
    EXPECT_EQ(Service::Instance(), nullptr);
    hidden.SetActive(true);
    EXPECT_EQ(Service::Instance(), service);

    engine::Object::Destroy(&hidden);
    // Destroy takes effect during the step, so the answer is checked only after it.
    world.Step();
    EXPECT_EQ(Service::Instance(), nullptr);
    EXPECT_EQ(Screen::Instance(), nullptr);
    Screen& screen = world.Spawn<Screen>("Screen");
    EXPECT_EQ(Screen::Instance(), &screen);
    Service& again = world.Spawn<Service>("Again");
    EXPECT_EQ(Service::Instance(), &again);
}

TEST_F(Singletons, VarnelBehaviourForwardsItsCallbacksToTheHooks) {
    Hooked& hooked = world.Spawn<Hooked>("Hooked");
    world.Steps(2);
    // Awake and start come once, update once per step.
    EXPECT_EQ(hooked.calls, (std::vector<std::string>{"OnAwake", "OnStart", "OnUpdate", "OnUpdate"}));
    EXPECT_EQ(Hooked::Instance(), &hooked);
}

TEST_F(Singletons, LaterPersistentCopyRemovesItsWholeObject) {
    Persistent& first = world.Spawn<Persistent>("First");
    GameObject& second = world.Spawn("Second");
    second.AddComponent<Service>();
    // Taken before the duplicate is added, because the reference to the second object is no longer
    // valid after the step.
    engine::Handle<GameObject> secondHandle(&second);
    second.AddComponent<Persistent>();
    world.Step();

    // The Service on this object goes too, since the duplicate takes down its object and not just
    // itself.
    EXPECT_FALSE(secondHandle);
    EXPECT_EQ(Persistent::Instance(), &first);
    // The surviving copy has been moved out of the scene it was spawned in.
    EXPECT_EQ(&first.gameObject().scene(), &engine::SceneList::Persistent());
}

TEST_F(Singletons, QueueProvidersGiveANewListOrTheAuthoredOne) {
    auto& plain = world.Spawn<game::Varnel::QueueProvider>("Plain");
    auto& authored = world.Spawn<game::Varnel::AdditionnalQueueProvider>("Authored");
    EXPECT_TRUE(plain.GetBlueprints()->empty());
    // The lists are compared by pointer, so two calls differ though both lists are empty.
    EXPECT_NE(plain.GetBlueprints(), plain.GetBlueprints());
    EXPECT_EQ(authored.GetBlueprints(), authored.addBlueprintList);
}

}  // namespace
