/*
 * Checks when a component gets Awake, OnEnable, Start and the update callbacks, and in what order
 * components take their turns. CallRecorder writes each callback into the world's log, and its
 * onCall hook lets a test change things in the middle of a phase. Awake comes as soon as a
 * component is added, while Start waits for the first frame in which it is active and enabled.
 * Within a phase, components run by the execution order of their type and then by creation order,
 * which must hold even as components are added, disabled or destroyed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "tests/support/CallRecorder.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using test::CallRecorder;
using testing::ElementsAre;

class Callbacks : public testing::Test {
protected:
    test::TestWorld world;
};

TEST_F(Callbacks, StartRunsOnceBeforeTheFirstUpdateInCreationOrder) {
    world.Spawn<CallRecorder>("A");
    world.Spawn<CallRecorder>("B");
    world.Step();
    world.Step();
    EXPECT_THAT(world.Calls({"Start", "Update"}),
                ElementsAre("A.Start", "B.Start", "A.Update", "B.Update", "A.Update", "B.Update"));
}

TEST_F(Callbacks, AwakeRunsOnInactiveObjectsButStartWaitsForActivation) {
    GameObject& object = world.Spawn("A");
    // Deactivated before the component is added, so Awake is the only callback that adding it can
    // trigger.
    object.SetActive(false);
    object.AddComponent<CallRecorder>();
    world.Step();
    EXPECT_THAT(world.Calls(), ElementsAre("A.Awake"));

    object.SetActive(true);
    world.Step();
    EXPECT_THAT(world.Calls({"Awake", "OnEnable", "Start", "Update"}),
                ElementsAre("A.Awake", "A.OnEnable", "A.Start", "A.Update"));
}

TEST_F(Callbacks, ComponentNeverActiveNeverStartsButIsDestroyed) {
    GameObject& object = world.Spawn("A");
    object.SetActive(false);
    object.AddComponent<CallRecorder>();
    world.Steps(2);
    engine::Object::DestroyImmediate(&object);
    // OnEnable never ran, so there is no OnDisable to match it, but an Awake is still paired with
    // an OnDestroy.
    EXPECT_THAT(world.Calls(), ElementsAre("A.Awake", "A.OnDestroy"));
}

TEST_F(Callbacks, EnableFollowsActiveInHierarchyAndEnabled) {
    auto& parent = world.Spawn<CallRecorder>("Parent");
    auto& child = world.Spawn<CallRecorder>("Child");
    child.transform().SetParent(&parent.transform());
    // Drops the callbacks from spawning, so that only the changes below are compared.
    world.ClearCalls();

    parent.gameObject().SetActive(false);
    child.SetEnabled(false);              // inactive already: nothing
    parent.gameObject().SetActive(true);  // child stays disabled
    child.SetEnabled(true);
    child.transform().SetParent(nullptr);  // stays active: nothing

    // The child's OnEnable comes from its own SetEnabled(true), since it was still disabled when
    // the parent came back.
    EXPECT_THAT(world.Calls(),
                ElementsAre("Parent.OnDisable", "Child.OnDisable", "Parent.OnEnable", "Child.OnEnable"));
    EXPECT_TRUE(child.gameObject().activeInHierarchy());
}

TEST_F(Callbacks, DisabledComponentGetsNoUpdatesAndStartsWhenEnabled) {
    auto& a = world.Spawn<CallRecorder>("A");
    a.SetEnabled(false);
    world.Step();
    a.SetEnabled(true);
    world.Step();
    // The first OnEnable comes from Spawn, before the component was disabled. The first frame adds
    // neither a Start nor an Update.
    EXPECT_THAT(world.Calls({"OnEnable", "OnDisable", "Start", "Update"}),
                ElementsAre("A.OnEnable", "A.OnDisable", "A.OnEnable", "A.Start", "A.Update"));
}

TEST_F(Callbacks, ComponentAddedDuringUpdateStartsInTheNextFrame) {
    auto& a = world.Spawn<CallRecorder>("A");
    a.onCall = [](CallRecorder& self, std::string_view callback) {
        // A count of 2 means the transform and this recorder. After the addition it is 3, so the
        // later Update does not add another.
        if (callback == "Update" && self.gameObject().componentCount() == 2) {
            self.gameObject().AddComponent<CallRecorder>();
        }
    };
    world.Step();
    world.Step();
    // The second Awake falls inside the first frame's Update, but the new component's Start and
    // Update come only in the second frame, next to the first component's second Update.
    EXPECT_THAT(world.Calls({"Awake", "Start", "Update"}),
                ElementsAre("A.Awake", "A.Start", "A.Update", "A.Awake", "A.Start", "A.Update", "A.Update"));
}

// Separate types, because an execution order is set per type. Plain CallRecorder objects keep the
// default order between them.
class Early : public CallRecorder {};
class Late : public CallRecorder {};

TEST_F(Callbacks, PhasesRunByExecutionOrderPerTypeThenCreationOrder) {
    engine::SetExecutionOrder<Early>(-100);
    engine::SetExecutionOrder<Late>(100);
    // Spawned out of order on purpose: Late1 is created first but must run after Plain and both
    // Early objects.
    world.Spawn<Late>("Late1");
    world.Spawn<CallRecorder>("Plain");
    world.Spawn<Early>("Early1");
    world.Spawn<Late>("Late2");
    world.Spawn<Early>("Early2");
    world.Step();
    EXPECT_THAT(world.Calls({"Update"}), ElementsAre("Early1.Update", "Early2.Update", "Plain.Update",
                                                     "Late1.Update", "Late2.Update"));
    EXPECT_THAT(world.Calls({"Start"}),
                ElementsAre("Early1.Start", "Early2.Start", "Plain.Start", "Late1.Start", "Late2.Start"));
    // Puts both types back to 0, so that tests run later in the same process do not start with
    // these orders.
    engine::SetExecutionOrder<Early>(0);
    engine::SetExecutionOrder<Late>(0);
}

TEST_F(Callbacks, ComponentsEnabledLateStartAndUpdateInCreationOrder) {
    auto& a = world.Spawn<CallRecorder>("A");
    a.SetEnabled(false);
    world.Spawn<CallRecorder>("B");
    auto& c = world.Spawn<CallRecorder>("C");
    c.SetEnabled(false);
    world.Steps(3);
    world.ClearCalls();

    // Enabled in the reverse of their creation order, to show that the time of enabling does not
    // decide who goes first.
    c.SetEnabled(true);
    a.SetEnabled(true);
    world.Step();
    // B started in an earlier frame, so it has no Start here, yet its Update still falls between
    // those of A and C.
    EXPECT_THAT(world.Calls({"Start", "Update"}),
                ElementsAre("A.Start", "C.Start", "A.Update", "B.Update", "C.Update"));
}

// One that an earlier Start of the same pass disables goes behind every component waiting then.
TEST_F(Callbacks, AComponentDisabledBeforeItsStartWaitsBehindThoseAlreadyWaiting) {
    auto& a = world.Spawn<CallRecorder>("A");
    auto& b = world.Spawn<CallRecorder>("B");
    auto& c = world.Spawn<CallRecorder>("C");
    // C is disabled from the outset, so it is already waiting when A's Start disables B during the
    // first step.
    c.SetEnabled(false);
    a.onCall = [&b](CallRecorder&, std::string_view callback) {
        if (callback == "Start") b.SetEnabled(false);
    };
    world.Step();
    // B is enabled before C and was created before it, yet C starts first because B has gone
    // behind it.
    b.SetEnabled(true);
    c.SetEnabled(true);
    world.Step();
    EXPECT_THAT(world.Calls({"Start"}), ElementsAre("A.Start", "C.Start", "B.Start"));
}

TEST_F(Callbacks, UpdatesKeepTheirOrderWhileComponentsComeAndGoAndOrdersChange) {
    engine::SetExecutionOrder<Early>(-100);
    engine::SetExecutionOrder<Late>(100);
    std::vector<CallRecorder*> plain;
    for (const char* name : {"P1", "P2", "P3", "P4", "P5", "P6"})
        plain.push_back(&world.Spawn<CallRecorder>(name));
    world.Step();
    // Most of them gone at once, and some destroyed in the middle of an Update phase.
    engine::Object::DestroyImmediate(&plain[0]->gameObject());
    // Keeps the hook to one run. In a later frame plain[2] and plain[3] would point to destroyed
    // components.
    bool destroyed = false;
    plain[1]->onCall = [&](CallRecorder&, std::string_view callback) {
        if (callback != "Update" || destroyed) return;
        destroyed = true;
        for (CallRecorder* gone : {plain[2], plain[3]})
            engine::Object::DestroyImmediate(&gone->gameObject());
    };
    world.Spawn<Late>("Late1");
    world.Spawn<Early>("Early1");
    world.ClearCalls();
    world.Step();
    // P3 and P4 are destroyed while the Update phase is under way. They must not be called, and P5
    // and P6 behind them must not be skipped.
    EXPECT_THAT(world.Calls({"Update"}),
                ElementsAre("Early1.Update", "P2.Update", "P5.Update", "P6.Update", "Late1.Update"));

    // Swaps the two orders while Early1 and Late1 exist, so the change has to reach living
    // components as well as Early2, which is created afterwards.
    engine::SetExecutionOrder<Early>(100);
    engine::SetExecutionOrder<Late>(-100);
    world.Spawn<Early>("Early2");
    world.ClearCalls();
    world.Step();
    // Late1 moves from last to first, and Early1 stays ahead of Early2 because it was created
    // earlier.
    EXPECT_THAT(world.Calls({"Update"}), ElementsAre("Late1.Update", "P2.Update", "P5.Update", "P6.Update",
                                                     "Early1.Update", "Early2.Update"));
    engine::SetExecutionOrder<Early>(0);
    engine::SetExecutionOrder<Late>(0);
}

}  // namespace
