/*
 * Drives the state machine alone, with no world or game object: controllers are inline JSON, and
 * time moves only when a test passes a step to Update. Fired events are appended to a vector the
 * test owns, while states, parameters and weights are read back through the machine. Parameters
 * and states are addressed by index, so the Locomotion fixture turns names into indices through
 * their hashes; the small controllers further down use index 0 directly. A parameter change
 * affects transitions at the next Update, whereas Play, CrossFade and Reset act at once.
 */
#include "engine/animation/AnimatorStateMachine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/AnimatorControllerReader.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// EXPECT_NE records a failure and still returns the pointer, since the ASSERT forms need a
// function that returns void. Callers dereference the result straight away, so the text must
// describe a valid controller.
std::shared_ptr<AnimatorController> Controller(std::string_view text) {
    auto controller = ReadAnimatorController(Json::parse(text), "inline");
    EXPECT_NE(controller, nullptr);
    return controller;
}

// Idle loops; a trigger (with Weapon != 0) jumps to a one-shot Attack from any state, which returns to Idle
// at its end over 0.1 s; Walk follows Speed.
constexpr std::string_view kLocomotion = R"({
  "parameters": [
    {"name": "Speed", "type": "float"}, {"name": "Rate", "type": "float", "default": 1},
    {"name": "Weapon", "type": "int", "default": 1}, {"name": "Armed", "type": "bool"},
    {"name": "Attack", "type": "trigger"}
  ],
  "layers": [{
    "name": "Base", "defaultState": "Idle",
    "states": [
      {"name": "Idle", "tag": "Calm", "length": 1, "loop": true,
       "transitions": [{"to": "Walk", "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 0.1}],
                        "duration": 0.5}]},
      {"name": "Walk", "tag": "Move", "length": 1, "loop": true, "rootVelocity": [0, 0, 2],
       "rootAngularVelocity": [0, 90, 0]},
      {"name": "Attack", "tag": "Attack", "length": 0.5, "speedParameter": "Rate",
       "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0.1}]}
    ],
    "anyStateTransitions": [{"to": "Attack", "conditions": [{"parameter": "Attack", "mode": "if"},
                                                             {"parameter": "Weapon", "mode": "notEqual"}]}]
  }]
})";

// Members are initialised in declaration order, so controller has to stay above machine, which is
// built from *controller. Destruction runs in reverse, so the controller also outlives the
// machine. The events vector is not cleared between steps.
class Locomotion : public ::testing::Test {
protected:
    std::shared_ptr<AnimatorController> controller = Controller(kLocomotion);
    AnimatorStateMachine machine{*controller};
    std::vector<FiredAnimationEvent> events;

    int Parameter(std::string_view name) const {
        return controller->FindParameter(AnimatorController::StringToHash(name));
    }
    // Searches layer 0 only, which is enough because kLocomotion has a single layer.
    int State(std::string_view name) const {
        return controller->layers()[0].FindState(AnimatorController::StringToHash(name));
    }
    // Returns the root motion of the last frame, not the sum over all frames, so tests that check
    // distances call it with one frame.
    AnimatorRootMotion Step(float dt, int frames = 1) {
        AnimatorRootMotion last;
        for (int i = 0; i < frames; ++i)
            last = machine.Update(dt, events);
        return last;
    }
};

// Follows one full round: Idle, Attack through the any-state transition, then the blend back to
// Idle. Each Step is one Update, so every check looks at the machine right after a known point in
// time.
TEST_F(Locomotion, TriggerMovesThroughStatesAndIsConsumed) {
    Step(0.1f);
    machine.SetBool(Parameter("Attack"), true);
    Step(0.1f);
    EXPECT_TRUE(machine.CurrentStateInfo(0).IsName("Attack"));
    EXPECT_FALSE(machine.GetBool(Parameter("Attack")));
    // The 0.1 s of this step went to Idle. A state entered by a transition starts at 0 and first
    // advances in the next update.
    EXPECT_FLOAT_EQ(machine.CurrentStateInfo(0).normalizedTime, 0.0f);

    Step(0.25f);  // half of Attack's 0.5 s
    EXPECT_FLOAT_EQ(machine.CurrentStateInfo(0).normalizedTime, 0.5f);
    EXPECT_FALSE(machine.IsInTransition(0));
    Step(0.25f);  // reaches its exit time
    EXPECT_TRUE(machine.IsInTransition(0));
    EXPECT_TRUE(machine.NextStateInfo(0).IsName("Idle"));
    // The blend began at the end of the previous step, so these 0.1 s cover its whole duration and
    // Idle becomes the current state.
    Step(0.1f);
    EXPECT_FALSE(machine.IsInTransition(0));
    EXPECT_TRUE(machine.CurrentStateInfo(0).IsTag("Calm"));
}

// Both conditions of a transition must hold before it is taken, and only a taken transition
// consumes its trigger. With Weapon at 0 the trigger stays pending, so setting Weapon to 3 is
// enough to start Attack without raising the trigger again.
TEST_F(Locomotion, ConditionThatFailsKeepsTheTriggerSet) {
    machine.SetInt(Parameter("Weapon"), 0);
    machine.SetBool(Parameter("Attack"), true);
    Step(0.1f);
    EXPECT_TRUE(machine.CurrentStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(machine.GetBool(Parameter("Attack")));
    machine.SetInt(Parameter("Weapon"), 3);
    Step(0.1f);
    EXPECT_TRUE(machine.CurrentStateInfo(0).IsName("Attack"));
}

// The first step enters Attack at 0, and the next two add 0.1 / 0.5 = 0.2 each, giving 0.4. A
// restart by the second trigger would have put the time back to 0.
TEST_F(Locomotion, AnyStateTransitionDoesNotRestartTheStateItLeadsTo) {
    machine.SetBool(Parameter("Attack"), true);
    Step(0.1f);
    Step(0.1f);
    machine.SetBool(Parameter("Attack"), true);
    Step(0.1f);
    EXPECT_NEAR(machine.CurrentStateInfo(0).normalizedTime, 0.4f, 1e-5f);
    EXPECT_TRUE(machine.GetBool(Parameter("Attack")));  // not consumed: no transition was taken
}

// The normalized time keeps whole passes in its integer part: ten steps of 0.25 s over a length of
// 1 give 2.5, that is two passes and a half. A state answers to its short name and to the name
// prefixed with its layer, while names and tags are matched separately.
TEST_F(Locomotion, StateInfoReportsNameTagTimeAndPasses) {
    Step(0.25f, 10);
    const AnimatorStateInfo info = machine.CurrentStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_TRUE(info.IsName("Base.Idle"));
    EXPECT_FALSE(info.IsName("Walk"));
    EXPECT_TRUE(info.IsTag("Calm"));
    EXPECT_FALSE(info.IsTag("Idle"));
    EXPECT_EQ(info.tagHash, AnimatorController::StringToHash("Calm"));
    EXPECT_EQ(info.shortNameHash, AnimatorController::StringToHash("Idle"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 2.5f);
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    EXPECT_TRUE(info.loop);
    // Outside a transition there is no next state, so the info is marked invalid and matches no
    // name, not even that of the current state.
    EXPECT_FALSE(machine.NextStateInfo(0).valid);
    EXPECT_FALSE(machine.NextStateInfo(0).IsName("Idle"));
}

TEST_F(Locomotion, SpeedParameterScalesTheStateClock) {
    machine.SetFloat(Parameter("Rate"), 2.0f);
    machine.SetBool(Parameter("Attack"), true);
    Step(0.1f);
    Step(0.1f);  // 0.1 s at twice the speed of a 0.5 s state
    EXPECT_FLOAT_EQ(machine.CurrentStateInfo(0).normalizedTime, 0.4f);
    EXPECT_FLOAT_EQ(machine.CurrentStateInfo(0).speed, 2.0f);
    machine.SetFloat(Parameter("Rate"), -1.0f);  // held, never played backwards
    Step(0.1f);
    EXPECT_FLOAT_EQ(machine.CurrentStateInfo(0).normalizedTime, 0.4f);
}

// At Rate 0.5 the first step adds 0.5 * 0.5 / 0.5 = 0.5 and the second 1.0 * 0.5 / 0.5 = 1.0. The
// time is not clamped at 1, and an exit time of 1 that was jumped over still starts its
// transition.
TEST_F(Locomotion, OneShotStateKeepsCountingPastItsEndUntilItLeaves) {
    machine.Play(0, State("Attack"), 0.0f);
    machine.SetFloat(Parameter("Rate"), 0.5f);
    Step(0.5f);  // half of the state
    EXPECT_FLOAT_EQ(machine.CurrentStateInfo(0).normalizedTime, 0.5f);
    Step(1.0f);  // one big step past the end, then the exit-time transition starts
    EXPECT_FLOAT_EQ(machine.CurrentStateInfo(0).normalizedTime, 1.5f);
    EXPECT_TRUE(machine.IsInTransition(0));
}

// Idle has no root velocity, so only Walk's share counts. The weight reached at the end of a step
// applies to the whole step: after 0.25 s of 0.5 s it is 0.5, giving 0.5 * 2 * 0.25 = 0.25, and
// the second step already counts in full with 2 * 0.25 = 0.5.
TEST_F(Locomotion, TransitionBlendsRootMotionOverItsDuration) {
    machine.SetFloat(Parameter("Speed"), 1.0f);
    Step(0.1f);  // Idle -> Walk starts, 0.5 s long
    EXPECT_TRUE(machine.IsInTransition(0));
    EXPECT_TRUE(machine.CurrentStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(machine.NextStateInfo(0).IsName("Walk"));
    const AnimatorRootMotion halfway = Step(0.25f);
    EXPECT_NEAR(halfway.deltaPosition.z, 0.5f * 2.0f * 0.25f, 1e-5f);
    const AnimatorRootMotion done = Step(0.25f);
    EXPECT_FALSE(machine.IsInTransition(0));
    EXPECT_NEAR(done.deltaPosition.z, 2.0f * 0.25f, 1e-5f);
    const AnimatorRootMotion walking = Step(0.5f);
    EXPECT_NEAR(walking.deltaPosition.z, 1.0f, 1e-5f);
    // 90 degrees per second over the 0.5 s step.
    EXPECT_NEAR(walking.deltaRotation.EulerAngles().y, 45.0f, 1e-3f);
}

// kKeepTime leaves the time alone when the state asked for is already the current one, here at
// 0.3, but starts any other state at 0. An explicit time is applied even to a state that could
// have kept its own.
TEST_F(Locomotion, PlayJumpsAndKeepTimeKeepsAPlayingState) {
    Step(0.3f);
    machine.Play(0, State("Idle"), AnimatorStateMachine::kKeepTime);
    EXPECT_FLOAT_EQ(machine.CurrentStateInfo(0).normalizedTime, 0.3f);
    machine.Play(0, State("Walk"), AnimatorStateMachine::kKeepTime);
    EXPECT_TRUE(machine.CurrentStateInfo(0).IsName("Walk"));
    EXPECT_FLOAT_EQ(machine.CurrentStateInfo(0).normalizedTime, 0.0f);
    machine.Play(0, State("Idle"), 0.75f);
    EXPECT_FLOAT_EQ(machine.CurrentStateInfo(0).normalizedTime, 0.75f);
}

// The last argument is the time at which the target starts. Walk enters the fade at 0.5 and runs
// during it, so it arrives at 0.5 + 0.2 / 1 = 0.7 rather than at 0.5.
TEST_F(Locomotion, CrossFadeBlendsThenArrives) {
    machine.CrossFade(0, State("Walk"), 0.2f, 0.5f);
    EXPECT_TRUE(machine.IsInTransition(0));
    EXPECT_FLOAT_EQ(machine.NextStateInfo(0).normalizedTime, 0.5f);
    Step(0.2f);
    EXPECT_FALSE(machine.IsInTransition(0));
    EXPECT_TRUE(machine.CurrentStateInfo(0).IsName("Walk"));
    EXPECT_FLOAT_EQ(machine.CurrentStateInfo(0).normalizedTime, 0.7f);
}

TEST_F(Locomotion, ResetRestoresDefaultsAndTheDefaultState) {
    machine.SetFloat(Parameter("Rate"), 3.0f);
    machine.SetInt(Parameter("Weapon"), 7);
    machine.SetBool(Parameter("Armed"), true);
    machine.SetBool(Parameter("Attack"), true);
    machine.SetLayerWeight(0, 0.25f);
    // Weapon is 7, so this step takes the trigger and enters Attack. Without it the check for Idle
    // after Reset would prove nothing, as the machine would never have left that state.
    Step(0.1f);
    machine.Reset();
    EXPECT_FLOAT_EQ(machine.GetFloat(Parameter("Rate")), 1.0f);
    EXPECT_EQ(machine.GetInt(Parameter("Weapon")), 1);
    EXPECT_FALSE(machine.GetBool(Parameter("Armed")));
    EXPECT_FALSE(machine.GetBool(Parameter("Attack")));
    // The layer gives no weight in kLocomotion, so 1 is the default that Reset returns to.
    EXPECT_FLOAT_EQ(machine.GetLayerWeight(0), 1.0f);
    EXPECT_TRUE(machine.CurrentStateInfo(0).IsName("Idle"));
    EXPECT_FLOAT_EQ(machine.CurrentStateInfo(0).normalizedTime, 0.0f);
    EXPECT_FALSE(machine.IsInTransition(0));
}

// 120 frames of 1/60 s make 2 s, ten times the damp time of 0.2, which is why the value ends
// within 0.001 of its target. On the way it may neither fall back nor pass 1.
TEST_F(Locomotion, DampedFloatApproachesWithoutOvershootAndPlainSetStopsIt) {
    const int speed = Parameter("Speed");
    float previous = 0.0f;
    for (int i = 0; i < 120; ++i) {
        machine.SetFloatDamped(speed, 1.0f, 0.2f, 1.0f / 60.0f);
        EXPECT_GE(machine.GetFloat(speed), previous);
        EXPECT_LE(machine.GetFloat(speed), 1.0f);
        previous = machine.GetFloat(speed);
    }
    EXPECT_NEAR(previous, 1.0f, 1e-3f);
    // A damp time of 0 writes the target at once, with nothing left of the earlier approach.
    machine.SetFloatDamped(speed, 0.0f, 0.0f, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(machine.GetFloat(speed), 0.0f);
}

TEST_F(Locomotion, LayerWeightIsClamped) {
    machine.SetLayerWeight(0, 4.0f);
    EXPECT_FLOAT_EQ(machine.GetLayerWeight(0), 1.0f);
    machine.SetLayerWeight(0, -1.0f);
    EXPECT_FLOAT_EQ(machine.GetLayerWeight(0), 0.0f);
}

// Exit time on a looping state: offered once per pass, so a condition that comes true after the exit point
// waits for the next pass.
TEST(AnimatorStateMachineExitTime, LoopingSourceOffersItsExitTimeOncePerPass) {
    // No default state is named, so the machine starts in A, the first one listed. At 0.6 the exit
    // point 0.5 has gone by while Go was false. The update from 0.6 to 1.2 holds no exit point,
    // and the one from 1.2 to 1.6 crosses 1.5 and enters B.
    auto controller = Controller(R"({
      "parameters": [{"name": "Go", "type": "bool"}],
      "layers": [{"name": "L", "states": [
        {"name": "A", "length": 1, "loop": true,
         "transitions": [{"to": "B", "hasExitTime": true, "exitTime": 0.5,
                          "conditions": [{"parameter": "Go", "mode": "if"}]}]},
        {"name": "B", "length": 1}]}]
    })");
    AnimatorStateMachine machine(*controller);
    std::vector<FiredAnimationEvent> events;
    machine.Update(0.6f, events);
    machine.SetBool(0, true);
    machine.Update(0.6f, events);  // 1.2: past this pass's exit point, before the next
    EXPECT_TRUE(machine.CurrentStateInfo(0).IsName("A"));
    machine.Update(0.4f, events);  // crosses 1.5
    EXPECT_TRUE(machine.CurrentStateInfo(0).IsName("B"));
}

// A looping state with events at 0.25 and 0.75 and a one-shot state with one at 0.9, run for 4 s in steps of
// each size: every pass fires each event once, also when one step covers several passes.
constexpr std::string_view kEvents = R"({
  "layers": [
    {"name": "Loop", "states": [{"name": "L", "length": 1, "loop": true,
      "events": [{"time": 0.75, "function": "B"}, {"time": 0.25, "function": "A"}]}]},
    {"name": "Once", "states": [{"name": "O", "length": 1, "events": [{"time": 0.9, "function": "C"}]}]}
  ]
})";

// The parameter is the step in seconds handed to each Update.
class EventsPerPass : public ::testing::TestWithParam<float> {};

TEST_P(EventsPerPass, FireOncePerPassWhateverTheStep) {
    auto controller = Controller(kEvents);
    AnimatorStateMachine machine(*controller);
    std::vector<FiredAnimationEvent> events;
    const float step = GetParam();
    // The small margin keeps rounding in the summed steps, as with 1/60, from adding an update
    // beyond 4 s.
    for (float t = 0.0f; t < 4.0f - 1e-4f; t += step)
        machine.Update(step, events);

    // Both layers append to the same vector, so the names are split by layer before their order is
    // compared. The expected ABAB order follows event time: kEvents lists B at 0.75 before A at
    // 0.25.
    std::string loop, once;
    for (const FiredAnimationEvent& fired : events)
        (fired.layer == 0 ? loop : once) += fired.event->functionName;
    EXPECT_EQ(loop, "ABABABAB");
    EXPECT_EQ(once, "C");
}

// The sizes cover steps that land exactly on an event (0.25), on the end of a pass (1), and one
// that spans all four passes in a single update (4).
INSTANTIATE_TEST_SUITE_P(Steps, EventsPerPass,
                         ::testing::Values(1.0f / 60.0f, 0.125f, 0.25f, 0.5f, 1.0f, 2.0f, 4.0f));

// A step covers its start but not an event at time 0 that falls on its end. Hence the event at 0
// fires in the first step that has a length, and the one of the second pass waits until the time
// moves on from 1.0.
TEST(AnimatorStateMachineEvents, ZeroStepFiresNothingAndEventAtZeroFiresOnEntry) {
    auto controller = Controller(R"({"layers": [{"name": "L", "states": [
        {"name": "S", "length": 1, "loop": true, "events": [{"time": 0, "function": "Start"}]}]}]})");
    AnimatorStateMachine machine(*controller);
    std::vector<FiredAnimationEvent> events;
    machine.Update(0.0f, events);
    EXPECT_THAT(events, IsEmpty());
    machine.Update(0.1f, events);
    ASSERT_EQ(events.size(), 1u);
    machine.Update(0.9f, events);  // ends exactly at 1.0: the next pass's event belongs to the next step
    EXPECT_EQ(events.size(), 1u);
    machine.Update(0.1f, events);
    EXPECT_EQ(events.size(), 2u);
}

// An event at 1 belongs to the pass that ends there, and one at 0 to the pass that begins.
// Stopping exactly at 3.0 therefore includes the third E but not a fourth S, and twelve steps give
// three pairs.
TEST(AnimatorStateMachineEvents, EventsAtBothEndsOfALoopFireOncePerPass) {
    auto controller =
        Controller(R"({"layers": [{"name": "L", "states": [{"name": "S", "length": 1, "loop": true,
        "events": [{"time": 0, "function": "S"}, {"time": 1, "function": "E"}]}]}]})");
    AnimatorStateMachine machine(*controller);
    std::vector<FiredAnimationEvent> events;
    for (int i = 0; i < 12; ++i)
        machine.Update(0.25f, events);  // ends exactly at 3.0
    std::string order;
    for (const auto& fired : events)
        order += fired.event->functionName;
    EXPECT_EQ(order, "SESESE");
}

// The event at 0.5 passed while the weight was 0 and is not delivered later. Once the weight is
// 0.5, the update from 1.0 to 2.0 crosses 1.5 and fires exactly one.
TEST(AnimatorStateMachineEvents, LayerOfWeightZeroFiresNoEvents) {
    auto controller = Controller(R"({"layers": [{"name": "L", "weight": 0, "states": [
        {"name": "S", "length": 1, "loop": true, "events": [{"time": 0.5, "function": "E"}]}]}]})");
    AnimatorStateMachine machine(*controller);
    std::vector<FiredAnimationEvent> events;
    machine.Update(1.0f, events);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_FLOAT_EQ(machine.CurrentStateInfo(0).normalizedTime, 1.0f);  // but its time runs
    machine.SetLayerWeight(0, 0.5f);
    machine.Update(1.0f, events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].event->functionName, "E");
}

// The first update starts the blend with A at 0.1 and B at 0. The second takes them to 0.7 and
// 0.6, so both cross 0.5 while the blend of 1 s is still running. The state being left reports its
// events first.
TEST(AnimatorStateMachineEvents, EventsOfBothStatesFireDuringATransition) {
    auto controller = Controller(R"({"parameters": [{"name": "T", "type": "trigger"}],
      "layers": [{"name": "L", "states": [
        {"name": "A", "length": 1, "loop": true, "events": [{"time": 0.5, "function": "A"}],
         "transitions": [{"to": "B", "duration": 1, "conditions": [{"parameter": "T", "mode": "if"}]}]},
        {"name": "B", "length": 1, "events": [{"time": 0.5, "function": "B"}]}]}]})");
    AnimatorStateMachine machine(*controller);
    std::vector<FiredAnimationEvent> events;
    machine.SetBool(0, true);
    machine.Update(0.1f, events);
    machine.Update(0.6f, events);
    std::vector<std::string> names;
    for (const auto& fired : events)
        names.push_back(fired.event->functionName);
    EXPECT_THAT(names, ElementsAre("A", "B"));
}

}  // namespace
}  // namespace engine
