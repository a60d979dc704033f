/*
 * Checks the game's math helpers: weighted choice, interpolation, ballistics, interception and the
 * in-place smoothing of arrays. Weighted choice takes its generator as an argument, so most tests
 * hand it a fixed draw and can name the exact index. Tests with a seeded generator check only
 * properties such as repeatability and totals. Ballistics and interception time run from tables of
 * cases, and the array helpers are compared with results worked out by hand.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/math/SeededRandom.h"
#include "game/core/MathExtensions.h"

namespace game {
namespace {

using engine::Vector3;
using ::testing::TestWithParam;
using ::testing::Values;

// Hands out one chosen draw.
struct FixedDraw {
    // In place of a value from [0, 1) that a real generator would give.
    double value;
    double NextDouble() const { return value; }
};

struct SampleCase {
    std::vector<float> weights;
    double draw;
    int expected;
};

class Sample : public TestWithParam<SampleCase> {};

// The draw times the total gives r, and the walk stops at the first weight that what is left of r
// falls below. Weights 1, 2, 3 with draw 0.4: r = 2.4, past the first weight 1.4 is left, which is
// below 2, so index 1. With draw 0.5: r = 3, then 2 is left, not below 2, so index 2.
TEST_P(Sample, WalksTheWeightsWithOneDraw) {
    FixedDraw draw{GetParam().draw};
    EXPECT_EQ(MathExtensions::Sample(GetParam().weights, draw), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Sample,
    Values(
        // Zero weights are never chosen.
        SampleCase{{0, 0, 5}, 0.0, 2}, SampleCase{{0, 0, 5}, 0.999, 2},
        // r = 2 is not below the first weight 2.
        SampleCase{{2, 2}, 0.5, 1}, SampleCase{{2, 2}, 0.4999, 0}, SampleCase{{1, 2, 3}, 0.4, 1},
        SampleCase{{1, 2, 3}, 0.5, 2},
        // The draw rounds to 1 in single precision: r is the total, the walk ends, last index.
        SampleCase{{1, 0, 0}, 0.99999999, 2}, SampleCase{{1, 0, 0}, 0.5, 0},
        // All zero: the last index. None: -1.
        SampleCase{{0, 0, 0}, 0.5, 2}, SampleCase{{}, 0.5, -1}));

// An option that offers its weight through the interface, for lists of pointers and lists of
// objects.
class Option : public MathExtensions::INumSample {
public:
    explicit Option(float weight) : m_weight(weight) {}
    float Weight() const override { return m_weight; }
    void SetWeight(float weight) override { m_weight = weight; }

private:
    float m_weight;
};

// A plain record without the interface: Sample and Sum read its Weight field directly, and the
// other field plays no part.
struct Variant {
    int model;
    float Weight;
};

TEST(Sample, EveryKindOfOptionListChoosesAlike) {
    Option a(1), b(0), c(3);
    // Points at the local options, which therefore have to outlive the array; the vector of
    // objects below holds copies instead.
    const std::array<MathExtensions::INumSample*, 3> interfaces{&a, &b, &c};
    const std::vector<Option> objects{a, b, c};
    const std::vector<Variant> records{{10, 1}, {11, 0}, {12, 3}};
    const std::vector<float> weights{1, 0, 3};
    // The total is 4, so the draws give r = 0.4, 1.2 and 3.6: index 0 once, then index 2 twice,
    // stepping over the zero weight.
    for (double draw : {0.1, 0.3, 0.9}) {
        FixedDraw generator{draw};
        const int expected = MathExtensions::Sample(weights, generator);
        EXPECT_EQ(MathExtensions::Sample(interfaces, generator), expected);
        EXPECT_EQ(MathExtensions::Sample(objects, generator), expected);
        EXPECT_EQ(MathExtensions::Sample(records, generator), expected);
    }
    EXPECT_FLOAT_EQ(MathExtensions::Sum(interfaces), 4.0f);
    EXPECT_FLOAT_EQ(MathExtensions::Sum(records), 4.0f);
}

TEST(Sample, NullOptionWeighsNothing) {
    Option a(1);
    // The null keeps its place in the list, so the option behind it still has index 1. At draw 0,
    // r = 0 is not below the null's weight of 0, and the walk moves on.
    const std::vector<const MathExtensions::INumSample*> options{nullptr, &a};
    FixedDraw generator{0.0};
    EXPECT_EQ(MathExtensions::Sample(options, generator), 1);
}

TEST(Sample, EqualSeedsGiveEqualChoices) {
    const std::vector<float> weights{1, 5, 0, 2, 2};
    engine::SeededRandom first(4242);
    engine::SeededRandom second(4242);
    for (int i = 0; i < 50; ++i) {
        // Each generator is advanced once per round, which keeps the two sequences in step.
        const int choice = MathExtensions::Sample(weights, first);
        EXPECT_EQ(MathExtensions::Sample(weights, second), choice);
        EXPECT_NE(choice, 2);
    }
}

TEST(SampleTest2, TalliesAThousandDraws) {
    engine::SeededRandom random(1);
    const auto tally = MathExtensions::SampleTest2(std::vector<float>{1, 0, 3}, random);
    // The tally is keyed by the chosen index, and an index that was not chosen has no entry at
    // all.
    EXPECT_EQ(tally.count(1), 0u);
    EXPECT_EQ(tally.at(0) + tally.at(2), 1000);
    // Weights 3 to 1 suggest about 750 against 250; only the order is checked, not the exact
    // split.
    EXPECT_GT(tally.at(2), tally.at(0));
}

TEST(MathExtensions, NormalizeOfAnEmptyRangeIsZero) {
    EXPECT_FLOAT_EQ(MathExtensions::Normalize(5, 0, 10), 0.5f);
    // Values outside the range are not clamped: 15 in 0 to 10 gives 1.5. A range of no width gives
    // 0 instead of a division by zero.
    EXPECT_FLOAT_EQ(MathExtensions::Normalize(15, 0, 10), 1.5f);
    EXPECT_EQ(MathExtensions::Normalize(5, 3, 3), 0.0f);
}

TEST(MathExtensions, QuadLerpBlendsTheCornersWithClampedParameters) {
    // The corners run round the square: a at (0, 0), b at (1, 0), c at (1, 1), d at (0, 1). The
    // first parameter moves from a to b, the second from a to d.
    const Vector3 a(0, 0, 0), b(1, 0, 0), c(1, 0, 1), d(0, 0, 1);
    EXPECT_EQ(MathExtensions::QuadLerp(a, b, c, d, 0, 0), a);
    EXPECT_EQ(MathExtensions::QuadLerp(a, b, c, d, 1, 0), b);
    EXPECT_EQ(MathExtensions::QuadLerp(a, b, c, d, 1, 1), c);
    EXPECT_EQ(MathExtensions::QuadLerp(a, b, c, d, 0, 1), d);
    EXPECT_EQ(MathExtensions::QuadLerp(a, b, c, d, 0.5f, 0.25f), Vector3(0.5f, 0, 0.25f));
    // -3 is clamped to 0 and 7 to 1, which is corner d; without clamping the point would lie far
    // outside the square.
    EXPECT_EQ(MathExtensions::QuadLerp(a, b, c, d, -3, 7), d);
}

struct TrajectoryCase {
    float distance;
    float speed;
    bool reachable;
    // In degrees; 0 where the distance cannot be reached.
    float angle;
};

class CalculateTrajectory : public TestWithParam<TrajectoryCase> {};

TEST_P(CalculateTrajectory, GivesHalfTheArcsineAngleOrFalseOutOfRange) {
    // Starts at a value no case expects, so the 0 of an unreachable case shows that the function
    // writes the angle even when it returns false.
    float angle = -1.0f;
    EXPECT_EQ(MathExtensions::CalculateTrajectory(GetParam().distance, GetParam().speed, angle),
              GetParam().reachable);
    EXPECT_NEAR(angle, GetParam().angle, 1e-3f);
}

// The angle is half of asin(9.81 * distance / speed^2). For 100 at speed 10 the argument is 9.81,
// above 1, so there is no angle; a speed of 0 leaves nothing to divide by and counts as
// unreachable.
INSTANTIATE_TEST_SUITE_P(Table, CalculateTrajectory,
                         Values(
                             // asin(9.81 * 10 / 400) = 14.196 degrees.
                             TrajectoryCase{10, 20, true, 7.098f},
                             // asin(0.981) = 78.81 degrees.
                             TrajectoryCase{10, 10, true, 39.4066f}, TrajectoryCase{0, 5, true, 0},
                             TrajectoryCase{100, 10, false, 0}, TrajectoryCase{10, 0, false, 0}));

TEST(CalculateInterceptCourse, MeetsAMovingTargetAtTheGivenSpeed) {
    const Vector3 targetPosition(20, 0, 10);
    const Vector3 targetVelocity(0, 0, -3);
    const Vector3 interceptor(0, 0, 0);
    const Vector3 course =
        MathExtensions::CalculateInterceptCourse(targetPosition, targetVelocity, interceptor, 10);
    // The course is a velocity, so its length has to be the given speed.
    EXPECT_NEAR(course.Magnitude(), 10.0f, 1e-3f);
    // Some time t brings both to one point.
    const Vector3 gap = targetPosition - interceptor;
    // Both meet when the gap equals (course - targetVelocity) * t, so t is the ratio of the
    // lengths. The next check then fails if the two directions do not line up.
    const float t = gap.Magnitude() / (course - targetVelocity).Magnitude();
    EXPECT_EQ(interceptor + course * t, targetPosition + targetVelocity * t);
}

TEST(CalculateInterceptCourse, ZeroWhenTheTargetCannotBeReached) {
    // The target flees at 20 and the interceptor manages 5. In the second case both stand at one
    // point, which leaves no direction to steer.
    EXPECT_EQ(MathExtensions::CalculateInterceptCourse({10, 0, 0}, {20, 0, 0}, Vector3::Zero(), 5),
              Vector3::Zero());
    EXPECT_EQ(MathExtensions::CalculateInterceptCourse(Vector3::One(), Vector3::Zero(), Vector3::One(), 5),
              Vector3::Zero());
}

// Position and velocity are the target's as seen from the shooter, so a negative x velocity here
// means approaching.
struct InterceptTimeCase {
    float shotSpeed;
    Vector3 relativePosition;
    Vector3 relativeVelocity;
    float expected;
};

class FirstOrderInterceptTime : public TestWithParam<InterceptTimeCase> {};

// Solves for the time at which the shot's path length equals the target's distance. A result of 0
// also stands for no meeting and for a target nearly at rest relative to the shooter, so callers
// cannot tell these apart by the value.
TEST_P(FirstOrderInterceptTime, IsTheEarliestNonNegativeMeeting) {
    const InterceptTimeCase& c = GetParam();
    EXPECT_NEAR(MathExtensions::FirstOrderInterceptTime(c.shotSpeed, c.relativePosition, c.relativeVelocity),
                c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, FirstOrderInterceptTime,
                         Values(
                             // Hardly moving relative to the shooter.
                             InterceptTimeCase{10, {10, 0, 0}, {0.01f, 0, 0}, 0},
                             // Coming straight at the shooter at 5 m/s, shot at 5 m/s: the linear case, 1 s.
                             InterceptTimeCase{5, {10, 0, 0}, {-5, 0, 0}, 1},
                             // As fast as the shot, moving square to the line of sight: never.
                             InterceptTimeCase{5, {10, 0, 0}, {0, 5, 0}, 0},
                             // Fleeing faster than the shot: no real root.
                             InterceptTimeCase{5, {10, 0, 0}, {20, 0, 0}, 0},
                             // Fleeing at 5, shot at 15: 10 / (15 - 5) = 1 s.
                             InterceptTimeCase{15, {10, 0, 0}, {5, 0, 0}, 1},
                             // Approaching at 5, shot at 15: 10 / 20 = 0.5 s.
                             InterceptTimeCase{15, {10, 0, 0}, {-5, 0, 0}, 0.5f}));

TEST(NoiseReduction, AveragesTheWindowBehindEachElement) {
    std::array<float, 4> values{1, 3, 5, 7};
    // A length of 0 means the whole array. Worked through: 2.01, then (2.01 + 5) / 2 + 0.01 =
    // 3.515, then (3.515 + 7) / 2 + 0.01 = 5.2675.
    MathExtensions::NoiseReduction(values, 1, 0);
    // Severity 1: the window is [i - 1, i + 1), whose first element is already replaced.
    EXPECT_FLOAT_EQ(values[0], 1.0f);
    EXPECT_FLOAT_EQ(values[1], (1 + 3) / 2.0f + 0.01f);
    EXPECT_FLOAT_EQ(values[2], (values[1] + 5) / 2.0f + 0.01f);
    EXPECT_FLOAT_EQ(values[3], (values[2] + 7) / 2.0f + 0.01f);
    std::array<float, 4> wide{0, 4, 8, 12};
    // Length 3 limits both the elements changed and the window. For index 1 the window [-1, 3) is
    // cut to [0, 3), three elements; index 3 is neither read nor written.
    MathExtensions::NoiseReduction(wide, 2, 3);
    EXPECT_FLOAT_EQ(wide[1], (0 + 4 + 8) / 3.0f + 0.01f);
    EXPECT_FLOAT_EQ(wide[2], (0 + wide[1] + 8) / 3.0f + 0.01f);
    EXPECT_FLOAT_EQ(wide[3], 12.0f);
}

TEST(NoiseReduction, SeverityZeroLeavesTheValuesAsTheyAre) {
    std::array<float, 3> values{1, 2, 3};
    // The window [i, i) would be empty and its average a division by zero, so nothing is touched.
    MathExtensions::NoiseReduction(values, 0, 0);
    EXPECT_EQ(values, (std::array<float, 3>{1, 2, 3}));
}

TEST(NormalizeArray, ScalesToTheMaximumByThePeakOfAtLeastOne) {
    std::array<float, 3> values{1, 4, 2};
    // The peak is 4 and the maximum 2, so each value is multiplied by 2 / 4.
    MathExtensions::Normalize(values, 2, 0);
    EXPECT_EQ(values, (std::array<float, 3>{0.5f, 2, 1}));
    std::array<float, 3> small{0.25f, 0.5f, 8};
    // Only the first two count. Their peak of 0.5 is raised to 1, so the factor is 2 / 1 and not 2
    // / 0.5; the 8 lies beyond the length and stays.
    MathExtensions::Normalize(small, 2, 2);
    EXPECT_EQ(small, (std::array<float, 3>{0.5f, 1, 8}));
    std::array<float, 2> beyond{2, 4};
    // A length beyond the end is cut to the array's two elements.
    MathExtensions::Normalize(beyond, 1, 10);
    EXPECT_EQ(beyond, (std::array<float, 2>{0.5f, 1}));
}

TEST(NoiseIncrease, RaisesAllButTheFirstWithinZeroToMax) {
    std::array<float, 4> values{5, 1, -1, 9};
    // The first element stays at 5 although it exceeds the maximum. The others rise and are then
    // clamped: -1 ends at 0 and 9 at 2.
    MathExtensions::NoiseIncrease(values, 2);
    EXPECT_FLOAT_EQ(values[0], 5.0f);
    EXPECT_FLOAT_EQ(values[1], 1.1f);
    EXPECT_FLOAT_EQ(values[2], 0.0f);
    EXPECT_FLOAT_EQ(values[3], 2.0f);
}

TEST(MathExtensions, SmoothDampIsTheEngines) {
    float velocity = 0.0f;
    // From rest, a step of 0.1 with a smoothing time of 1 covers only about 0.17 of the 10; the
    // infinite maximum speed takes the speed limit out of play.
    EXPECT_NEAR(MathExtensions::SmoothDamp(0, 10, velocity, 1, INFINITY, 0.1f), 0.172640f, 1e-4f);
}

}  // namespace
}  // namespace game
