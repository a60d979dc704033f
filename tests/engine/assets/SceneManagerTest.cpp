/*
 * Loads scene files through SceneManager and inspects the objects that come out. LoadSceneNow
 * builds a scene within the call and reports success as a bool, while LoadScene only files a
 * request that takes effect during the next world step. Tests of LoadScene therefore call
 * world.Step() before they look for the new scene. Scenes are picked by build index, name or path,
 * and failed requests must leave the current scene standing. Door and CallRecorder components
 * record what they saw in their callbacks, which lets a test check order after the fact.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/SceneManager.h"
#include "engine/core/Scene.h"
#include "tests/engine/assets/ContentFolder.h"
#include "tests/engine/assets/TestAssets.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// data/BuildSettings.json: 0 Scenes/Main, 1 Scenes/Second, 2 Scenes/Broken (malformed), 3 Scenes/Missing.
class SceneManagerTest : public ContentFolder {
protected:
    // The base goes first, then the component names are registered, since a scene file can only
    // name a component the registry knows.
    void SetUp() override {
        ContentFolder::SetUp();
        RegisterTestTypes();
    }

    // Built with the fixture, hence before SetUp runs, and it also captures the log that the tests
    // read.
    test::TestWorld world;
};

TEST_F(SceneManagerTest, LoadSceneNowBuildsTheFilesObjectsWithTheirPropertiesAndHierarchy) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(0));

    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
    GameObject* gate = GameObject::Find("Gate");
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->tag(), "Finish");
    EXPECT_EQ(gate->layer(), 5);
    EXPECT_EQ(gate->transform().position(), Vector3(1, 2, 3));
    EXPECT_NEAR(gate->transform().eulerAngles().y, 90.0f, 1e-3f);
    // ASSERT guards the GetChild calls below, which need two children; their order is part of the
    // check, with Panel at 0 and the inactive one at 1.
    ASSERT_EQ(gate->transform().childCount(), 2);
    EXPECT_EQ(gate->transform().GetChild(0)->gameObject().name(), "Panel");
    const GameObject& hidden = gate->transform().GetChild(1)->gameObject();
    EXPECT_FALSE(hidden.activeSelf());
    EXPECT_EQ(GameObject::Find("Back")->GetComponent<Door>()->enabled(), false);
}

TEST_F(SceneManagerTest, ASceneLoadWiresReferencesBetweenObjectsComponentsAndAssets) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(0));

    GameObject* gate = GameObject::Find("Gate");
    Door* front = gate->GetComponent<Door>();
    Door* back = GameObject::Find("Back")->GetComponent<Door>();
    GameObject* panel = GameObject::Find("Gate/Panel");
    ASSERT_NE(front, nullptr);
    ASSERT_NE(back, nullptr);
    // The two doors point at each other, so whichever is built first refers to an object that does
    // not exist yet. Wiring has to wait until both are made.
    EXPECT_EQ(front->partner, back);
    EXPECT_EQ(back->partner, front);
    EXPECT_EQ(front->panel, panel);
    EXPECT_EQ(front->hinge, &panel->transform());
    EXPECT_EQ(front->tuning, Resources::Load<Tuning>("Config/Tuning"));
    EXPECT_EQ(front->templateId, "5a1eab1e-a1a5-fade-d0c5-f01ded1abe15");
    // Differs from the DoorSettings default of 1, which shows that the nested record was read from
    // the file.
    EXPECT_EQ(front->settings.speed, 4.0f);
    EXPECT_EQ(front->settings.steps, 3);
    EXPECT_THAT(world.log().Errors(), IsEmpty());
}

TEST_F(SceneManagerTest, ComponentsAwakeInsideTheLoadInactiveOnesTooAndOnEnableSeesAuthoredFields) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(0));

    // No step has run, so these calls happened inside the load. Both Awakes come before the
    // OnEnable, and the inactive Hidden gets Awake but no OnEnable.
    EXPECT_THAT(world.Calls({"Awake", "OnEnable"}),
                ElementsAre("Panel.Awake", "Hidden.Awake", "Panel.OnEnable"));
    // Door starts this field at -1 and its angle at 0, so 45.5 proves that OnEnable ran after the
    // authored value was in place.
    EXPECT_EQ(GameObject::Find("Gate")->GetComponent<Door>()->angleAtEnable, 45.5f);
}

TEST_F(SceneManagerTest, AwakeSeesAuthoredFieldsAndReferencesForwardAndBackDisabledComponentsToo) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(0));

    const Door* front = GameObject::Find("Gate")->GetComponent<Door>();
    const Door* back = GameObject::Find("Back")->GetComponent<Door>();
    EXPECT_EQ(front->angleAtAwake, 45.5f);
    EXPECT_EQ(front->partnerAtAwake, back);  // made after it
    EXPECT_EQ(front->panelAtAwake, GameObject::Find("Gate/Panel"));
    EXPECT_EQ(back->partnerAtAwake, front);  // disabled, awake all the same
}

TEST_F(SceneManagerTest, LoadSceneReplacesTheSceneOnlyAfterTheFrame) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(0));
    int loaded = 0;
    GameObject& listener = world.Spawn("Listener");  // the subscription ends with it
    // The listener must outlive the scene change, or its subscription would end before the event
    // it waits for.
    Object::DontDestroyOnLoad(&listener);
    SceneManager::sceneLoaded().Subscribe(listener, [&](Scene& scene) {
        ++loaded;
        EXPECT_EQ(scene.name(), "Second");
    });

    SceneManager::LoadScene(1);
    // The request alone changes nothing: the old objects are still there and the event has not
    // fired.
    EXPECT_NE(GameObject::Find("Gate"), nullptr);
    EXPECT_EQ(loaded, 0);

    world.Step();
    EXPECT_EQ(GameObject::Find("Gate"), nullptr);
    EXPECT_NE(GameObject::Find("Second Root"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    EXPECT_EQ(loaded, 1);
}

TEST_F(SceneManagerTest, PersistentObjectsSurviveALoadAndTheOldScenesObjectsAreDestroyed) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(0));
    GameObject& keeper = world.Spawn("Keeper");
    Object::DontDestroyOnLoad(&keeper);
    // A handle tests false once its object is destroyed, so it can be asked after the load, when a
    // raw pointer could dangle.
    const Handle<GameObject> gate(GameObject::Find("Gate"));

    SceneManager::LoadScene("Second");
    world.Step();

    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_FALSE(gate);
    EXPECT_THAT(world.Calls({"OnDestroy"}), ElementsAre("Panel.OnDestroy", "Hidden.OnDestroy"));
}

TEST_F(SceneManagerTest, AScenesNameOrPathFindsItInTheBuildList) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(0));
    // Counts the entries of the list, including the malformed file and the missing one.
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 4);

    SceneManager::LoadScene("Scenes/Second");
    world.Step();

    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
}

// One request that must fail. The request is stored as a callable so that it runs inside the test,
// after the first scene is loaded.
struct BadRequest {
    const char* name;
    std::function<void()> request;
    const char* error;  // what the one error names
    friend void PrintTo(const BadRequest& value, std::ostream* out) { *out << value.name; }
};

class SceneManagerBadRequest : public SceneManagerTest, public ::testing::WithParamInterface<BadRequest> {};

// The list has four entries, so index 7 lies past the last valid index, 3. Indexes 2 and 3 are
// valid, but their files cannot be loaded.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneManagerBadRequest,
    ::testing::Values(BadRequest{"IndexOutOfRange", [] { SceneManager::LoadScene(7); }, "build index 7"},
                      BadRequest{"UnknownName", [] { SceneManager::LoadScene("Nowhere"); }, "Nowhere"},
                      BadRequest{"MalformedFile", [] { SceneManager::LoadScene(2); }, "Broken.json"},
                      BadRequest{"MissingFile", [] { SceneManager::LoadScene(3); }, "Scenes/Missing"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(SceneManagerBadRequest, IsLoggedAndKeepsTheCurrentScene) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(0));
    // Drops anything logged by the first load, so a match below can only come from the bad
    // request.
    world.log().Clear();

    GetParam().request();
    // The step gives a deferred load its chance to run, so a failure is caught whether it shows at
    // the request or at the load.
    world.Step();

    EXPECT_THAT(world.log().Errors(), Contains(HasSubstr(GetParam().error)));
    EXPECT_NE(GameObject::Find("Gate"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");
}

TEST_F(SceneManagerTest, AMalformedSceneFileIsOneErrorNamingTheFileAndLine) {
    EXPECT_FALSE(SceneManager::LoadSceneNow(2));

    EXPECT_THAT(world.log().Errors(), Contains(AllOf(HasSubstr("Scenes/Broken.json"), HasSubstr("line 2"))));
}

}  // namespace
}  // namespace engine
