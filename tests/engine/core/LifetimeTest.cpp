/*
 * Checks how objects and components end: by Destroy, DestroyImmediate, scene unload and quitting.
 * Destroy only queues the work for a later point in the frame, while DestroyImmediate acts during
 * the call unless the target is in the middle of its own callback. Handles show whether an object
 * still counts as alive, and CallRecorder logs callbacks to the world and passes each one to an
 * onCall hook, through which the tests act from inside a callback. Refused or postponed requests
 * are checked through the messages in the world's log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Application.h"
#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/support/CallRecorder.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Handle;
using engine::Object;
using test::CallRecorder;
using testing::ElementsAre;
using testing::HasSubstr;

class Lifetime : public testing::Test {
protected:
    test::TestWorld world;
};

TEST_F(Lifetime, ObjectDestroyedInItsOwnUpdateFinishesTheFrameThenGoes) {
    auto& self = world.Spawn<CallRecorder>("A");
    Handle<GameObject> handle(&self.gameObject());
    // The hook gets the recorder as an argument, so it needs no capture to reach its own object.
    self.onCall = [](CallRecorder& recorder, std::string_view callback) {
        if (callback == "Update") Object::Destroy(&recorder.gameObject());
    };

    world.Step();
    // The second frame would log another A.Update if the object had outlived the first.
    world.Step();

    EXPECT_FALSE(handle);
    // LateUpdate still comes after the Update that asked for the destruction, so code may go on
    // using the object until the frame ends.
    EXPECT_THAT(world.Calls({"Update", "LateUpdate", "OnDisable", "OnDestroy"}),
                ElementsAre("A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"));
}

TEST_F(Lifetime, DestroyMarksEveryObjectGoneBeforeTheFirstOnDestroy) {
    auto& parent = world.Spawn<CallRecorder>("Parent");
    auto& child = world.Spawn<CallRecorder>("Child");
    child.transform().SetParent(&parent.transform());
    Handle<GameObject> childHandle(&child.gameObject());
    Handle<GameObject> parentHandle(&parent.gameObject());
    std::vector<bool> seenAlive;
    // Looks at both handles from both OnDestroy calls, which makes the four values checked below.
    // A handle cleared only at its own object's turn would leave a true among them.
    const auto look = [&](CallRecorder&, std::string_view callback) {
        if (callback == "OnDestroy") {
            seenAlive.push_back(static_cast<bool>(childHandle));
            seenAlive.push_back(static_cast<bool>(parentHandle));
        }
    };
    parent.onCall = look;
    child.onCall = look;

    Object::Destroy(&parent.gameObject());
    world.Step();

    EXPECT_THAT(seenAlive, ElementsAre(false, false, false, false));
    // The whole tree is disabled first, parent before child, and only then does the first
    // OnDestroy run.
    EXPECT_THAT(world.Calls({"OnDisable", "OnDestroy"}),
                ElementsAre("Parent.OnDisable", "Child.OnDisable", "Parent.OnDestroy", "Child.OnDestroy"));
}

TEST_F(Lifetime, ComponentDestroyingIsRaisedBeforeOnDisableWithTheReason) {
    auto& a = world.Spawn<CallRecorder>("A");
    std::vector<std::string> order;
    // The event belongs to the shared Runtime, not to this test, so the token is kept to remove
    // the subscriber, which refers to local variables.
    auto token = engine::Runtime::Get().ComponentDestroying().Subscribe(
        [&](engine::Component& c, engine::DestroyReason reason) {
            // The event is also raised for other components, such as the object's transform, so
            // only the recorder under test is noted.
            if (&c == &a) order.push_back(reason == engine::DestroyReason::Destroy ? "destroying" : "other");
        });
    // Set after Spawn, so Awake and OnEnable are already past and do not appear in the order.
    a.onCall = [&](CallRecorder&, std::string_view callback) { order.push_back(std::string(callback)); };

    Object::DestroyImmediate(&a.gameObject());
    engine::Runtime::Get().ComponentDestroying().Unsubscribe(token);

    EXPECT_THAT(order, ElementsAre("destroying", "OnDisable", "OnDestroy"));
}

TEST_F(Lifetime, DestroyingOneComponentLeavesTheObject) {
    GameObject& object = world.Spawn("A");
    auto* recorder = object.AddComponent<CallRecorder>();
    Object::Destroy(recorder);
    world.Step();

    EXPECT_EQ(object.GetComponent<CallRecorder>(), nullptr);
    // The one component left is the transform.
    EXPECT_EQ(object.componentCount(), 1);
    // Start is still logged although Destroy was called before the frame began, because the
    // removal happens later in that frame.
    EXPECT_THAT(world.Calls({"Start", "OnDestroy"}), ElementsAre("A.Start", "A.OnDestroy"));
}

TEST_F(Lifetime, TransformCannotBeDestroyedOnItsOwn) {
    GameObject& object = world.Spawn("A");
    // Both ways of destroying a transform are refused with one error each that names the object,
    // hence the two entries expected below.
    Object::Destroy(&object.transform());
    Object::DestroyImmediate(&object.transform());
    world.Step();

    EXPECT_FALSE(object.IsDestroyed());
    EXPECT_THAT(world.log().Errors(), ElementsAre(HasSubstr("'A'"), HasSubstr("'A'")));
}

TEST_F(Lifetime, DestroyWithDelayWaitsForScaledGameTime) {
    GameObject& object = world.Spawn("A");
    Handle<GameObject> handle(&object);
    world.Step(0.1f);
    // The delay counts from here: two steps of 0.1 add up to 0.2, short of 0.25, and the third
    // reaches 0.3 and lets the object go.
    Object::Destroy(&object, 0.25f);
    world.Steps(2, 0.1f);
    EXPECT_TRUE(handle);
    world.Step(0.1f);
    EXPECT_FALSE(handle);
}

TEST_F(Lifetime, DestroyRequestedInOnDestroyRunsInTheSamePass) {
    auto& first = world.Spawn<CallRecorder>("First");
    auto& second = world.Spawn<CallRecorder>("Second");
    Handle<GameObject> secondHandle(&second.gameObject());
    first.onCall = [&](CallRecorder&, std::string_view callback) {
        // Asks for a second destruction while the first is being carried out. A single Step must
        // finish both, so the pass has to pick up requests that arrive while it runs.
        if (callback == "OnDestroy") Object::Destroy(secondHandle.Get());
    };
    Object::Destroy(&first.gameObject());
    world.Step();
    EXPECT_FALSE(secondHandle);
}

TEST_F(Lifetime, PersistentObjectsSurviveTheirSceneUnload) {
    engine::Scene& level = engine::SceneList::Create("Level", 1);
    // Spawned objects go to the active scene, so Level must be active before the objects below are
    // made. Otherwise unloading it would not touch them.
    engine::SceneList::SetActive(level);
    GameObject& kept = world.Spawn("Kept");
    GameObject& child = world.Spawn("Child");
    child.transform().SetParent(&kept.transform());
    GameObject& dropped = world.Spawn("Dropped");
    Handle<GameObject> keptHandle(&kept);
    Handle<GameObject> droppedHandle(&dropped);

    // Called on a child, this moves the whole tree from its root and logs a warning that names the
    // child. Kept therefore ends up in the persistent scene as well.
    Object::DontDestroyOnLoad(&child);
    engine::SceneList::Unload(level);

    EXPECT_TRUE(keptHandle);
    EXPECT_FALSE(droppedHandle);
    EXPECT_EQ(&kept.scene(), &engine::SceneList::Persistent());
    EXPECT_THAT(world.log().Warnings(), ElementsAre(HasSubstr("'Child'")));
}

TEST_F(Lifetime, AddComponentOnADestroyedObjectIsRefused) {
    auto& a = world.Spawn<CallRecorder>("A");
    engine::Component* added = nullptr;
    a.onCall = [&](CallRecorder& self, std::string_view callback) {
        // By the time OnDestroy runs the object counts as destroyed, so AddComponent returns null
        // and logs an error.
        if (callback == "OnDestroy") added = self.gameObject().AddComponent<CallRecorder>();
    };
    Object::DestroyImmediate(&a.gameObject());
    EXPECT_EQ(added, nullptr);
    EXPECT_THAT(world.log().Errors(), ElementsAre(HasSubstr("'A'")));
}

TEST_F(Lifetime, QuitRunsOnApplicationQuitWithEveryObjectAliveThenDestroysAll) {
    auto& a = world.Spawn<CallRecorder>("A");
    auto& b = world.Spawn<CallRecorder>("B");
    Handle<GameObject> bHandle(&b.gameObject());
    // Shows that B is still alive when A gets OnApplicationQuit, so no object is destroyed until
    // the quit callbacks are through.
    bool bAliveAtQuit = false;
    a.onCall = [&](CallRecorder&, std::string_view callback) {
        if (callback == "OnApplicationQuit") bAliveAtQuit = static_cast<bool>(bHandle);
    };
    engine::Application::Quit();
    world.Step();
    world.Step();

    EXPECT_TRUE(bAliveAtQuit);
    // Two steps were made but each object has only one Update, so no further frame is played after
    // quitting. Each phase then covers both objects before the next phase begins.
    EXPECT_THAT(world.Calls({"OnApplicationQuit", "OnDisable", "OnDestroy", "Update"}),
                ElementsAre("A.Update", "B.Update", "A.OnApplicationQuit", "B.OnApplicationQuit",
                            "A.OnDisable", "B.OnDisable", "A.OnDestroy", "B.OnDestroy"));
    EXPECT_FALSE(bHandle);
}

// Ways an OnDestroy can try to put an object under the object being destroyed.
struct AttachCase {
    const char* name;
    // Returns the object that was to be attached: other itself, or the result of Instantiate. The
    // test checks the parent and pose of whatever comes back.
    std::function<GameObject*(GameObject& dying, GameObject& other)> attach;
    friend void PrintTo(const AttachCase& c, std::ostream* out) { *out << c.name; }
};

// Derives from Lifetime to reuse its world.
class AttachUnderADyingObject : public Lifetime, public testing::WithParamInterface<AttachCase> {};

TEST_P(AttachUnderADyingObject, IsRefusedWithAnErrorAndLeavesNothingDangling) {
    auto& dying = world.Spawn<CallRecorder>("Dying");
    GameObject& other = world.Spawn("Other");
    other.transform().SetPosition({1, 2, 3});
    // A handle rather than a pointer, so that it reads as null if nothing was returned or the
    // object has gone since.
    Handle<GameObject> attached;
    dying.onCall = [&](CallRecorder& self, std::string_view callback) {
        if (callback == "OnDestroy") attached = GetParam().attach(self.gameObject(), other);
    };

    Object::DestroyImmediate(&dying.gameObject());

    // Both a null result and an object left without a parent are accepted. An object that exists
    // must stand at (1, 2, 3), which is where other was placed and also the pose passed in the
    // last case.
    if (GameObject* survivor = attached.Get()) {
        EXPECT_EQ(survivor->transform().parent(), nullptr);
        EXPECT_EQ(survivor->transform().position(), engine::Vector3(1, 2, 3));
    }
    EXPECT_EQ(other.transform().parent(), nullptr);
    // Exactly one error is expected, so a refusal must not be reported twice on its way through
    // nested calls.
    EXPECT_THAT(world.log().Errors(), ElementsAre(HasSubstr("'Dying'")));
}

// Each case name becomes part of the test's name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, AttachUnderADyingObject,
    testing::Values(AttachCase{"SetParentKeepingTheWorldPose",
                               [](GameObject& dying, GameObject& other) {
                                   other.transform().SetParent(&dying.transform(), true);
                                   return &other;
                               }},
                    AttachCase{"SetParentKeepingTheLocalPose",
                               [](GameObject& dying, GameObject& other) {
                                   other.transform().SetParent(&dying.transform(), false);
                                   return &other;
                               }},
                    AttachCase{"InstantiateUnder",
                               [](GameObject& dying, GameObject& other) {
                                   return Object::Instantiate(other, &dying.transform());
                               }},
                    AttachCase{"InstantiateAtAPoseUnder",
                               [](GameObject& dying, GameObject& other) {
                                   return Object::Instantiate(
                                       other, {1, 2, 3}, engine::Quaternion::Identity(), &dying.transform());
                               }}),
    [](const testing::TestParamInfo<AttachCase>& info) { return std::string(info.param.name); });

TEST_F(Lifetime, ObjectDestroyedAtOnceFromItsOwnCallbackIsDestroyedAtTheEndOfTheFrame) {
    auto& parent = world.Spawn<CallRecorder>("Parent");
    auto& self = world.Spawn<CallRecorder>("Self");
    self.transform().SetParent(&parent.transform());
    Handle<GameObject> parentHandle(&parent.gameObject());
    Handle<GameObject> selfHandle(&self.gameObject());
    bool aliveAfterTheCall = false;
    self.onCall = [&](CallRecorder& recorder, std::string_view callback) {
        if (callback != "Update") return;
        // Self is running its Update and sits below Parent, so destroying Parent at once would
        // remove the component whose code is executing. The request is put off to the end of the
        // frame, with a warning.
        Object::DestroyImmediate(&parent.gameObject());
        Object::DestroyImmediate(&recorder);
        // Evaluated inside the callback, after both requests, to prove that the parent, the object
        // and the component are still usable there.
        aliveAfterTheCall = parentHandle && selfHandle && recorder.gameObject().GetComponent<CallRecorder>();
    };

    world.Step();

    EXPECT_TRUE(aliveAfterTheCall);
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(selfHandle);
    // Both objects still get their LateUpdate in this frame, and the tree is then destroyed from
    // the parent down.
    EXPECT_THAT(world.Calls({"LateUpdate", "OnDestroy"}),
                ElementsAre("Parent.LateUpdate", "Self.LateUpdate", "Parent.OnDestroy", "Self.OnDestroy"));
    EXPECT_THAT(world.log().Warnings(), ElementsAre(HasSubstr("'Parent'"), HasSubstr("'Self'")));
}

TEST_F(Lifetime, DestroyImmediateOfAnotherObjectFromACallbackStillActsAtOnce) {
    auto& self = world.Spawn<CallRecorder>("Self");
    GameObject& other = world.Spawn("Other");
    Handle<GameObject> otherHandle(&other);
    bool otherGoneInTheCall = false;
    self.onCall = [&](CallRecorder&, std::string_view callback) {
        if (callback != "Update") return;
        Object::DestroyImmediate(otherHandle.Get());
        // Self is not part of Other's tree, so nothing that is running would be pulled away and
        // the handle is empty as soon as the call returns.
        otherGoneInTheCall = !otherHandle;
    };

    world.Step();

    EXPECT_TRUE(otherGoneInTheCall);
    EXPECT_TRUE(world.log().All().empty());
}

}  // namespace
