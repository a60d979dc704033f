/*
 * Bends a two-bone arm so that the hand reaches a target, and checks reach, elbow direction, hand
 * rotation and weights. Arm() sets up the solver on the rig's left arm, Solve() poses it, and the
 * tests measure the bones, with ElbowSide() telling which way the elbow went. world.Step()
 * restores the pose from before the solve, so it separates any two solves in one test. The closing
 * table checks that a solver's earlier work leaves no trace in a later result.
 */
#include "platform/ik/LimbIK.h"

#include <cstdint>
#include <string>
#include <vector>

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
        // Off by default here, so tests that place the hand are not affected by the target's
        // rotation. Those that check rotation turn it back on.
        limb.rotationWeight = 0.0f;
        return limb;
    }
    // Which side of the shoulder-to-hand line the elbow went to.
    Vector3 ElbowSide() const {
        const Vector3 line = (rig.leftHand->position() - rig.leftUpperArm->position()).Normalized();
        const Vector3 toElbow = rig.leftLowerArm->position() - rig.leftUpperArm->position();
        // Takes away the part of the elbow's offset that runs along the line and keeps the
        // sideways rest. With the hand at (0.5, 0, 0) from the shoulder and the elbow at (0.25,
        // 0.1, 0), the dot product is 0.25, the rest is (0, 0.1, 0) and the result is (0, 1, 0).
        // The arm has to be bent: a straight one leaves no sideways part to give a direction.
        return (toElbow - line * Vector3::Dot(toElbow, line)).Normalized();
    }

    test::TestWorld world;
    iktest::TestRig rig;
};

TEST_F(LimbIKTest, HandReachesAReachableTargetAndKeepsItsBoneLengths) {
    LimbIK& limb = Arm({-0.5f, 1.2f, 0.3f});
    limb.Solve();
    EXPECT_LT(Vector3::Distance(rig.leftHand->position(), limb.target->position()), 1e-3f);
    // Solving may turn the bones but not stretch them: the upper arm stays 0.3 long and the
    // forearm 0.28.
    EXPECT_NEAR(Vector3::Distance(rig.leftUpperArm->position(), rig.leftLowerArm->position()), 0.3f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(rig.leftLowerArm->position(), rig.leftHand->position()), 0.28f, 1e-4f);
}

TEST_F(LimbIKTest, OutOfReachTargetStretchesTheArmTowardIt) {
    LimbIK& limb = Arm({-3, 1.45f, 2});
    limb.Solve();
    // An arm of 0.58 in total cannot get there, so only the direction is checked. Both directions
    // are taken from the shoulder after the solve.
    const Vector3 toTarget = (limb.target->position() - rig.leftUpperArm->position()).Normalized();
    const Vector3 toHand = (rig.leftHand->position() - rig.leftUpperArm->position()).Normalized();
    EXPECT_LT(Vector3::Angle(toTarget, toHand), 0.5f);
}

TEST_F(LimbIKTest, ElbowBendsTowardTheBendGoal) {
    LimbIK& limb = Arm({-0.4f, 1.45f, 0.2f});
    limb.bendModifier = LimbBendModifier::Goal;
    limb.bendGoal = iktest::Target({-0.4f, 3, 0});
    limb.Solve();
    // A unit vector with y above 0.9 lies within about 26 degrees of straight up.
    EXPECT_GT(ElbowSide().y, 0.9f);
    // Puts the arm back, so the second goal, below the arm, bends it from the original pose and
    // not from the upward bend.
    world.Step();
    limb.bendGoal = iktest::Target({-0.4f, -3, 0});
    limb.Solve();
    EXPECT_LT(ElbowSide().y, -0.9f);
}

TEST_F(LimbIKTest, ArmModifierBendsTheElbowDown) {
    LimbIK& limb = Arm({-0.4f, 1.45f, 0.2f});
    // This mode needs no bend goal: the elbow goes down by itself.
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
    // The rotation weight is zero as well, from Arm(), so nothing in this solve has a reason to
    // move the hand.
    limb.positionWeight = 0.0f;
    const Vector3 hand = rig.leftHand->position();
    limb.Solve();
    EXPECT_EQ(rig.leftHand->position(), hand);
}

// A solve after a change (made a frame before, so that the pose before IK takes it in) poses the arm exactly
// as a solver that never solved before would; with no change at all, exactly as the last solve did.
struct LimbChange {
    const char* name;
    void (*apply)(iktest::TestRig& rig, LimbIK& limb);
};
class LimbAfterAChange : public LimbIKTest, public ::testing::WithParamInterface<LimbChange> {};

TEST_P(LimbAfterAChange, PosesTheArmAsAFreshSolve) {
    LimbIK& limb = Arm({-0.5f, 1.2f, 0.3f});
    limb.target->SetRotation(engine::Quaternion::Euler(0, -30, 0));
    // Fractional weights keep each blend partly in effect, so the result depends on the starting
    // pose as well as on the targets. A solver that started from its own last result would give a
    // different arm.
    limb.rotationWeight = 0.5f;
    limb.maintainRotationWeight = 0.3f;
    limb.bendModifier = LimbBendModifier::Goal;
    limb.bendGoal = iktest::Target({-0.4f, 1.0f, -0.5f});
    limb.bendGoalWeight = 0.7f;
    limb.Solve();
    world.Step();
    GetParam().apply(rig, limb);
    world.Step();
    limb.Solve();
    // Covers the whole rig, so a change to a bone outside the arm would be noticed too.
    const std::vector<std::uint32_t> solved = rig.PoseBits();

    world.Step();
    LimbIK& fresh = Arm({0, 0, 0});
    // Replaces the placeholder target given to Arm(). The settings are copied after the change, so
    // both solvers work from the same values.
    fresh.target = limb.target;
    fresh.positionWeight = limb.positionWeight;
    fresh.rotationWeight = limb.rotationWeight;
    fresh.maintainRotationWeight = limb.maintainRotationWeight;
    fresh.bendModifier = limb.bendModifier;
    fresh.bendGoal = limb.bendGoal;
    fresh.bendGoalWeight = limb.bendGoalWeight;
    fresh.Solve();
    EXPECT_EQ(rig.PoseBits(), solved);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LimbAfterAChange,
    ::testing::Values(
        LimbChange{"Nothing", [](iktest::TestRig&, LimbIK&) {}},
        LimbChange{"TargetMoved",
                   [](iktest::TestRig&, LimbIK& limb) {
                       limb.target->SetPosition({-0.6f, 1.0f, 0.2f});
                   }},
        LimbChange{"TargetTurned",
                   [](iktest::TestRig&, LimbIK& limb) {
                       limb.target->SetRotation(engine::Quaternion::Euler(20, 0, 0));
                   }},
        LimbChange{"BendGoalMoved",
                   [](iktest::TestRig&, LimbIK& limb) {
                       // Moves the goal from below and behind the arm to above it, so a bend
                       // direction remembered from the first solve would send the elbow the wrong
                       // way.
                       limb.bendGoal->SetPosition({-0.4f, 2.0f, 0});
                   }},
        LimbChange{"CharacterMoved",
                   [](iktest::TestRig& rig, LimbIK&) {
                       rig.root->transform().SetPosition({0.5f, 0, 0});
                   }},
        LimbChange{"ChestTurnedByAnotherHand",
                   [](iktest::TestRig& rig, LimbIK&) {
                       rig.chest->SetLocalRotation(engine::Quaternion::Euler(10, 0, 0));
                   }},
        LimbChange{"DownwardBend",
                   [](iktest::TestRig&, LimbIK& limb) { limb.bendModifier = LimbBendModifier::Arm; }},
        LimbChange{"RotationKept",
                   [](iktest::TestRig&, LimbIK& limb) { limb.maintainRotationWeight = 1.0f; }},
        LimbChange{"HalfPositionWeight", [](iktest::TestRig&, LimbIK& limb) { limb.positionWeight = 0.5f; }}),
    [](const ::testing::TestParamInfo<LimbChange>& info) { return std::string(info.param.name); });

}  // namespace
