/*
 * Checks how a FrameClock turns frame deltas into scaled game time and a number of fixed steps,
 * and what the static Time functions report while a frame runs. The FrameClock tests drive a bare
 * clock with SetTimeScale and Advance, which returns the steps due without running them. The Time
 * tests use a TestWorld, whose Step runs the frame and calls the behaviours.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::FrameClock;

struct StepCase {
    float dt;
    float scale;
    int steps;
    // googletest finds this by argument lookup and prints a failing case in words instead of raw
    // bytes.
    friend void PrintTo(const StepCase& c, std::ostream* out) {
        *out << c.dt << " s at scale " << c.scale << ": " << c.steps << " steps";
    }
};

class FixedStepCount : public testing::TestWithParam<StepCase> {};

TEST_P(FixedStepCount, FirstFrameRunsTheStepsItsScaledTimeCovers) {
    FrameClock clock;
    clock.SetTimeScale(GetParam().scale);
    EXPECT_EQ(clock.Advance(GetParam().dt).fixedSteps, GetParam().steps);
}

// A step is 0.02 s and an exact multiple counts as covered. The long-frame limit acts before the
// scale: 1/3 s gives 16 steps, and doubled to 2/3 s it gives 33.
INSTANTIATE_TEST_SUITE_P(Table, FixedStepCount,
                         testing::Values(StepCase{0.0f, 1.0f, 0}, StepCase{0.019f, 1.0f, 0},
                                         StepCase{0.02f, 1.0f, 1}, StepCase{0.05f, 1.0f, 2},
                                         StepCase{0.06f, 1.0f, 3}, StepCase{0.05f, 0.0f, 0},
                                         StepCase{0.04f, 0.5f, 1}, StepCase{0.02f, 2.0f, 2},
                                         // a long frame adds at most 1/3 s of game time
                                         StepCase{5.0f, 1.0f, 16}, StepCase{5.0f, 2.0f, 33},
                                         StepCase{-1.0f, 1.0f, 0}));

TEST(FrameClock, LeftoverTimeCarriesIntoLaterFrames) {
    FrameClock clock;
    int steps = 0;
    // One frame of 1/60 s is shorter than a step, so without the carried remainder the sum would
    // stay 0 instead of reaching 1 s / 0.02 s = 50.
    for (int i = 0; i < 60; ++i)
        steps += clock.Advance(1.0f / 60.0f).fixedSteps;
    EXPECT_EQ(steps, 50);
    EXPECT_NEAR(clock.fixedTime(), 0.0, 1e-9);  // the Runtime counts the steps it starts
}

TEST(FrameClock, TimeScaleAppliesFromTheNextFrame) {
    FrameClock clock;
    clock.Advance(0.1f);
    clock.SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(clock.deltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(clock.timeScale(), 0.5f);
    clock.Advance(0.1f);
    EXPECT_FLOAT_EQ(clock.deltaTime(), 0.05f);
    // 0.1 s at scale 1 plus 0.1 s at scale 0.5; the unscaled clock counts both in full.
    EXPECT_NEAR(clock.time(), 0.15, 1e-6);
    EXPECT_NEAR(clock.unscaledTime(), 0.2, 1e-6);
}

TEST(FrameClock, GameTimeIsAboveZeroFromTheFirstFrameEvenWithoutDelta) {
    FrameClock clock;
    EXPECT_EQ(clock.time(), 0.0);
    clock.SetTimeScale(0.0f);
    clock.Advance(0.1f);
    // A time of exactly 0 is left to a clock that has not advanced yet.
    EXPECT_GT(clock.time(), 0.0);
    EXPECT_EQ(clock.deltaTime(), 0.0f);
}

TEST(Time, InsideAFixedStepTimeIsTheFixedClockAndDeltaTheStep) {
    test::TestWorld world;
    struct Probe : engine::Behaviour {
        std::vector<float> times, deltas;
        bool inFixed = false;
        void FixedUpdate() override {
            times.push_back(engine::Time::time());
            deltas.push_back(engine::Time::DeltaTime());
            inFixed = engine::Time::InFixedStep();
        }
    };
    Probe& probe = world.Spawn<Probe>("Probe");
    world.Step(0.05f);

    // 0.05 s covers two steps and leaves 0.01 s over. The fixed clock moves before the callback,
    // so the first step reads 0.02, not 0.
    ASSERT_EQ(probe.times.size(), 2u);
    EXPECT_FLOAT_EQ(probe.times[0], 0.02f);
    EXPECT_FLOAT_EQ(probe.times[1], 0.04f);
    EXPECT_FLOAT_EQ(probe.deltas[0], 0.02f);
    EXPECT_TRUE(probe.inFixed);
    EXPECT_FALSE(engine::Time::InFixedStep());
    EXPECT_FLOAT_EQ(engine::Time::time(), 0.05f);
    EXPECT_EQ(engine::Time::FrameCount(), 1);
}

TEST(Time, LocalDateAdvancesWithRealTimeFromTheInjectedStart) {
    test::TestWorld world;
    engine::Time::SetStartDateTicks(1000);
    world.Step(0.5f);
    EXPECT_EQ(engine::Time::LocalDateTicks(), 1000 + engine::Time::kTicksPerSecond / 2);
    // The start date is static and would otherwise carry over into later tests.
    engine::Time::SetStartDateTicks(engine::Time::kDefaultStartDateTicks);
}

}  // namespace
