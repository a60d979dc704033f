/*
 * Turns a chain of spine and arm bones until a barrel points at a target, and checks the aim, the
 * weights and how the pose is restored. Aim() puts a configured solver on the shared rig, Solve()
 * bends the bones, and world.Step() brings back the pose they had before the solve. Tests that
 * solve more than once therefore step the world in between, or they would start from an already
 * bent pose. A table of changes then compares a solver that has solved before with a new one.
 */
#include "platform/ik/AimIK.h"

#include <array>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "tests/platform/ik/TestRig.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;
using iktest::Target;
using platform::AimIK;

// Angle in degrees between where the barrel points and the line from the barrel to the target. It
// reads the current pose, so a call before Solve() gives the starting error and one after it gives
// what is left.
float AimError(const engine::Transform& barrel, const engine::Transform& target) {
    return Vector3::Angle(barrel.forward(), target.position() - barrel.position());
}

class AimIKTest : public ::testing::Test {
protected:
    AimIK& Aim(const Vector3& at) {
        AimIK& aim = *rig.root->AddComponent<AimIK>();
        // The null entry is dropped by SetChain, which leaves five bones. The weight indices below
        // count the bones that remain, so index 2 is the right upper arm and not the gap.
        const std::array<engine::Transform*, 6> chain{rig.spine,         rig.chest,         nullptr,
                                                      rig.rightUpperArm, rig.rightLowerArm, rig.rightHand};
        aim.SetChain(chain, &rig.root->transform());
        // The first pair names its type, and the plain braces after it take the same one. Weights
        // go in after SetChain, since they are addressed by position in the chain.
        for (const auto& [index, weight] :
             {std::pair{0, 0.1f}, {1, 0.05f}, {2, 0.5f}, {3, 0.5f}, {4, 0.5f}}) {
            aim.SetBoneWeight(index, weight);
        }
        aim.aimTransform = rig.barrel;
        aim.target = Target(at);
        // No clamping, so the solver may turn the bones as far as the target asks, even for one
        // behind the character. FullClampWeightHoldsTheAim covers the other end of the range.
        aim.clampWeight = 0.0f;
        return aim;
    }

    // Members are built in this order and destroyed in reverse, so the world exists before the rig
    // and outlives it.
    test::TestWorld world;
    iktest::TestRig rig;
};

class AimAtTargets : public AimIKTest, public ::testing::WithParamInterface<Vector3> {};

TEST_P(AimAtTargets, BringsTheBarrelWithinADegreeOfItsTarget) {
    AimIK& aim = Aim(GetParam());
    EXPECT_EQ(aim.boneCount(), 5);
    aim.Solve();
    EXPECT_LT(AimError(*rig.barrel, *aim.target), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, AimAtTargets,
                         ::testing::Values(Vector3(0.8f, 1.5f, 10), Vector3(5, 1.5f, 5), Vector3(-4, 1.5f, 6),
                                           Vector3(0.8f, 6, 4), Vector3(1, 0, 3), Vector3(6, 1.5f, -1),
                                           Vector3(0.78f, 1.5f, -10)));

TEST_F(AimIKTest, HalfPositionWeightTurnsAboutHalfWay) {
    AimIK& aim = Aim({6, 1.5f, 0.3f});
    const float before = AimError(*rig.barrel, *aim.target);
    aim.positionWeight = 0.5f;
    aim.Solve();
    // The tolerance is 15 % of the starting error, so between 35 % and 65 % of it may remain. An
    // error of 80 degrees would have to end between 28 and 52.
    EXPECT_NEAR(AimError(*rig.barrel, *aim.target), before * 0.5f, before * 0.15f);
}

TEST_F(AimIKTest, FullClampWeightHoldsTheAim) {
    AimIK& aim = Aim({5, 1.5f, 5});
    const engine::Quaternion spine = rig.spine->rotation();
    aim.clampWeight = 1.0f;
    aim.Solve();
    EXPECT_EQ(rig.spine->rotation(), spine);
}

TEST_F(AimIKTest, PoseFromBeforeIKComesBackEveryFrameSoNothingBuildsUp) {
    AimIK& aim = Aim({5, 1.5f, 5});
    const engine::Quaternion spine = rig.spine->localRotation();
    aim.Solve();
    const engine::Quaternion solved = rig.spine->localRotation();
    EXPECT_NE(solved, spine);

    world.Step();
    EXPECT_EQ(rig.spine->localRotation(), spine) << "back to the pose before IK";
    aim.Solve();
    EXPECT_EQ(rig.spine->localRotation(), solved) << "the same solve, not one on top of the last";

    // With the weight at zero, the step still has to undo the previous solve, and the new solve
    // must add nothing to the restored pose.
    aim.positionWeight = 0.0f;
    world.Step();
    aim.Solve();
    EXPECT_EQ(rig.spine->localRotation(), spine);
}

TEST_F(AimIKTest, BoneMovedByAnotherHandKeepsThatPose) {
    AimIK& aim = Aim({5, 1.5f, 5});
    aim.Solve();
    world.Step();
    const engine::Quaternion animated = engine::Quaternion::Euler(0, 30, 0);
    // Written after the step has restored the pose, so this rotation belongs to someone else. The
    // next step must not put the older chest pose back over it.
    rig.chest->SetLocalRotation(animated);
    world.Step();
    EXPECT_EQ(rig.chest->localRotation(), animated);
}

// A solve after a change (made a frame before, so that the pose before IK takes it in) turns the bones
// exactly as a solver that never solved before would; with no change at all, exactly as the last solve did.
struct AimChange {
    const char* name;
    // A plain function pointer, so the table's lambdas cannot capture and get the rig and the
    // solver as arguments.
    void (*apply)(iktest::TestRig& rig, AimIK& aim);
};
class AimAfterAChange : public AimIKTest, public ::testing::WithParamInterface<AimChange> {};

TEST_P(AimAfterAChange, TurnsTheBonesAsAFreshSolve) {
    AimIK& aim = Aim({5, 1.5f, 5});
    aim.Solve();
    world.Step();
    GetParam().apply(rig, aim);
    world.Step();
    aim.Solve();
    const std::array<engine::Transform*, 5> bones{rig.spine, rig.chest, rig.rightUpperArm, rig.rightLowerArm,
                                                  rig.rightHand};
    // Copied before the next step, which puts the bones back to their pose before the solve.
    std::array<engine::Quaternion, 5> solved;
    for (std::size_t i = 0; i < bones.size(); ++i)
        solved[i] = bones[i]->localRotation();

    world.Step();
    // The new solver starts from the same restored pose. Its own target is a placeholder, replaced
    // by the one in use, and the weights are copied after the change so that both solvers have
    // equal settings.
    AimIK& fresh = Aim({0, 0, 0});
    fresh.target = aim.target;
    for (int i = 0; i < aim.boneCount(); ++i)
        fresh.SetBoneWeight(i, aim.boneWeight(i));
    fresh.positionWeight = aim.positionWeight;
    fresh.clampWeight = aim.clampWeight;
    fresh.Solve();
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const engine::Quaternion& q = bones[i]->localRotation();
        // Compares component by component with no tolerance, so even a tiny drift from reused
        // state fails.
        EXPECT_TRUE(q.x == solved[i].x && q.y == solved[i].y && q.z == solved[i].z && q.w == solved[i].w)
            << "bone " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AimAfterAChange,
    ::testing::Values(
        AimChange{"Nothing", [](iktest::TestRig&, AimIK&) {}},
        AimChange{"TargetMoved",
                  [](iktest::TestRig&, AimIK& aim) {
                      aim.target->SetPosition({4, 2, 6});
                  }},
        AimChange{"CharacterMoved",
                  [](iktest::TestRig& rig, AimIK&) {
                      rig.root->transform().SetPosition({0.5f, 0, 0});
                  }},
        AimChange{"HipsTurned",
                  [](iktest::TestRig& rig, AimIK&) {
                      rig.hips->SetLocalRotation(engine::Quaternion::Euler(0, 20, 0));
                  }},
        AimChange{"ChestTurnedByAnotherHand",
                  [](iktest::TestRig& rig, AimIK&) {
                      rig.chest->SetLocalRotation(engine::Quaternion::Euler(10, 0, 0));
                  }},
        AimChange{"BarrelTurned",
                  [](iktest::TestRig& rig, AimIK&) {
                      rig.barrel->SetLocalRotation(engine::Quaternion::Euler(0, -15, 0));
                  }},
        AimChange{"HalfPositionWeight", [](iktest::TestRig&, AimIK& aim) { aim.positionWeight = 0.5f; }},
        AimChange{"BoneWeightChanged", [](iktest::TestRig&, AimIK& aim) { aim.SetBoneWeight(0, 0.8f); }},
        AimChange{"ClampWeightChanged", [](iktest::TestRig&, AimIK& aim) { aim.clampWeight = 0.6f; }}),
    [](const ::testing::TestParamInfo<AimChange>& info) { return std::string(info.param.name); });

TEST_F(AimIKTest, BoneOutsideTheRootIsLeftOutWithAWarning) {
    AimIK& aim = *rig.root->AddComponent<AimIK>();
    engine::Transform* stray = iktest::Target({0, 0, 0});
    const std::array<engine::Transform*, 2> chain{rig.spine, stray};
    aim.SetChain(chain, &rig.root->transform());
    // The stray transform is not a descendant of the root, so one of the two bones is left.
    // ElementsAre with a single matcher also demands that exactly one warning was logged.
    EXPECT_EQ(aim.boneCount(), 1);
    EXPECT_THAT(world.log().Warnings(),
                ::testing::ElementsAre(::testing::HasSubstr("not under 'Character'")));
}

}  // namespace
