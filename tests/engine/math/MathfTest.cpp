/*
 * Checks the scalar helpers in Mathf: angles, wrapping, damping, interpolation, rounding and
 * noise. Many are table-driven, each row being one call with its expected result. The rows and
 * tests favour the places where float code usually goes wrong, such as half turns, zero lengths,
 * zero time steps, equal ends, NaN and values too large for an int.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

using ::testing::TestWithParam;
using ::testing::Values;

struct AngleCase {
    float current;
    float target;
    float expected;
    friend void PrintTo(const AngleCase& c, std::ostream* out) {
        *out << c.current << " to " << c.target << ": " << c.expected;
    }
};

class DeltaAngle : public TestWithParam<AngleCase> {};

TEST_P(DeltaAngle, IsTheShortestSignedDifferenceInMinus180To180) {
    EXPECT_NEAR(Mathf::DeltaAngle(GetParam().current, GetParam().target), GetParam().expected, 1e-4f);
}

// An exact half turn comes out as +180 in both directions, 0 to 180 and 180 to 0, so -180 is never
// the expected answer. Whole turns drop out first: 0 to 540 is a half turn, and 10 to -350 is no
// turn at all.
INSTANTIATE_TEST_SUITE_P(Table, DeltaAngle,
                         Values(AngleCase{0, 90, 90}, AngleCase{0, 270, -90}, AngleCase{0, 180, 180},
                                AngleCase{180, 0, 180}, AngleCase{350, 10, 20}, AngleCase{10, 350, -20},
                                AngleCase{10, -350, 0}, AngleCase{-720, 45, 45}, AngleCase{0, 540, 180}));

struct RepeatCase {
    float value;
    float length;
    float repeat;
    float pingPong;
    friend void PrintTo(const RepeatCase& c, std::ostream* out) {
        *out << c.value << " in " << c.length << ": repeat " << c.repeat << ", ping-pong " << c.pingPong;
    }
};

class RepeatAndPingPong : public TestWithParam<RepeatCase> {};

// Repeat jumps back to 0 on reaching the length, while PingPong turns round there and so can
// return the length itself. For 5 in 3, Repeat gives 5 - 3 = 2 and PingPong, whose full cycle is
// 6, gives 6 - 5 = 1. Negative values continue the same pattern to the left, so -1 gives the same
// pair.
TEST_P(RepeatAndPingPong, WrapIntoTheLength) {
    const RepeatCase& c = GetParam();
    EXPECT_NEAR(Mathf::Repeat(c.value, c.length), c.repeat, 1e-5f);
    EXPECT_NEAR(Mathf::PingPong(c.value, c.length), c.pingPong, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Table, RepeatAndPingPong,
                         Values(RepeatCase{0, 3, 0, 0}, RepeatCase{1, 3, 1, 1}, RepeatCase{3, 3, 0, 3},
                                RepeatCase{5, 3, 2, 1}, RepeatCase{-1, 3, 2, 1},
                                RepeatCase{7.5f, 2.5f, 0, 2.5f},
                                // Rounding that would land on the length reads as 0.
                                RepeatCase{-1e-7f, 360, 0, 0},
                                // A zero length gives 0, not NaN.
                                RepeatCase{1, 0, 0, 0}));

// The last two fields are the two results of a step: the returned position and the velocity left
// behind for the next one.
struct SmoothDampCase {
    float current;
    float target;
    float velocity;
    float smoothTime;
    float maxSpeed;
    float deltaTime;
    float expected;
    float expectedVelocity;
    friend void PrintTo(const SmoothDampCase& c, std::ostream* out) {
        *out << c.current << " to " << c.target << " at velocity " << c.velocity << ", smooth time "
             << c.smoothTime << ", max speed " << c.maxSpeed << ", dt " << c.deltaTime << ": " << c.expected;
    }
};

class SmoothDamp : public TestWithParam<SmoothDampCase> {};

TEST_P(SmoothDamp, TakesOneCriticallyDampedStep) {
    const SmoothDampCase& c = GetParam();
    // SmoothDamp updates the velocity through this variable, and the parameter is const, so it
    // needs a copy.
    float velocity = c.velocity;
    EXPECT_NEAR(Mathf::SmoothDamp(c.current, c.target, velocity, c.smoothTime, c.maxSpeed, c.deltaTime),
                c.expected, 1e-4f);
    EXPECT_NEAR(velocity, c.expectedVelocity, 1e-4f);
}

// First row, with omega = 2 / smoothTime = 2 and x = omega * dt = 0.2: the change is 0 - 10 = -10
// and the temporary term is (0 + 2 * -10) * 0.1 = -2. The position is 10 + (-10 - 2) / 1.22108 =
// 0.17264 and the velocity (0 + 2 * 2) / 1.22108 = 3.27579. The second row clamps the change to
// -1, which makes both results a tenth as large.
INSTANTIATE_TEST_SUITE_P(Table, SmoothDamp,
                         Values(
                             // omega 2, x 0.2, decay 1 / 1.22108.
                             SmoothDampCase{0, 10, 0, 1, Mathf::Infinity, 0.1f, 0.172640f, 3.275789f},
                             // The change is clamped to maxSpeed * smoothTime = 1.
                             SmoothDampCase{0, 10, 0, 1, 1, 0.1f, 0.017264f, 0.327579f},
                             // Overshoot: the target is returned and the velocity becomes 0.
                             SmoothDampCase{0, 1, 100, 1, Mathf::Infinity, 0.1f, 1, 0},
                             // A zero step changes nothing.
                             SmoothDampCase{2, 10, 5, 1, Mathf::Infinity, 0, 2, 5},
                             // A zero smooth time is floored at 0.0001 (omega 20000) and lands on the target.
                             SmoothDampCase{0, 10, 0, 0, Mathf::Infinity, 0.1f, 10, 0.212549f}));

// From 350 to 10 the short way leads up through 360, so the angle climbs towards 370 without being
// wrapped. The velocity has to be carried from step to step, and the bounds in the loop catch both
// a start in the wrong direction and an overshoot.
TEST(SmoothDampAngle, TakesTheShortWayRound) {
    float velocity = 0.0f;
    float angle = 350.0f;
    for (int i = 0; i < 200; ++i) {
        angle = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
        EXPECT_GE(angle, 350.0f - 1e-3f);
        EXPECT_LE(angle, 370.0f + 1e-3f);
    }
    // The angle ends near 370, not 10, so the two are compared as directions.
    EXPECT_NEAR(Mathf::DeltaAngle(angle, 10.0f), 0.0f, 1e-3f);
}

TEST(Mathf, AngleStepsTakeTheShortWayRound) {
    // Partial steps are not wrapped either: halfway is 360, not 0. Once the step of 25 covers the
    // remaining 20 degrees, the target itself is returned, so the result is 10 and not 370.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 25), 10.0f, 1e-4f);
}

TEST(Mathf, InterpolationClampsAndSurvivesEqualEnds) {
    EXPECT_EQ(Mathf::Lerp(2, 4, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5.0f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    // Equal ends would divide by zero; the answer is 0.
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 3), 0.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    // The step of 3 is longer than the way to -1 and stops at the target.
    EXPECT_EQ(Mathf::MoveTowards(0, -1, 3), -1.0f);
}

TEST(Mathf, ApproximatelyUsesARelativeTolerance) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    // The tolerance grows with the operands: a gap of 0.5 is negligible at a million, while 0.001
    // is too much at 1.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // Zero counts as positive, so Sign never returns 0 here.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
}

TEST(Mathf, RoundingToIntSaturatesInsteadOfOverflowing) {
    // A tie goes to the even neighbour, so 2.5 becomes 2 and not 3.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(-1.6f), -2);
    // Converting a float that does not fit into an int is undefined in C++, so such values must be
    // clamped before the cast, and NaN is given as 0.
    EXPECT_EQ(Mathf::FloorToInt(1e20f), 2147483647);
    EXPECT_EQ(Mathf::CeilToInt(-Mathf::Infinity), -2147483647 - 1);
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
}

TEST(Noise, PerlinStaysInZeroToOneAndGradientInMinusOneToOne) {
    // The trackers start at the opposite ends of the range so that the first sample replaces them.
    // The walk crosses zero on both axes, which covers negative coordinates as well.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 4000; ++i) {
        const float x = -50.0f + i * 0.0371f;
        const float y = 20.0f - i * 0.0173f;
        const float perlin = Mathf::PerlinNoise(x, y);
        EXPECT_GE(perlin, 0.0f);
        EXPECT_LE(perlin, 1.0f);
        EXPECT_LE(std::fabs(Mathf::GradientNoise(x)), 1.0f);
        EXPECT_LE(std::fabs(Mathf::GradientNoise(x, y)), 1.0f);
        lowest = std::fmin(lowest, perlin);
        highest = std::fmax(highest, perlin);
    }
    // It actually varies over most of its range.
    EXPECT_LT(lowest, 0.25f);
    EXPECT_GT(highest, 0.75f);
}

TEST(Noise, GradientNoiseIsZeroAtIntegerPointsAndSmoothBetween) {
    for (int i = -5; i <= 5; ++i) {
        EXPECT_EQ(Mathf::GradientNoise(static_cast<float>(i)), 0.0f);
        EXPECT_EQ(Mathf::GradientNoise(static_cast<float>(i), static_cast<float>(-2 * i)), 0.0f);
        // Perlin noise is centred on 0.5, the value it takes where gradient noise is 0.
        EXPECT_FLOAT_EQ(Mathf::PerlinNoise(static_cast<float>(i), 3.0f), 0.5f);
    }
    for (float x = 0.0f; x < 4.0f; x += 0.01f) {
        // A change below 0.02 over 0.001 bounds the slope at about 20, so a jump between the two
        // samples would fail.
        EXPECT_LT(std::fabs(Mathf::GradientNoise(x + 0.001f) - Mathf::GradientNoise(x)), 0.02f);
    }
}

}  // namespace
}  // namespace engine
