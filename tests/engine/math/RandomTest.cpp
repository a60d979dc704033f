/*
 * Covers two sources of random numbers: Random, whose state is shared by its static calls, and
 * SeededRandom, where each object carries its own. Tests of Random seed it in SetUp, so their
 * draws do not depend on which tests ran earlier. The range tests draw many values, keep the
 * lowest and highest, and compare these with a table. Others pin sequences, copies and behaviour
 * at the limits of int.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "engine/math/Random.h"
#include "engine/math/SeededRandom.h"

namespace engine {
namespace {

using ::testing::TestWithParam;
using ::testing::Values;

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { Random::InitState(1234); }
};

struct IntRangeCase {
    int lo;
    int hi;
    // The extremes over the whole run: lo and hi - 1 for a range with values in it, lo twice for
    // an empty or reversed one.
    int expectedLowest;
    int expectedHighest;
    friend void PrintTo(const IntRangeCase& c, std::ostream* out) {
        *out << "[" << c.lo << ", " << c.hi << "): " << c.expectedLowest << " to " << c.expectedHighest;
    }
};

class EngineIntRange : public TestWithParam<IntRangeCase> {
protected:
    void SetUp() override { Random::InitState(99); }
};

TEST_P(EngineIntRange, ExcludesTheUpperEndAndGivesLoWhenEmpty) {
    const IntRangeCase& c = GetParam();
    // Starting from the opposite limits lets the first draw replace both.
    int lowest = INT_MAX;
    int highest = INT_MIN;
    for (int i = 0; i < 2000; ++i) {
        const int value = Random::Range(c.lo, c.hi);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_EQ(lowest, c.expectedLowest);
    EXPECT_EQ(highest, c.expectedHighest);
}

// The last case has a single possible value next to the top of int, where counting one past hi
// would overflow.
INSTANTIATE_TEST_SUITE_P(Table, EngineIntRange,
                         Values(IntRangeCase{0, 3, 0, 2}, IntRangeCase{-2, 2, -2, 1},
                                IntRangeCase{5, 6, 5, 5}, IntRangeCase{5, 5, 5, 5}, IntRangeCase{5, -1, 5, 5},
                                IntRangeCase{INT_MAX - 1, INT_MAX, INT_MAX - 1, INT_MAX - 1}));

TEST_F(RandomTest, FloatDrawsStayWithinBothEnds) {
    for (int i = 0; i < 2000; ++i) {
        const float value = Random::Value();
        EXPECT_GE(value, 0.0f);
        EXPECT_LE(value, 1.0f);
        // The float overload takes its ends in either order, whereas the int overload gives lo
        // when they are reversed.
        const float ranged = Random::Range(3.0f, -2.0f);
        EXPECT_GE(ranged, -2.0f);
        EXPECT_LE(ranged, 3.0f);
    }
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST_F(RandomTest, InitStateRepeatsTheSequence) {
    std::vector<float> first;
    for (int i = 0; i < 10; ++i)
        first.push_back(Random::Value());
    // Must be the seed used in SetUp, since this rewinds to the point where `first` was recorded.
    Random::InitState(1234);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Random::Value(), first[i]);
}

TEST_F(RandomTest, ShapesAreInsideOrOnTheirSpheres) {
    for (int i = 0; i < 500; ++i) {
        EXPECT_LE(Random::InsideUnitSphere().SqrMagnitude(), 1.0f);
        EXPECT_LE(Random::InsideUnitCircle().SqrMagnitude(), 1.0f);
        EXPECT_NEAR(Random::OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
        const Quaternion q = Random::RotationUniform();
        // The dot product with itself is the squared length, so this asks for a unit quaternion.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
}

TEST(SeededRandom, GivesThePinnedSequenceForASeed) {
    SeededRandom random(20240611);
    // Fixed numbers, so a change to the generator or to how Next scales its draws shows up here
    // even if it stays self-consistent.
    const std::vector<int> expected = {971, 830, 62, 962, 67, 698, 251, 772};
    for (int value : expected)
        EXPECT_EQ(random.Next(1000), value);
    // Continues the same stream, so it also depends on exactly eight draws having gone before.
    EXPECT_DOUBLE_EQ(random.NextDouble(), 0.6013135426416788);
}

TEST(SeededRandom, EqualSeedsGiveEqualSequencesAndCopiesContinueThem) {
    // INT_MIN is included because its absolute value does not fit in an int.
    for (int seed : {0, -1, 42, INT_MIN, INT_MAX}) {
        SeededRandom a(seed);
        SeededRandom b(seed);
        for (int i = 0; i < 20; ++i)
            ASSERT_EQ(a.Next(), b.Next());
        SeededRandom copy = a;
        // Both give the 21st draw: the copy takes over the position, then advances by itself.
        EXPECT_EQ(copy.NextDouble(), a.NextDouble());
    }
    std::set<int> firstDraws;
    for (int seed = 0; seed < 20; ++seed)
        firstDraws.insert(SeededRandom(seed).Next());
    // The set drops duplicates, so 20 entries mean that neighbouring seeds start differently.
    EXPECT_EQ(firstDraws.size(), 20u);
}

struct SeededRangeCase {
    int lo;
    int hi;
    // Chooses between Range, which can return hi, and Next, which cannot.
    bool inclusive;
    int expectedLowest;
    int expectedHighest;
    friend void PrintTo(const SeededRangeCase& c, std::ostream* out) {
        *out << "[" << c.lo << ", " << c.hi << (c.inclusive ? "]" : ")") << ": " << c.expectedLowest << " to "
             << c.expectedHighest;
    }
};

class SeededIntRange : public TestWithParam<SeededRangeCase> {};

TEST_P(SeededIntRange, ReachesExactlyItsEnds) {
    const SeededRangeCase& c = GetParam();
    SeededRandom random(7);
    int lowest = INT_MAX;
    int highest = INT_MIN;
    for (int i = 0; i < 2000; ++i) {
        const int value = c.inclusive ? random.Range(c.lo, c.hi) : random.Next(c.lo, c.hi);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_EQ(lowest, c.expectedLowest);
    EXPECT_EQ(highest, c.expectedHighest);
}

// With {4, 1} both calls give 4, the same rule as for an empty range.
INSTANTIATE_TEST_SUITE_P(Table, SeededIntRange,
                         Values(SeededRangeCase{0, 3, false, 0, 2}, SeededRangeCase{0, 3, true, 0, 3},
                                SeededRangeCase{-3, -1, true, -3, -1}, SeededRangeCase{4, 4, false, 4, 4},
                                SeededRangeCase{4, 4, true, 4, 4}, SeededRangeCase{4, 1, false, 4, 4},
                                SeededRangeCase{4, 1, true, 4, 4}));

TEST(SeededRandom, DrawsStayInRangeAtTheIntLimits) {
    SeededRandom random(3);
    for (int i = 0; i < 1000; ++i) {
        const double d = random.NextDouble();
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
        EXPECT_GE(random.Next(), 0);
        EXPECT_LT(random.Next(), INT_MAX);
        EXPECT_EQ(random.Next(0), 0);
        EXPECT_EQ(random.Next(-5), 0);
        // The width is 2^32 - 1, too large for an int difference.
        const int wide = random.Next(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
        // Every int is a valid answer here, so the call merely has to return.
        random.Range(INT_MIN, INT_MAX);
    }
}

}  // namespace
}  // namespace engine
