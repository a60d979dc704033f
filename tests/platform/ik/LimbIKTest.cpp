#include "platform/ik/LimbIK.h"

#include <gtest/gtest.h>

#include "tests/platform/ik/TestRig.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;
using platform::LimbBendModifier;
using platform::LimbIK;

class LimbIKTest : public ::testing::Test {
protected:
    LimbIK& Arm(const Vector3& at) {
        LimbIK& limb = *rig.root->AddComponent<LimbIK>();
        limb.SetChain(rig.leftUpperArm, rig.leftLowerArm, rig.leftHand, &rig.root->transform());
        limb.target = iktest::Target(at);
        limb.rotationWeight = 0.0f;
        return limb;
    }
    // Which side of the shoulder-to-hand line the elbow went to.
    Vector3 ElbowSide() const {
        const Vector3 line = (rig.leftHand->position() - rig.leftUpperArm->position()).Normalized();
        const Vector3 toElbow = rig.leftLowerArm->position() - rig.leftUpperArm->position();
        return (toElbow - line * Vector3::Dot(toElbow, line)).Normalized();
    }

    test::TestWorld world;
    iktest::TestRig rig;
};

TEST_F(LimbIKTest, HandReachesAReachableTargetAndKeepsItsBoneLengths) {
    LimbIK& limb = Arm({-0.5f, 1.2f, 0.3f});
    limb.Solve();
    EXPECT_LT(Vector3::Distance(rig.leftHand->position(), limb.target->position()), 1e-3f);
    EXPECT_NEAR(Vector3::Distance(rig.leftUpperArm->position(), rig.leftLowerArm->position()), 0.3f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(rig.leftLowerArm->position(), rig.leftHand->position()), 0.28f, 1e-4f);
}

TEST_F(LimbIKTest, OutOfReachTargetStretchesTheArmTowardIt) {
    LimbIK& limb = Arm({-3, 1.45f, 2});
    limb.Solve();
    const Vector3 toTarget = (limb.target->position() - rig.leftUpperArm->position()).Normalized();
    const Vector3 toHand = (rig.leftHand->position() - rig.leftUpperArm->position()).Normalized();
    EXPECT_LT(Vector3::Angle(toTarget, toHand), 0.5f);
}

TEST_F(LimbIKTest, ElbowBendsTowardTheBendGoal) {
    LimbIK& limb = Arm({-0.4f, 1.45f, 0.2f});
    limb.bendModifier = LimbBendModifier::Goal;
    limb.bendGoal = iktest::Target({-0.4f, 3, 0});
    limb.Solve();
    EXPECT_GT(ElbowSide().y, 0.9f);
    world.Step();
    limb.bendGoal = iktest::Target({-0.4f, -3, 0});
    limb.Solve();
    EXPECT_LT(ElbowSide().y, -0.9f);
}

TEST_F(LimbIKTest, ArmModifierBendsTheElbowDown) {
    LimbIK& limb = Arm({-0.4f, 1.45f, 0.2f});
    limb.bendModifier = LimbBendModifier::Arm;
    limb.Solve();
    EXPECT_LT(ElbowSide().y, -0.9f);
}

TEST_F(LimbIKTest, HandTakesTheTargetsRotationByItsWeight) {
    LimbIK& limb = Arm({-0.5f, 1.2f, 0.3f});
    limb.target->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    limb.rotationWeight = 1.0f;
    limb.Solve();
    EXPECT_EQ(rig.leftHand->rotation(), limb.target->rotation());
}

TEST_F(LimbIKTest, ZeroPositionWeightLeavesTheArm) {
    LimbIK& limb = Arm({-0.5f, 1.2f, 0.3f});
    limb.positionWeight = 0.0f;
    const Vector3 hand = rig.leftHand->position();
    limb.Solve();
    EXPECT_EQ(rig.leftHand->position(), hand);
}

}  // namespace
