/*
 * Steps a small world frame by frame and checks when an Animator calls the other components on its
 * object. Recorder components write each callback into a shared list of strings, so one list shows
 * the order across components. The first group covers events, which reach methods by name, and
 * their place in the frame; the second covers root motion, the handlers for moving and IK, and the
 * order in which animators run. The times are chosen so that the expected frame or distance can be
 * worked out by hand.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/IAnimatorIKHandler.h"
#include "engine/animation/IAnimatorMoveHandler.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/engine/animation/AnimatorFixture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using CallLog = std::vector<std::string>;

// Receives the test controller's events by name and notes its own frame callbacks.
class EventRecorder final : public Behaviour {
public:
    // Not owned, and may stay null, in which case nothing is noted. Several recorders may point at
    // one list.
    CallLog* calls = nullptr;
    bool disableAnimatorOnFire = false;

    void FootStep(int foot) { Note(fmt::format("FootStep {} frame {}", foot, Time::FrameCount())); }
    void EventFire(int option) {
        Note(fmt::format("EventFire {}", option));
        // Switches the animator off from inside its own callback, in the middle of its update.
        if (disableAnimatorOnFire) GetComponent<Animator>()->SetEnabled(false);
    }
    void EventAim(float amount) { Note(fmt::format("EventAim {}", amount)); }
    void EventSay(std::string text) { Note("EventSay " + text); }
    void EventAimLoop() { Note("EventAimLoop"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }

    // Events find their method through the names given here, so each must match the function name
    // in the controller's data.
    static void Fields(FieldTable<EventRecorder>& table) {
        table.Method("FootStep", &EventRecorder::FootStep);
        table.Method("EventFire", &EventRecorder::EventFire);
        table.Method("EventAim", &EventRecorder::EventAim);
        table.Method("EventSay", &EventRecorder::EventSay);
        table.Method("EventAimLoop", &EventRecorder::EventAimLoop);
    }

private:
    void Note(std::string call) {
        if (calls) calls->push_back(std::move(call));
    }
};

class MoveRecorder final : public Behaviour, public IAnimatorMoveHandler {
public:
    CallLog* calls = nullptr;
    Vector3 received;
    void OnAnimatorMove() override {
        // The delta is read during the callback, while it is this frame's value.
        received = GetComponent<Animator>()->deltaPosition();
        if (calls) calls->push_back("OnAnimatorMove");
    }
};

class IKRecorder final : public Behaviour, public IAnimatorIKHandler {
public:
    CallLog* calls = nullptr;
    void OnAnimatorIK(int layerIndex) override {
        Animator* animator = GetComponent<Animator>();
        animator->SetIKPosition(AvatarIKGoal::LeftHand, {1.0f, 2.0f, 3.0f});
        // A weight of 2 is above the range on purpose; the IK test below reads it back as 1.
        animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 2.0f);
        animator->SetLookAtPosition({0.0f, 1.7f, 5.0f});
        animator->SetLookAtWeight(0.8f);
        if (calls) calls->push_back(fmt::format("OnAnimatorIK {}", layerIndex));
    }
};

class AnimatorCallbacks : public AnimatorWorld {
protected:
    void SetUp() override {
        // SetUp runs for each test, so the same type is registered again under the same name when
        // tests share a process.
        ComponentRegistry::Get().Register<EventRecorder>("AnimatorTestEventRecorder");
        AnimatorWorld::SetUp();
    }

    EventRecorder* AddRecorder() {
        auto* recorder = hero->AddComponent<EventRecorder>();
        recorder->calls = &calls;
        return recorder;
    }
    // The calls that start with `prefix`.
    CallLog Calls(std::string_view prefix) const {
        CallLog out;
        for (const std::string& call : calls) {
            if (call.starts_with(prefix)) out.push_back(call);
        }
        return out;
    }
    // Sets the weapon number as well as the trigger, then steps one frame to enter Attack. The
    // assert leaves only this helper when it fails; the calling test goes on.
    void StartAttack() {
        animator->SetInteger("Weapon", 1);
        animator->SetTrigger("Attack");
        Step(0.125f);
        ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
    }

    CallLog calls;
};

TEST_F(AnimatorCallbacks, EventsCallTheNamedMethodOncePerPassAtTheirTime) {
    AddRecorder();
    // The fourth frame ends exactly at 0.5 s, yet the event fires in the fifth: an event on the
    // end of a frame belongs to the next one, so it can't fire twice.
    Step(0.125f, 18);  // 2.25 s of a 1 s loop with FootStep at 0.5: passed in frames 5 and 13
    EXPECT_THAT(Calls("FootStep"), ElementsAre("FootStep 0 frame 5", "FootStep 0 frame 13"));
}

TEST_F(AnimatorCallbacks, ReceiverAddedOrDestroyedBetweenEventsIsFoundOrDroppedAtTheNext) {
    EventRecorder* first = AddRecorder();
    Step(0.125f, 5);  // the 1 s loop's FootStep at 0.5 passes in frames 5, 13, 21
    CallLog later;
    // The second recorder joins after the event of frame 5. Frame 13 reaches both recorders, and
    // frame 21 reaches only the second, the first having been destroyed.
    hero->AddComponent<EventRecorder>()->calls = &later;
    Step(0.125f, 8);
    Object::Destroy(first);
    Step(0.125f, 8);
    EXPECT_THAT(Calls("FootStep"), ElementsAre("FootStep 0 frame 5", "FootStep 0 frame 13"));
    // The second recorder also noted its Update and LateUpdate calls, which are dropped before
    // comparing.
    std::erase_if(later, [](const std::string& call) { return !call.starts_with("FootStep"); });
    EXPECT_THAT(later, ElementsAre("FootStep 0 frame 13", "FootStep 0 frame 21"));
}

TEST_F(AnimatorCallbacks, FrameThatStepsOverSeveralEventsFiresEachOnceWithItsArgument) {
    AddRecorder();
    StartAttack();
    Step(1.0f / 3.0f);  // 0.67 of the 0.5 s state: past 0.4 and 0.6
    EXPECT_THAT(Calls("Event"), ElementsAre("EventFire 2", "EventAim 0.5"));
    // The two earlier events are not repeated in these six frames, which would show up as extra
    // entries in the list.
    Step(1.0f / 3.0f, 6);  // past 0.9, then back to Idle
    EXPECT_THAT(Calls("Event"), ElementsAre("EventFire 2", "EventAim 0.5", "EventSay done"));
}

TEST_F(AnimatorCallbacks, EventWithoutReceiverWarnsOnce) {
    ScopedLogCapture log;
    // The event passes twice in these 2.25 s, but only one warning may appear.
    Step(0.125f, 18);
    EXPECT_THAT(log.Warnings(),
                ElementsAre(HasSubstr("animation event 'FootStep' of layer 0 has no receiver")));
}

TEST_F(AnimatorCallbacks, LayerOfWeightZeroFiresNoEvents) {
    AddRecorder();
    Step(0.125f, 4);
    EXPECT_THAT(Calls("EventAimLoop"), IsEmpty());
    animator->SetLayerWeight(animator->GetLayerIndex("Upper"), 1.0f);
    // Sixteen frames make 2 s, one full length of the loop, so its start is passed once wherever
    // the loop stood when the weight was raised.
    Step(0.125f, 16);  // Aim is a 2 s loop with its event at its start
    EXPECT_THAT(Calls("EventAimLoop"), ElementsAre("EventAimLoop"));
}

TEST_F(AnimatorCallbacks, HandlerThatDisablesTheAnimatorEndsItsUpdate) {
    AddRecorder()->disableAnimatorOnFire = true;
    StartAttack();
    Step(1.0f / 3.0f);
    EXPECT_THAT(Calls("Event"), ElementsAre("EventFire 2"));  // EventAim of the same frame is dropped
    // Disabling the animator also puts it back to its default state, so Attack is gone without
    // another step.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorCallbacks, AnimationRunsBetweenUpdateAndLateUpdate) {
    AddRecorder();
    // All three recorders write to the same list; with separate lists their order could not be
    // compared.
    hero->AddComponent<MoveRecorder>()->calls = &calls;
    hero->AddComponent<IKRecorder>()->calls = &calls;
    Step(0.125f, 4);
    // Drops what the first four frames noted, leaving the calls of a single frame to compare.
    calls.clear();
    Step(0.125f);  // FootStep at 0.5 is passed in this frame
    EXPECT_THAT(
        calls, ElementsAre("Update", "OnAnimatorMove", "OnAnimatorIK 1", "FootStep 0 frame 5", "LateUpdate"));
}

using AnimatorRootMotion = AnimatorWorld;

TEST_F(AnimatorRootMotion, RootMotionMovesAndTurnsItsObject) {
    hero->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    animator->applyRootMotion = true;
    animator->Play("Walk");  // 1.5 m/s forward, turning 90 deg/s
    Step(0.25f);
    // 1.5 m/s for 0.25 s is 0.375 m. The object faces along x after its 90 degree turn, so forward
    // becomes x. The facing from before this frame's turn is used; otherwise part of the move
    // would go along z. The turn itself adds 90 x 0.25 = 22.5 degrees, giving 112.5.
    EXPECT_EQ(animator->deltaPosition(), Vector3(0.375f, 0.0f, 0.0f));
    EXPECT_EQ(hero->transform().position(), Vector3(0.375f, 0.0f, 0.0f));
    EXPECT_NEAR(hero->transform().eulerAngles().y, 112.5f, 1e-3f);
}

TEST_F(AnimatorRootMotion, WithoutApplyRootMotionTheObjectStaysButTheDeltaIsReported) {
    animator->Play("Walk");
    Step(0.25f);
    // The object is not turned here, so the same 0.375 m lies along z.
    EXPECT_EQ(animator->deltaPosition(), Vector3(0.0f, 0.0f, 0.375f));
    EXPECT_NEAR(animator->deltaRotation().EulerAngles().y, 22.5f, 1e-3f);
    EXPECT_EQ(hero->transform().position(), Vector3());
}

TEST_F(AnimatorRootMotion, StateWithoutRootMotionLeavesTheTransformUnwritten) {
    animator->applyRootMotion = true;
    // Equal positions would not rule out a write of the same values, so the change version is
    // compared instead.
    const auto version = hero->transform().changeVersion();
    Step(0.25f);  // Idle has no root motion
    EXPECT_EQ(hero->transform().changeVersion(), version);
}

TEST_F(AnimatorRootMotion, MoveHandlerTakesOverUnlessDisabled) {
    animator->applyRootMotion = true;
    animator->SetFloat("Speed", 1.0f);  // keeps it walking
    animator->Play("Walk");
    MoveRecorder* handler = hero->AddComponent<MoveRecorder>();
    Step(0.25f);
    // The handler gets the delta, but the object stays where it is even with applyRootMotion set:
    // moving it is now up to the handler.
    EXPECT_EQ(handler->received, Vector3(0.0f, 0.0f, 0.375f));
    EXPECT_EQ(hero->transform().position(), Vector3());

    handler->SetEnabled(false);
    Step(0.25f);
    // With the handler disabled the animator moves the object itself again. One such frame gives
    // about 0.375 m, so 0.3 leaves some room.
    EXPECT_GT(hero->transform().position().z, 0.3f);
}

TEST_F(AnimatorRootMotion, IKPassRecordsGoalsUntilTheAnimatorIsDisabled) {
    hero->AddComponent<IKRecorder>();
    Step(0.125f);
    const AnimatorIKGoalState& hand = animator->ikGoal(AvatarIKGoal::LeftHand);
    EXPECT_EQ(hand.position, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_FLOAT_EQ(hand.positionWeight, 1.0f);  // clamped
    EXPECT_FLOAT_EQ(animator->lookAt().weight, 0.8f);
    // The handler passed only the overall weight, so the head weight is its default of 1.
    EXPECT_FLOAT_EQ(animator->lookAt().headWeight, 1.0f);
    EXPECT_EQ(animator->lookAt().position, Vector3(0.0f, 1.7f, 5.0f));

    animator->SetEnabled(false);
    // The weights are gone as soon as the animator is disabled, with no further step needed.
    EXPECT_FLOAT_EQ(animator->ikGoal(AvatarIKGoal::LeftHand).positionWeight, 0.0f);
    EXPECT_FLOAT_EQ(animator->lookAt().weight, 0.0f);
}

TEST_F(AnimatorRootMotion, AnimatorsRunInCreationOrder) {
    // A second animator created later, whose move handler reads the first one's state of this frame.
    struct Reader final : public Behaviour, public IAnimatorMoveHandler {
        Animator* first = nullptr;
        // Starts at a value no state time would give, so a handler that is not called fails the
        // test too.
        float seen = -1.0f;
        void OnAnimatorMove() override { seen = first->GetCurrentAnimatorStateInfo(0).normalizedTime; }
    };
    GameObject* second = GameObject::Create("Second");
    second->AddComponent<Animator>()->SetRuntimeAnimatorController(controller);
    Reader* reader = second->AddComponent<Reader>();
    reader->first = animator;
    animator->SetEnabled(false);
    animator->SetEnabled(true);  // re-enabled after the second joined: still runs first
    Step(0.25f);
    // Idle takes 1 s, so 0.25 is the first animator's time after this frame's advance. Had the
    // second animator run first, it would have read the time from before the step.
    EXPECT_FLOAT_EQ(reader->seen, 0.25f);
}

}  // namespace
}  // namespace engine
