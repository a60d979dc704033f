/*
 * Checks coroutines of type Routine that a Behaviour runs through StartRoutine. The body runs at
 * once up to its first wait, and the world's steps then resume it whenever the frame, end of frame
 * or clock it waits for has come. The routines append to a shared Trace, so the order and time of
 * their steps can be compared. Further tests cover nesting, stopping, exceptions and what becomes
 * of a routine when its owner is disabled, deactivated or destroyed. The last one resumes a
 * routine by hand, without a Behaviour.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::NextFrame;
using engine::Routine;
using engine::RoutineHandle;
using testing::ElementsAre;
using testing::HasSubstr;

using Trace = std::vector<std::string>;

class Host : public engine::Behaviour {};

Routine Steps(Trace& trace) {
    trace.push_back("begin");
    co_await NextFrame{};
    trace.push_back("frame " + std::to_string(engine::Time::FrameCount()));
    co_await engine::EndOfFrame{};
    trace.push_back("end of frame " + std::to_string(engine::Time::FrameCount()));
    co_await NextFrame{};
    trace.push_back("done " + std::to_string(engine::Time::FrameCount()));
}

// The name is taken by value because the coroutine lives on after the call, when a temporary
// argument would be gone. The trace may be a reference, as it belongs to the fixture.
Routine Forever(Trace& trace, std::string name) {
    for (;;) {
        co_await NextFrame{};
        trace.push_back(name);
    }
}

class Routines : public testing::Test {
protected:
    test::TestWorld world;
    // Must stay below world, since members are initialized in the order they are declared and this
    // one calls Spawn.
    Host& host = world.Spawn<Host>("Host");
    Trace trace;
};

TEST_F(Routines, StartRunsTheBodyAtOnceUpToItsFirstWait) {
    RoutineHandle handle = host.StartRoutine(Steps(trace));
    EXPECT_THAT(trace, ElementsAre("begin"));
    world.Steps(3);
    // The wait for the end of the frame finishes within frame 1, so only two of the three steps
    // are needed.
    EXPECT_THAT(trace, ElementsAre("begin", "frame 1", "end of frame 1", "done 2"));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(host.runningRoutineCount(), 0);
}

Routine Timed(Trace& trace, float scaled, float realtime) {
    // The second wait begins only once the first has ended, so the two durations follow each
    // other.
    co_await engine::WaitForSeconds{scaled};
    trace.push_back("scaled at " + std::to_string(engine::Time::RealtimeSinceStartup()));
    co_await engine::WaitForSecondsRealtime{realtime};
    trace.push_back("realtime at " + std::to_string(engine::Time::RealtimeSinceStartup()));
}

TEST_F(Routines, SecondsWaitsFollowTheirClock) {
    (void)host.StartRoutine(Timed(trace, 0.25f, 0.5f));
    engine::Time::SetTimeScale(0.5f);
    world.Steps(10, 0.1f);
    // At half speed each step of 0.1 adds 0.05 to game time, so 0.25 scaled seconds take five
    // steps, or 0.5 real seconds. The next 0.5 is real time and ends at 1.0, on the tenth step.
    EXPECT_THAT(trace, ElementsAre("scaled at 0.500000", "realtime at 1.000000"));
}

TEST_F(Routines, AtTimeScaleZeroNoFixedStepRunsButRealtimeWaitsEndOnTime) {
    struct Counter : engine::Behaviour {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    Counter& counter = world.Spawn<Counter>("Counter");
    engine::Time::SetTimeScale(0.0f);
    (void)host.StartRoutine([](Trace& t) -> Routine {
        co_await engine::WaitForSecondsRealtime{0.5f};
        t.push_back("realtime at " + std::to_string(engine::Time::RealtimeSinceStartup()));
    }(trace));
    (void)host.StartRoutine([](Trace& t) -> Routine {
        co_await engine::WaitForSeconds{0.01f};
        t.push_back("scaled");
    }(trace));

    world.Steps(10, 0.1f);

    EXPECT_EQ(counter.fixed, 0);
    // Game time stands still at scale zero, so even a scaled wait of 0.01 seconds never ends,
    // while the real clock reaches 0.5 as usual.
    EXPECT_THAT(trace, ElementsAre("realtime at 0.500000"));
}

Routine Inner(Trace& trace) {
    trace.push_back("inner begin");
    co_await NextFrame{};
    trace.push_back("inner end");
}

Routine Outer(Trace& trace) {
    trace.push_back("outer begin");
    // Awaiting another routine starts it at once, and the outer one goes on as soon as it ends,
    // with no extra frame between them.
    co_await Inner(trace);
    trace.push_back("outer after inner");
    co_await Inner(trace);
    trace.push_back("outer end");
}

TEST_F(Routines, NestedRoutineRunsToItsEndFirst) {
    (void)host.StartRoutine(Outer(trace));
    EXPECT_THAT(trace, ElementsAre("outer begin", "inner begin"));
    world.Steps(3);
    EXPECT_THAT(trace, ElementsAre("outer begin", "inner begin", "inner end", "outer after inner",
                                   "inner begin", "inner end", "outer end"));
}

TEST_F(Routines, StopWithTheOwnersDestroyOrDeactivationButNotWithDisabling) {
    Host& other = world.Spawn<Host>("Other");
    Host& third = world.Spawn<Host>("Third");
    (void)host.StartRoutine(Forever(trace, "destroyed"));
    (void)other.StartRoutine(Forever(trace, "deactivated"));
    (void)third.StartRoutine(Forever(trace, "disabled"));
    world.Step();
    // Destroy is carried out later in the frame, so this routine still runs once in the next step.
    // Deactivating the second object stops its routine immediately, and disabling the third
    // component does not stop its routine at all.
    engine::Object::Destroy(&host.gameObject());
    other.gameObject().SetActive(false);
    third.SetEnabled(false);
    world.Step();
    world.Step();

    // The first step logs all three names, the second "destroyed" and "disabled", and the third
    // only "disabled".
    EXPECT_THAT(trace,
                ElementsAre("destroyed", "deactivated", "disabled", "destroyed", "disabled", "disabled"));
    // Activating the object again does not bring back a routine that was stopped.
    other.gameObject().SetActive(true);
    world.Step();
    EXPECT_EQ(other.runningRoutineCount(), 0);
}

TEST_F(Routines, StopFromInsideTakesEffectAtTheNextWait) {
    RoutineHandle self;
    self = host.StartRoutine([](Trace& t, RoutineHandle& me) -> Routine {
        // The body runs inside StartRoutine until this wait, before the returned handle has been
        // assigned to self. Without the wait, Stop would be called on an empty handle.
        co_await NextFrame{};
        me.Stop();
        // Still runs, because a stopped routine is left only at its next wait.
        t.push_back("after stop");
        co_await NextFrame{};
        t.push_back("never");
    }(trace, self));
    world.Steps(3);
    EXPECT_THAT(trace, ElementsAre("after stop"));
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(Routines, StartOnAnInactiveObjectIsRefusedAndLogged) {
    host.gameObject().SetActive(false);
    RoutineHandle handle = host.StartRoutine(Steps(trace));
    EXPECT_FALSE(handle.IsRunning());
    // The body did not run even as far as "begin".
    EXPECT_TRUE(trace.empty());
    EXPECT_THAT(world.log().Errors(), ElementsAre(HasSubstr("'Host'")));
}

TEST_F(Routines, ThrowingRoutineIsLoggedAndEnded) {
    RoutineHandle handle = host.StartRoutine([]() -> Routine {
        // Puts the exception into a later frame, so that it is thrown from within the world's step
        // and not from StartRoutine.
        co_await NextFrame{};
        throw std::runtime_error("bad step");
    }());
    world.Steps(2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_THAT(world.log().Errors(), ElementsAre(HasSubstr("bad step")));
}

TEST_F(Routines, SteppedByHandReportsEachWait) {
    // The trace is a parameter and not a capture: captures live in the lambda object, which is
    // gone after this statement, while parameters are kept with the coroutine.
    Routine routine = [](Trace& t) -> Routine {
        co_await engine::WaitForSecondsRealtime{2.0f};
        co_await Inner(t);
        t.push_back("end");
    }(trace);

    // Resume runs to the next wait and returns true if there is one. It does not look at a clock,
    // so the two seconds below are only reported and the next call continues straight away.
    ASSERT_TRUE(routine.Resume());
    EXPECT_EQ(routine.CurrentWait().kind, engine::RoutineWait::Kind::SecondsRealtime);
    EXPECT_FLOAT_EQ(routine.CurrentWait().seconds, 2.0f);
    ASSERT_TRUE(routine.Resume());
    // The wait reported here is the one inside Inner, so the caller sees the innermost routine's
    // wait.
    EXPECT_EQ(routine.CurrentWait().kind, engine::RoutineWait::Kind::NextFrame);
    EXPECT_FALSE(routine.Resume());
    EXPECT_TRUE(routine.IsDone());
    // Resuming a finished routine is allowed and does nothing more.
    EXPECT_FALSE(routine.Resume());
    EXPECT_THAT(trace, ElementsAre("inner begin", "inner end", "end"));
}

}  // namespace
