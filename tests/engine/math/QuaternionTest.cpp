/*
 * Checks quaternion rotations by what they do to known vectors, so that handedness, angle order
 * and units are pinned rather than raw components. Tables feed the Euler and look-rotation tests,
 * and rebuilt rotations are compared by the angle between them. The remaining tests cover
 * products, inverses and interpolation, and the inputs that have no direction or axis, for which a
 * definite finite result is expected.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "tests/support/MathPrinters.h"

namespace engine {
namespace {

using ::testing::TestWithParam;
using ::testing::Values;

// Allows 1e-5 on each component separately, so a failure names the component that is off.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

bool IsFinite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Each case tells apart two orders of applying the Euler angles.
struct EulerCase {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
    // GoogleTest finds this by argument-dependent lookup and prints the case in readable form when
    // it fails.
    friend void PrintTo(const EulerCase& c, std::ostream* out) {
        *out << "euler ";
        PrintTo(c.euler, out);
        *out << " turns ";
        PrintTo(c.input, out);
        *out << " to ";
        PrintTo(c.expected, out);
    }
};

class EulerOrder : public TestWithParam<EulerCase> {};

TEST_P(EulerOrder, RotatesAboutZThenXThenY) {
    const EulerCase& c = GetParam();
    // For {90, 90, 0} there is no roll, the pitch takes forward to down, and the yaw then leaves
    // down where it is. Yawing first would give right, which the pitch about x cannot move.
    ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, EulerOrder,
                         Values(
                             // Single axes: left-handed, positive yaw turns forward to the right, positive
                             // pitch looks down, positive roll turns up to the left.
                             EulerCase{{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
                             EulerCase{{90, 0, 0}, Vector3::Forward(), Vector3::Down()},
                             EulerCase{{0, 0, 90}, Vector3::Up(), Vector3::Left()},
                             // x before y: y first would give Right.
                             EulerCase{{90, 90, 0}, Vector3::Forward(), Vector3::Down()},
                             // z before y: y first would give Left.
                             EulerCase{{0, 90, 90}, Vector3::Up(), Vector3::Forward()},
                             // z before x: x first would give Forward.
                             EulerCase{{90, 0, 90}, Vector3::Up(), Vector3::Left()}));

class EulerAnglesReadBack : public TestWithParam<Vector3> {};

TEST_P(EulerAnglesReadBack, LieInZeroTo360AndRebuildTheSameRotation) {
    const Quaternion q = Quaternion::Euler(GetParam());
    const Vector3 angles = q.EulerAngles();
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(angles[i], 0.0f);
        // The bound is strict on purpose. For a yaw of -1e-6, adding 360 in float rounds to
        // exactly 360, because neighbouring floats there are about 3e-5 apart.
        EXPECT_LT(angles[i], 360.0f);
    }
    // Compares rotations, not angles: several triples describe one rotation, and an input such as
    // 400 cannot come back as itself within the range.
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(angles), q), 0.01f);
}

// At a pitch of 90 or -90 degrees yaw and roll turn about the same line, so the split between them
// is ambiguous. The cases at 89.99 and -89.9 come close to that point, where rounding weighs most.
INSTANTIATE_TEST_SUITE_P(Table, EulerAnglesReadBack,
                         Values(Vector3(0, 0, 0), Vector3(10, 20, 30), Vector3(-30, -45, -60),
                                Vector3(0, 359.9f, 0), Vector3(0, -1e-6f, 0), Vector3(89, 200, 10),
                                Vector3(90, 30, 0), Vector3(-90, 0, 45), Vector3(89.99f, 30, 20),
                                Vector3(-89.9f, 30, 20), Vector3(400, -700, 725)));

TEST(EulerAngles, ReadsNegativeAnglesAsTheirPositiveEquivalents) {
    ExpectNear(Quaternion::Euler(-30, -45, -60).EulerAngles(), {330, 315, 300});
}

TEST(LookRotation, ZeroForwardGivesIdentity) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero(), Vector3::Zero()), Quaternion::Identity());
}

class LookRotationParallelToUp : public TestWithParam<Vector3> {};

TEST_P(LookRotationParallelToUp, StillLooksAlongForward) {
    const Vector3 forward = GetParam();
    // With forward along y, each of these up vectors is parallel to it, opposite to it or zero.
    // Their cross product with forward vanishes, so it cannot supply the sideways axis.
    for (const Vector3& up : {Vector3::Up(), Vector3::Down(), Vector3::Zero(), forward * 3.0f}) {
        const Quaternion q = Quaternion::LookRotation(forward, up);
        ASSERT_TRUE(IsFinite(q));
        // The table holds forwards of length 5 and 0.01, while a rotated unit vector keeps length
        // 1.
        ExpectNear(q * Vector3::Forward(), forward.Normalized());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, LookRotationParallelToUp,
                         Values(Vector3::Up(), Vector3::Down(), Vector3(0, 5, 0), Vector3(0, -0.01f, 0)));

TEST(LookRotation, KeepsUpInThePlaneOfForwardAndUp) {
    const Vector3 forward = Vector3(1, 0, 1).Normalized();
    const Quaternion q = Quaternion::LookRotation(forward, Vector3(0, 1, 1));
    ExpectNear(q * Vector3::Forward(), forward);
    const Vector3 up = q * Vector3::Up();
    EXPECT_NEAR(Vector3::Dot(up, forward), 0.0f, 1e-5f);
    // The cross product is the normal of the plane through forward and the up hint, so a zero dot
    // product puts the result in that plane. Here it points along (-0.5, 1, 0.5), the hint less
    // its part along forward.
    EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(Vector3(0, 1, 1), forward)), 0.0f, 1e-5f);
    // Both dot products would also be zero for the opposite vector; the sign rules that out.
    EXPECT_GT(up.y, 0.0f);
}

TEST(Quaternion, DegenerateInputGivesIdentityNotNaN) {
    EXPECT_EQ(Quaternion::AngleAxis(45.0f, Vector3::Zero()), Quaternion::Identity());
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity());
    // An inverse divides by the squared length, which is 0 here.
    EXPECT_EQ(Quaternion::Inverse({0, 0, 0, 0}), Quaternion::Identity());
    EXPECT_EQ(Quaternion::Normalize({0, 0, 0, 0}), Quaternion::Identity());
    // Equal ends have an angle of 0 between them, and the plain slerp formula divides by its sine.
    EXPECT_TRUE(IsFinite(Quaternion::Slerp(Quaternion::Identity(), Quaternion::Identity(), 0.5f)));
}

TEST(FromToRotation, TurnsOppositeDirectionsOntoEachOther) {
    for (const Vector3& from : {Vector3::Forward(), Vector3::Up(), Vector3(1, 2, 3)}) {
        // Opposite vectors have a zero cross product, so the turn axis has to be chosen some other
        // way. Many axes are right, so just the turned vector is checked.
        ExpectNear(Quaternion::FromToRotation(from, -from) * from, -from);
    }
    // The target has length 2, yet the result keeps length 1: directions count, lengths do not.
    ExpectNear(Quaternion::FromToRotation(Vector3::Right(), Vector3(0, 0, 2)) * Vector3::Right(),
               Vector3::Forward());
}

TEST(Quaternion, InverseUndoesTheRotation) {
    const Quaternion q = Quaternion::Euler(20, 130, -40);
    ExpectNear(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), {1, 2, 3});
    EXPECT_EQ(q * Quaternion::Inverse(q), Quaternion::Identity());
}

TEST(Quaternion, ProductAppliesTheRightOperandFirst) {
    const Quaternion yaw = Quaternion::Euler(0, 90, 0);
    const Quaternion pitch = Quaternion::Euler(90, 0, 0);
    ExpectNear((yaw * pitch) * Vector3::Forward(), yaw * (pitch * Vector3::Forward()));
    // The opposite order would end at right, so this line tells the two orders apart.
    ExpectNear((yaw * pitch) * Vector3::Forward(), Vector3::Down());
}

TEST(Quaternion, SlerpAndRotateTowardsMeasureInDegrees) {
    const Quaternion to = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(
        Quaternion::Angle(Quaternion::Identity(), Quaternion::Slerp(Quaternion::Identity(), to, 0.5f)), 45.0f,
        1e-3f);
    EXPECT_NEAR(
        Quaternion::Angle(Quaternion::Identity(), Quaternion::RotateTowards(Quaternion::Identity(), to, 30)),
        30.0f, 1e-3f);
    // Asking for more than the 90 degrees available stops at the target, and a slerp factor of 3
    // acts as 1 instead of carrying on to 270 degrees.
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::Identity(), to, 500.0f), to);
    EXPECT_EQ(Quaternion::Slerp(Quaternion::Identity(), to, 3.0f), to);
}

TEST(ToAngleAxis, RecoversAngleAxis) {
    float angle = 0.0f;
    Vector3 axis;
    // An axis of length 2 must neither change the angle nor come back unnormalized.
    Quaternion::AngleAxis(70.0f, Vector3(0, 2, 0)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.0f, 1e-3f);
    ExpectNear(axis, Vector3::Up());
    // Reuses the variables from above, so both outputs must be overwritten. No turn has no axis of
    // its own; right is the agreed answer.
    Quaternion::Identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    ExpectNear(axis, Vector3::Right());
}

}  // namespace
}  // namespace engine
