/*
 * Fixes the order of work inside a frame by having hooks, component callbacks, routines and queued
 * functions write their names to CallRecorder, then comparing the trace. The fixture adds one hook
 * of order 0 to each phase from MainThreadQueue to SceneLoad. Such a hook runs after the
 * components of its phase, so a "Hook." entry marks where that phase's callbacks have finished.
 * Hooks are registered with the Runtime, outside the TestWorld, and the fixture keeps their ids to
 * remove them after each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/ComponentType.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "tests/support/CallRecorder.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Phase;
using test::CallRecorder;
using testing::ElementsAre;
using testing::ElementsAreArray;

// Waits before it records, so a routine started in frame 1 first shows up in the Routines phase of
// frame 2.
engine::Routine EveryFrame() {
    for (;;) {
        co_await engine::NextFrame{};
        CallRecorder::Record("A.Routine");
    }
}

// Started during Start, this one records in the same frame, because the end of that frame is still
// ahead.
engine::Routine EveryEndOfFrame() {
    for (;;) {
        co_await engine::EndOfFrame{};
        CallRecorder::Record("A.EndOfFrame");
    }
}

// Classes that override some of the frame callbacks: directly, through a base, or privately.
class LateOnly : public engine::Behaviour {
public:
    void LateUpdate() override { CallRecorder::Record(gameObject().name() + ".LateUpdate"); }
};
class UpdatesInBase : public engine::Behaviour {
public:
    void Update() override { CallRecorder::Record(gameObject().name() + ".Update"); }
};
// Declares no callback of its own, so its Update phase can be found only by looking through the
// base class.
class UpdatesThroughBase final : public UpdatesInBase {};
// The override is private here, yet a virtual call through Behaviour still reaches it, so the
// phase must be detected despite the access level.
class UpdatesPrivately final : public engine::Behaviour {
    void FixedUpdate() override { CallRecorder::Record(gameObject().name() + ".FixedUpdate"); }
};
class Quiet final : public engine::Behaviour {};

class FrameOrder : public testing::Test {
protected:
    void SetUp() override {
        // Relies on the Phase values being contiguous and in this range. A phase added between the
        // two ends gets a hook without further work, and its entry must then be added to the
        // expected trace.
        for (int p = static_cast<int>(Phase::MainThreadQueue); p <= static_cast<int>(Phase::SceneLoad); ++p) {
            const Phase phase = static_cast<Phase>(p);
            // Captured by value, since the hook runs long after this loop iteration has ended.
            hooks.push_back(engine::Runtime::Get().AddSystemHook(phase, 0, [phase] {
                CallRecorder::Record(std::string("Hook.") + engine::PhaseName(phase));
            }));
        }
    }
    // Runs before the world member is destroyed. Hooks that a test adds to the same vector are
    // removed here as well.
    void TearDown() override {
        for (engine::HookId id : hooks)
            engine::Runtime::Get().RemoveSystemHook(id);
    }

    test::TestWorld world;
    std::vector<engine::HookId> hooks;
};

// One recorded trace of every callback over frames of zero, one and three fixed steps, ending in a quit.
TEST_F(FrameOrder, EveryCallbackRunsInTheDocumentedPhaseOrder) {
    auto& a = world.Spawn<CallRecorder>("A");
    auto& b = world.Spawn<CallRecorder>("B");
    a.onCall = [&](CallRecorder& self, std::string_view callback) {
        // Start comes once per component, so each routine is started a single time, in frame 1.
        if (callback == "Start") {
            (void)self.StartRoutine(EveryFrame());
            (void)self.StartRoutine(EveryEndOfFrame());
        }
        // Destroy is deferred: B still gets Update and LateUpdate in this frame, and its OnDisable
        // and OnDestroy come in the Destroy phase. By the time of the quit it is gone and gets no
        // OnApplicationQuit.
        if (callback == "Update" && engine::Time::FrameCount() == 3) engine::Object::Destroy(&b.gameObject());
        // Quitting does not cut the frame short. The phases up to Destroy still run, and the
        // shutdown callbacks then take the place of SceneLoad.
        if (callback == "LateUpdate" && engine::Time::FrameCount() == 3) engine::Application::Quit();
    };
    // A posted function runs once, at the head of the next frame, so the test posts again before
    // each Step.
    const auto post = [] { engine::MainThreadQueue::Post([] { CallRecorder::Record("Queue.Run"); }); };

    post();
    // Unused time adds up across the calls: 0.01 s gives no step, the next 0.01 s completes 0.02 s
    // and gives one, and 0.06 s then gives three.
    world.Step(0.01f);  // no fixed step
    post();
    world.Step(0.01f);  // one
    post();
    world.Step(0.06f);  // three

    // Awake and OnEnable stand ahead of frame 1 because Spawn runs them itself, without waiting
    // for a Step. The group from FixedUpdate to PhysicsCallbacks repeats as a whole for each fixed
    // step.
    EXPECT_THAT(
        world.Calls(),
        ElementsAreArray<std::string>(
            {"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable",
             // frame 1: no fixed step
             "Queue.Run", "Hook.MainThreadQueue", "A.Start", "B.Start", "Hook.Start", "Hook.Input",
             "Hook.UIEvents", "A.Update", "B.Update", "Hook.Update", "Hook.Routines", "Hook.Navigation",
             "Hook.Animation", "A.LateUpdate", "B.LateUpdate", "Hook.LateUpdate", "Hook.Audio", "Hook.Render",
             "A.EndOfFrame", "Hook.EndOfFrameRoutines", "Hook.Destroy", "Hook.SceneLoad",
             // frame 2: one fixed step
             "Queue.Run", "Hook.MainThreadQueue", "Hook.Start", "Hook.Input", "Hook.UIEvents",
             "A.FixedUpdate", "B.FixedUpdate", "Hook.FixedUpdate", "Hook.PhysicsStep",
             "Hook.PhysicsCallbacks", "A.Update", "B.Update", "Hook.Update", "A.Routine", "Hook.Routines",
             "Hook.Navigation", "Hook.Animation", "A.LateUpdate", "B.LateUpdate", "Hook.LateUpdate",
             "Hook.Audio", "Hook.Render", "A.EndOfFrame", "Hook.EndOfFrameRoutines", "Hook.Destroy",
             "Hook.SceneLoad",
             // frame 3: three fixed steps; A destroys B in Update and quits in LateUpdate
             "Queue.Run", "Hook.MainThreadQueue", "Hook.Start", "Hook.Input", "Hook.UIEvents",
             "A.FixedUpdate", "B.FixedUpdate", "Hook.FixedUpdate", "Hook.PhysicsStep",
             "Hook.PhysicsCallbacks", "A.FixedUpdate", "B.FixedUpdate", "Hook.FixedUpdate",
             "Hook.PhysicsStep", "Hook.PhysicsCallbacks", "A.FixedUpdate", "B.FixedUpdate",
             "Hook.FixedUpdate", "Hook.PhysicsStep", "Hook.PhysicsCallbacks", "A.Update", "B.Update",
             "Hook.Update", "A.Routine", "Hook.Routines", "Hook.Navigation", "Hook.Animation", "A.LateUpdate",
             "B.LateUpdate", "Hook.LateUpdate", "Hook.Audio", "Hook.Render", "A.EndOfFrame",
             "Hook.EndOfFrameRoutines", "B.OnDisable", "B.OnDestroy", "Hook.Destroy",
             // quit: no scene load; OnApplicationQuit with everything alive, then disable and destroy
             "A.OnApplicationQuit", "A.OnDisable", "A.OnDestroy"}));
    EXPECT_TRUE(engine::Runtime::Get().HasQuit());
}

TEST_F(FrameOrder, HooksRunByOrderAroundTheComponentsOfTheirPhase) {
    world.Spawn<CallRecorder>("A");
    const auto add = [&](int order, std::string name) {
        hooks.push_back(engine::Runtime::Get().AddSystemHook(
            Phase::Update, order, [name] { CallRecorder::Record(name + ".Hook"); }));
    };
    // Added in a different sequence than they should run, so the result must come from the order
    // numbers and not from registration.
    add(5, "Late");
    add(-5, "Early");
    add(-10, "Earliest");
    world.Step();
    // Negative orders run before the components, zero and above after them: -10, -5, A, the
    // fixture's hook at 0, then 5. The filter matches the part of an entry after the dot.
    EXPECT_THAT(world.Calls({"Hook", "Update"}),
                ElementsAre("Earliest.Hook", "Early.Hook", "A.Update", "Hook.Update", "Late.Hook"));
}

// A class is visited only in the phases whose callback it overrides; which ones is told from the class
// (through a base too, or a private override), and the ones kept still run in execution order.
TEST_F(FrameOrder, ComponentsRunOnlyInThePhasesTheirClassOverrides) {
    using engine::ComponentTypeOf;
    using engine::FramePhase;
    EXPECT_TRUE(ComponentTypeOf<LateOnly>().HasFramePhase(FramePhase::LateUpdate));
    EXPECT_FALSE(ComponentTypeOf<LateOnly>().HasFramePhase(FramePhase::Update));
    EXPECT_TRUE(ComponentTypeOf<UpdatesThroughBase>().HasFramePhase(FramePhase::Update));
    EXPECT_FALSE(ComponentTypeOf<UpdatesThroughBase>().HasFramePhase(FramePhase::FixedUpdate));
    EXPECT_TRUE(ComponentTypeOf<UpdatesPrivately>().HasFramePhase(FramePhase::FixedUpdate));
    for (FramePhase phase : {FramePhase::FixedUpdate, FramePhase::Update, FramePhase::LateUpdate})
        EXPECT_FALSE(ComponentTypeOf<Quiet>().HasFramePhase(phase));

    world.Spawn<Quiet>("Q");
    world.Spawn<UpdatesThroughBase>("Second");
    world.Spawn<LateOnly>("L");
    world.Spawn<UpdatesPrivately>("P");
    world.Spawn<CallRecorder>("First");
    // The order belongs to the component type, not to one instance. At -1 the recorder goes ahead
    // of the others although it was spawned last.
    engine::ComponentTypeOf<CallRecorder>().SetExecutionOrder(-1);
    world.Step(0.03f);  // one fixed step
    // Put back before the check, because the type's order would outlast this test.
    engine::ComponentTypeOf<CallRecorder>().SetExecutionOrder(0);
    EXPECT_THAT(
        world.Calls({"FixedUpdate", "Update", "LateUpdate"}),
        ElementsAre("First.FixedUpdate", "P.FixedUpdate", "Hook.FixedUpdate", "First.Update", "Second.Update",
                    "Hook.Update", "First.LateUpdate", "L.LateUpdate", "Hook.LateUpdate"));
}

}  // namespace
