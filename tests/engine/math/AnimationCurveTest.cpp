/*
 * Checks how AnimationCurve evaluates its keys: Hermite interpolation between two neighbours, the
 * end values held outside them, and 0 when there are no keys. It also covers the ready-made shapes
 * and the rule that keys stay sorted by time, with finite and distinct times.
 */
#include <gtest/gtest.h>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

TEST(AnimationCurve, EmptyCurveGivesZero) {
    const AnimationCurve curve;
    EXPECT_EQ(curve.Evaluate(-1.0f), 0.0f);
    EXPECT_EQ(curve.Evaluate(3.0f), 0.0f);
}

TEST(AnimationCurve, HoldsItsEndValuesOutsideTheKeys) {
    const AnimationCurve single({Keyframe(1.0f, 7.0f, 5.0f, 5.0f)});
    EXPECT_EQ(single.Evaluate(-10.0f), 7.0f);
    EXPECT_EQ(single.Evaluate(10.0f), 7.0f);
    // Steep end tangents do not extrapolate.
    const AnimationCurve curve({Keyframe(0.0f, 1.0f, 9.0f, 9.0f), Keyframe(2.0f, 3.0f, 9.0f, 9.0f)});
    EXPECT_EQ(curve.Evaluate(-1.0f), 1.0f);
    EXPECT_EQ(curve.Evaluate(0.0f), 1.0f);
    EXPECT_EQ(curve.Evaluate(2.0f), 3.0f);
    EXPECT_EQ(curve.Evaluate(5.0f), 3.0f);
}

TEST(AnimationCurve, InterpolatesHermiteBetweenKeys) {
    // Out slope 2 at (0, 0), in slope 0 at (1, 1): at s = 0.5, 0.125 * 2 + 0.5 * 1 = 0.75.
    const AnimationCurve curve({Keyframe(0.0f, 0.0f, 0.0f, 2.0f), Keyframe(1.0f, 1.0f, 0.0f, 0.0f)});
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.75f, 1e-6f);
    // The slope scales with the segment's length.
    const AnimationCurve stretched({Keyframe(0.0f, 0.0f, 0.0f, 1.0f), Keyframe(2.0f, 1.0f, 0.0f, 0.0f)});
    // Slope 1 over a segment 2 long counts as 2, so the midpoint is 0.75 again.
    EXPECT_NEAR(stretched.Evaluate(1.0f), 0.75f, 1e-6f);
}

TEST(AnimationCurve, HelpersShapeTheCurve) {
    EXPECT_NEAR(AnimationCurve::Linear(0, 0, 2, 4).Evaluate(0.5f), 1.0f, 1e-6f);
    EXPECT_NEAR(AnimationCurve::Constant(0, 2, 4).Evaluate(1.3f), 4.0f, 1e-6f);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
    // An ease lies below the straight line near its start and above it near its end.
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
    EXPECT_GT(ease.Evaluate(0.9f), 0.9f);
    // Both ends share one time, so there is no segment to divide by and the first value is kept.
    EXPECT_EQ(AnimationCurve::Linear(1, 2, 1, 5).Evaluate(1.0f), 2.0f);
}

TEST(AnimationCurve, InfiniteTangentMakesAStep) {
    const AnimationCurve curve(
        {Keyframe(0.0f, 1.0f, 0.0f, Mathf::Infinity), Keyframe(1.0f, 5.0f, 0.0f, 0.0f)});
    // An infinite slope would turn the Hermite sum into infinity or NaN, so the left key's value
    // is held until the next key's time.
    EXPECT_EQ(curve.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurve, KeepsKeysOrderedByTime) {
    AnimationCurve curve({Keyframe(2.0f, 20.0f), Keyframe(0.0f, 0.0f), Keyframe(Mathf::Infinity, 5.0f)});
    // The constructor sorts its keys and drops the one at infinite time.
    ASSERT_EQ(curve.length(), 2);
    EXPECT_EQ(curve.keys()[0].time, 0.0f);
    // AddKey returns the index at which the key lands, or -1 when the time is already taken or is
    // not a number; the existing key then keeps its value.
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 1);
    EXPECT_EQ(curve.AddKey(1.0f, 99.0f), -1);
    EXPECT_EQ(curve.AddKey(std::nanf(""), 99.0f), -1);
    EXPECT_EQ(curve.Evaluate(1.0f), 10.0f);
    curve.RemoveKey(1);
    // The midpoint between the remaining keys (0, 0) and (2, 20) is 10 as well.
    EXPECT_NEAR(curve.Evaluate(1.0f), 10.0f, 1e-5f);
    EXPECT_EQ(curve.length(), 2);
}

}  // namespace
}  // namespace engine
