/*
 * Pins down the angle and rotation helpers of Extensions, in degrees unless a conversion is under
 * test. Tables of cases cover wrapping, clamping and building a look rotation, and single tests
 * cover the boundaries: huge or infinite angles, a quaternion whose w is zero, a bad index and a
 * NaN velocity. Some helpers write back through their arguments, so those tests pass named
 * variables and check them after the call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "game/core/Extensions.h"

namespace game {
namespace {

using engine::Quaternion;
using engine::Vector3;
using ::testing::TestWithParam;
using ::testing::Values;

struct ClampAngleCase {
    float angle;
    float min;
    float max;
    float expected;
};

class ClampAngle : public TestWithParam<ClampAngleCase> {};

// The angle is wrapped first and limited second. For 735 that gives 735 - 720 = 15, which lies
// within 0 to 90; clamping first would have given 90.
TEST_P(ClampAngle, WrapsEachValueIntoMinus180To180ThenClamps) {
    const ClampAngleCase& c = GetParam();
    EXPECT_FLOAT_EQ(Extensions::ClampAngle(c.angle, c.min, c.max), c.expected);
}

// 350 wraps to -10, which is just the lower limit, and 190 wraps to -170. 180 stays 180 and does
// not turn into -180.
INSTANTIATE_TEST_SUITE_P(Table, ClampAngle,
                         Values(ClampAngleCase{350, -10, 10, -10}, ClampAngleCase{-370, -30, 30, -10},
                                ClampAngleCase{5, 10, 20, 10}, ClampAngleCase{30, 10, 20, 20},
                                ClampAngleCase{735, 0, 90, 15}, ClampAngleCase{190, -179, 179, -170},
                                ClampAngleCase{180, -180, 180, 180},
                                // The limits wrap too: 350 reads as -10.
                                ClampAngleCase{-20, 350, 10, -10}));

struct NormalizeAngleCase {
    float angle;
    float expected;
};

class NormalizeAngle : public TestWithParam<NormalizeAngleCase> {};

// Whole turns are added or taken off only until the value is in range, so a multiple of 360 ends
// at either limit depending on its side: 720 comes down to 360 and stops, -360 comes up to 0 and
// stops. -725 needs three turns: -725 + 1080 = 355.
TEST_P(NormalizeAngle, KeepsAbove0AndAtMost360) {
    EXPECT_FLOAT_EQ(Extensions::NormalizeAngle(GetParam().angle), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, NormalizeAngle,
                         Values(NormalizeAngleCase{720, 360}, NormalizeAngleCase{-30, 330},
                                NormalizeAngleCase{360, 360}, NormalizeAngleCase{0, 0},
                                NormalizeAngleCase{-360, 0}, NormalizeAngleCase{725, 5},
                                NormalizeAngleCase{-725, 355}, NormalizeAngleCase{90, 90}));

// Near 1e10 neighbouring floats are 1024 apart, so subtracting 360 rounds back to the same number
// and a loop of such steps would never end. Infinity has no remainder to keep and is returned as
// it is.
TEST(NormalizeAngle, HugeAnglesReturnInsteadOfLoopingForever) {
    const float wrapped = Extensions::NormalizeAngle(1e10f);
    EXPECT_GT(wrapped, 0.0f);
    EXPECT_LE(wrapped, 360.0f);
    EXPECT_GE(Extensions::ClampAngle(-1e12f, -180.0f, 180.0f), -180.0f);
    EXPECT_TRUE(std::isinf(Extensions::NormalizeAngle(INFINITY)));
}

TEST(MoveTowardsAngle, MovesEachComponentTheShortWayRound) {
    // From 350 to 10 the short way is +20, so a step of 5 gives 355. From 10 to 350 it is -20,
    // giving 5. The last component is only 2 away and stops at its target without overshooting.
    const Vector3 moved = Extensions::MoveTowardsAngle({350, 10, 0}, {10, 350, 2}, 5);
    EXPECT_FLOAT_EQ(moved.x, 355.0f);
    EXPECT_FLOAT_EQ(moved.y, 5.0f);
    EXPECT_FLOAT_EQ(moved.z, 2.0f);
}

TEST(PlainRotation, KeepsOnlyTheYaw) {
    // A yaw of 90 turns forward into right. Any pitch left over would tilt the result out of the
    // horizontal plane.
    EXPECT_EQ(Extensions::PlainRotation({30, 90, 45}) * Vector3::Forward(), Vector3::Right());
}

TEST(ClampRotation, LimitsTheAngleAboutItsOwnAxis) {
    float angle = 0.0f;
    Vector3 axis;
    Extensions::ClampRotation(Quaternion::AngleAxis(90, Vector3::Up()), 30).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 30.0f, 1e-3f);
    EXPECT_EQ(axis, Vector3::Up());
    // 270 degrees is -90: clamped to -30, that is 30 about the opposite axis.
    const Quaternion clamped = Extensions::ClampRotation(Quaternion::AngleAxis(270, Vector3::Up()), 30);
    EXPECT_LT(Quaternion::Angle(clamped, Quaternion::AngleAxis(-30, Vector3::Up())), 0.01f);
    // 20 is already within 30, so the rotation comes back as it was.
    EXPECT_EQ(Extensions::ClampRotation(Quaternion::AngleAxis(20, Vector3::Up()), 30),
              Quaternion::AngleAxis(20, Vector3::Up()));
}

TEST(ClampRotationAroundAxis, ClampsThePitch) {
    const Quaternion clamped = Extensions::ClampRotationAroundAxis(Quaternion::Euler(60, 0, 0), 0, -45, 45);
    EXPECT_LT(Quaternion::Angle(clamped, Quaternion::Euler(45, 0, 0)), 0.01f);
    // The result is scaled so that w is 1 and is therefore not of unit length: at a pitch of 45
    // degrees x is tan(22.5), about 0.414.
    EXPECT_FLOAT_EQ(clamped.w, 1.0f);
    const Quaternion inside = Extensions::ClampRotationAroundAxis(Quaternion::Euler(-30, 0, 0), 0, -45, 45);
    EXPECT_LT(Quaternion::Angle(inside, Quaternion::Euler(-30, 0, 0)), 0.01f);
}

// Scaling to a w of 1 is impossible when w is 0, so this input skips the clamp and keeps its 180
// degrees despite the limit of 45.
TEST(ClampRotationAroundAxis, HalfTurnWithWZeroComesBackUnchanged) {
    const Quaternion halfTurn(1, 0, 0, 0);
    const Quaternion result = Extensions::ClampRotationAroundAxis(halfTurn, 0, -45, 45);
    EXPECT_EQ(result.x, 1.0f);
    EXPECT_EQ(result.w, 0.0f);
}

TEST(ClampRotationAroundAxis, IndexOutsideZeroToThreeThrows) {
    for (int index : {-1, 4}) {
        try {
            Extensions::ClampRotationAroundAxis(Quaternion::Identity(), index, 0, 1);
            // Without this line a call that returned normally would let the test pass.
            ADD_FAILURE() << "no throw for index " << index;
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "Invalid Quaternion index!");
        }
    }
}

// The expected axes are what the two arguments must hold after the call, not only what the
// rotation does.
struct LookRotationCase {
    Vector3 forward;
    Vector3 up;
    Vector3 expectedForward;
    Vector3 expectedUp;
};

class LookRotationOrthonormalises : public TestWithParam<LookRotationCase> {};

// Forward is normalised and up is made perpendicular to it: for forward (0, 0, 2) and up (0, 1,
// 1), the part of up along forward is dropped, leaving (0, 0, 1) and (0, 1, 0).
TEST_P(LookRotationOrthonormalises, OverwritesBothAxesAndLooksAlongForward) {
    const LookRotationCase& c = GetParam();
    Vector3 forward = c.forward;
    Vector3 up = c.up;
    const Quaternion rotation = Extensions::LookRotation(forward, up);
    EXPECT_EQ(forward, c.expectedForward);
    EXPECT_EQ(up, c.expectedUp);
    const Vector3 looked = rotation * Vector3::Forward();
    ASSERT_FALSE(std::isnan(looked.x));
    // A zero forward gives no direction to look in, so the rotation must leave Forward where it
    // is.
    EXPECT_EQ(looked, Extensions::IsEmpty(c.expectedForward) ? Vector3::Forward() : c.expectedForward);
}

INSTANTIATE_TEST_SUITE_P(Table, LookRotationOrthonormalises,
                         Values(LookRotationCase{{0, 0, 2}, {0, 1, 1}, {0, 0, 1}, {0, 1, 0}},
                                LookRotationCase{{3, 0, 0}, {0, 2, 0}, {1, 0, 0}, {0, 1, 0}},
                                // Forward along up: the side axis is zero, so the up axis becomes zero too.
                                LookRotationCase{{0, 3, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0, 0}},
                                // A forward of 0.00001 or shorter is zero.
                                LookRotationCase{{0, 0, 1e-6f}, {0, 1, 0}, {0, 0, 0}, {0, 0, 0}}));

TEST(LookRotation, DefaultsUpToTheVertical) {
    Vector3 forward(0, 1, 1);
    const Quaternion rotation = Extensions::LookRotation(forward);
    EXPECT_EQ(forward, Vector3(0, 1, 1).Normalized());
    // The vertical default keeps the view upright: looking up at 45 degrees, the rotated up axis
    // still has a positive height.
    EXPECT_GT((rotation * Vector3::Up()).y, 0.0f);
}

TEST(SmoothDampQuaternion, TurnsTheShortWayRoundAndArrives) {
    // The velocity is carried from one call to the next by reference, so the same variable has to
    // serve the whole motion. 240 steps of 1/60 second make 4 seconds, twenty times the smoothing
    // time of 0.2.
    Vector3 velocity;
    Quaternion current = Quaternion::Euler(0, 350, 0);
    const Quaternion target = Quaternion::Euler(0, 10, 0);
    for (int i = 0; i < 240; ++i) {
        current = Extensions::SmoothDampQuaternion(current, target, velocity, 0.2f, 1000, 1.0f / 60.0f);
        // Never further than the 20 degrees it started from: it did not go the long way.
        EXPECT_LE(Quaternion::Angle(current, target), 20.0f + 1e-3f);
    }
    EXPECT_LT(Quaternion::Angle(current, target), 0.01f);
}

TEST(SmoothDampQuaternion, NaNVelocityIsReset) {
    // The velocity outlives the call, so a NaN left in it would spoil each later step; the call
    // has to replace it and still return a usable rotation.
    Vector3 velocity(NAN, 0, 0);
    const Quaternion result = Extensions::SmoothDampQuaternion(
        Quaternion::Identity(), Quaternion::Euler(0, 10, 0), velocity, 0.2f, 1000, 1.0f / 60.0f);
    EXPECT_TRUE(Extensions::IsValid(velocity));
    EXPECT_FALSE(std::isnan(result.w));
}

TEST(ToDegrees, UsesTheFixedFactors) {
    EXPECT_FLOAT_EQ(Extensions::ToDegrees(1.0f), 57.29578f);
    EXPECT_FLOAT_EQ(Extensions::ToRadians(1.0f), 0.01745329f);
}

}  // namespace
}  // namespace game
