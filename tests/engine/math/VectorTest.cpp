/*
 * Pins the tolerances, units and edge results of the vector operations, nearly all on Vector3.
 * Approximate equality is checked first, and later comparisons of whole vectors go through it. The
 * smoothing tests differ from the rest in that a velocity is carried from call to call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
namespace {

TEST(Vector3, EqualityIsApproximate) {
    EXPECT_EQ(Vector3(1, 2, 3), Vector3(1, 2, 3.000001f));
    EXPECT_NE(Vector3(1, 2, 3), Vector3(1, 2, 3.0001f));
}

TEST(Vector3, NormalizingAVectorShorterThan1e5GivesZero) {
    // A length of 9e-6 is just under the cutoff, so the result is zero and not a unit vector.
    EXPECT_EQ(Vector3(0, 9e-6f, 0).Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector3(0, 3, 4).Normalized(), Vector3(0, 0.6f, 0.8f));
    Vector3 v(0, 0, -2);
    v.Normalize();
    EXPECT_EQ(v, Vector3::Back());
}

TEST(Vector3, DegenerateInputGivesNumbersNotNaN) {
    EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Up()), 0.0f);
    EXPECT_EQ(Vector3::Project(Vector3::One(), Vector3::Zero()), Vector3::Zero());
    // A zero vector has no direction to turn from, so the result is the straight blend, half of
    // (0, 1, 0).
    EXPECT_EQ(Vector3::Slerp(Vector3::Zero(), Vector3::Up(), 0.5f), Vector3(0, 0.5f, 0));
    // The last argument caps the change in length, hence 0.25 and not 1.
    EXPECT_EQ(Vector3::RotateTowards(Vector3::Zero(), Vector3::Up(), 1.0f, 0.25f), Vector3(0, 0.25f, 0));
    EXPECT_EQ(Vector2::Angle(Vector2::Zero(), Vector2::Up()), 0.0f);
}

TEST(Vector3, AnglesAreInDegreesWithTheSignOfTheAxis) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Forward(), Vector3::Right()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Forward(), Vector3::Back()), 180.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90.0f);
}

TEST(Vector3, CrossIsLeftHandedWithYUpAndZForward) {
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
}

TEST(Vector3, MoveTowardsAndClampMagnitudeNeverOvershoot) {
    EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), Vector3(0, 0, 10), 3.0f), Vector3(0, 0, 3));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), Vector3(0, 0, 10), 30.0f), Vector3(0, 0, 10));
    // Length 10 is cut to 5, which halves each component.
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 6, 8), 5.0f), Vector3(0, 3, 4));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 1, 1), 5.0f), Vector3(0, 1, 1));
}

TEST(Vector3, SlerpTurnsAndBlendsLengths) {
    const Vector3 half = Vector3::Slerp(Vector3::Forward(), Vector3::Right() * 3.0f, 0.5f);
    // Lengths 1 and 3 blend to 2. A straight blend would give (1.5, 0, 0.5), about 1.58 long.
    EXPECT_NEAR(half.Magnitude(), 2.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Angle(half, Vector3::Forward()), 45.0f, 1e-3f);
    const Vector3 opposite = Vector3::Slerp(Vector3::Forward(), Vector3::Back(), 0.5f);
    // A straight blend of opposites would pass through zero. The plane of the turn is open, so
    // length and angle alone are checked.
    EXPECT_NEAR(opposite.Magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Angle(opposite, Vector3::Forward()), 90.0f, 1e-3f);
}

TEST(Vector3, RotateTowardsLimitsTheTurnInRadians) {
    const Vector3 turned = Vector3::RotateTowards(Vector3::Forward(), Vector3::Right(), 0.5f, 0.0f);
    EXPECT_NEAR(Vector3::Angle(turned, Vector3::Forward()), 0.5f * 57.29578f, 1e-3f);
    // Four radians exceed the quarter turn, so the direction arrives, while the length grows from
    // 1 by at most 0.5.
    EXPECT_EQ(Vector3::RotateTowards(Vector3::Forward(), Vector3::Right() * 2.0f, 4.0f, 0.5f),
              Vector3(1.5f, 0, 0));
}

TEST(Vector3, SmoothDampStopsAtTheTargetWithoutOvershoot) {
    Vector3 velocity;
    Vector3 current(0, 0, 0);
    const Vector3 target(3, 0, 4);
    for (int i = 0; i < 300; ++i) {
        current = Vector3::SmoothDamp(current, target, velocity, 0.3f, 100.0f, 1.0f / 60.0f);
        // The target lies 5 from the start, so a greater distance means overshoot.
        EXPECT_LE(Vector3::Distance(current, Vector3::Zero()), 5.0f + 1e-4f);
    }
    EXPECT_EQ(current, target);
}

TEST(Vector3, SmoothDampRespectsTheMaximumSpeed) {
    Vector3 velocity;
    const Vector3 next = Vector3::SmoothDamp(Vector3::Zero(), Vector3(0, 0, 100), velocity, 0.1f, 1.0f, 0.1f);
    // A speed of 1 for 0.1 s allows a step of 0.1.
    EXPECT_LE(next.Magnitude(), 0.1f + 1e-4f);
}

}  // namespace
}  // namespace engine
