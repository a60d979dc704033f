/*
 * Steps a test world frame by frame and checks when routine tasks end, pause, stop and chain. End
 * actions made by Note append a text and the current frame to a shared trace, so one comparison
 * covers both order and timing. The frame count is 1 during the first step, and a task's wait
 * begins in the first frame that runs it, not when the task is made.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/core/RoutineTask.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/TestWorld.h"

namespace {

using game::RoutineTask;
using testing::ElementsAre;

class RoutineTasks : public testing::Test {
protected:
    test::TestWorld world;
    std::vector<std::string> trace;

    std::function<void()> Note(std::string text) {
        // The text is captured by value because the parameter is gone when the action runs; the
        // frame number is read at that later moment.
        return [this, text] {
            trace.push_back(text + " at frame " + std::to_string(engine::Time::FrameCount()));
        };
    }
};

TEST_F(RoutineTasks, DelayRunsItsEndActionOnceAfterRealTimeAlsoAtTimeScaleZero) {
    engine::Time::SetTimeScale(0.0f);
    // The returned task is not kept, yet its end action runs, so callers need not hold on to a
    // task.
    RoutineTask::Delay(0.5f)->EndWith(Note("end"));
    world.Steps(10, 0.1f);
    // Frame 1 yields the wait at 0.1 s; 0.5 s later is frame 6.
    EXPECT_THAT(trace, ElementsAre("end at frame 6"));
}

TEST_F(RoutineTasks, NormalEndStartsTheFollowUpThenRaisesFinishedThenRunsTheEndAction) {
    auto task = RoutineTask::Delay(0);
    task->EndWith(Note("end"));
    task->Finished.Subscribe(
        [this](bool stopped) { trace.push_back(stopped ? "finished stopped" : "finished"); });
    // ContinueWith returns the follow-up, so the next EndWith belongs to that one and not to the
    // first task.
    auto next = task->ContinueWith(RoutineTask::WaitForFrames(1));
    next->EndWith(Note("next end"));
    EXPECT_TRUE(task->Running());
    EXPECT_FALSE(next->Running());

    world.Steps(4);

    // The follow-up was started in frame 1 and ends in frame 2. The plain "finished" shows the
    // event passed false for a normal end.
    EXPECT_THAT(trace, ElementsAre("finished", "end at frame 1", "next end at frame 2"));
    EXPECT_FALSE(task->Running());
}

TEST_F(RoutineTasks, StoppedTaskRunsNothingAndStartsNoFollowUp) {
    auto task = RoutineTask::Delay(0.3f)->EndWith(Note("end"));
    test::EventRecorder finished(task->Finished);
    task->ContinueWith(RoutineTask::WaitForFrames(0))->EndWith(Note("next"));
    world.Step(0.1f);
    task->Stop();
    world.Steps(10, 0.1f);
    EXPECT_TRUE(trace.empty());
    // Stop raises no Finished event here, not even with its flag set to true.
    EXPECT_TRUE(finished.empty());
    EXPECT_FALSE(task->Running());
}

TEST_F(RoutineTasks, TaskPausedLongerThanItsWaitEndsInTheFirstFrameAfterUnpause) {
    auto task = RoutineTask::Delay(0.2f)->EndWith(Note("end"));
    world.Step(0.1f);  // the wait is yielded
    task->Pause();
    world.Steps(5, 0.1f);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(task->Paused());
    task->Unpause();
    world.Step(0.1f);
    // The wait begins at 0.1 s in frame 1 and is due at 0.3 s. Frames 2 to 6 are paused, so frame
    // 7 is the first that can notice it.
    EXPECT_THAT(trace, ElementsAre("end at frame 7"));
}

TEST_F(RoutineTasks, ContinueWithTwiceKeepsOnlyTheSecondFollowUp) {
    auto task = RoutineTask::Delay(0);
    task->ContinueWith(RoutineTask::WaitForFrames(0))->EndWith(Note("first"));
    task->ContinueWith(RoutineTask::WaitForFrames(0))->EndWith(Note("second"));
    world.Steps(4);
    // The second call replaces the first follow-up; they are not queued.
    EXPECT_THAT(trace, ElementsAre("second at frame 2"));
}

TEST_F(RoutineTasks, RunCallsTheActionExactlyOnce) {
    int calls = 0;
    RoutineTask::Run([&] { ++calls; });
    world.Steps(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTasks, TaskBuiltWithoutAutoStartWaitsForStart) {
    auto task = RoutineTask::Create(RoutineTask::WaitForFrames(0), false);
    task->EndWith(Note("end"));
    world.Steps(2);
    EXPECT_TRUE(trace.empty());
    task->Start();
    world.Step();
    EXPECT_THAT(trace, ElementsAre("end at frame 3"));
}

TEST_F(RoutineTasks, EndActionBoundToADestroyedOwnerIsSkipped) {
    engine::GameObject& owner = world.Spawn("MessageBox");
    bool ran = false;
    // The owner is passed beside the action and is destroyed while the wait is still running.
    RoutineTask::Delay(0.2f)->EndWith([&] { ran = true; }, owner);
    world.Step(0.1f);
    engine::Object::Destroy(&owner);
    world.Steps(5, 0.1f);
    EXPECT_FALSE(ran);
}

TEST_F(RoutineTasks, TasksOutliveSceneUnloadsAndTheWorldTearDown) {
    RoutineTask::Delay(0.1f)->EndWith(Note("before reset"));
    engine::Runtime::Get().Reset();
    RoutineTask::Delay(0)->EndWith(Note("after reset"));
    world.Steps(3, 0.1f);
    // The task made before Reset never reports, and the frame count starts over, so the new task
    // ends in frame 1.
    EXPECT_THAT(trace, ElementsAre("after reset at frame 1"));
}

}  // namespace
