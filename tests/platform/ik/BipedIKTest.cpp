/*
 * Exercises the full-body solver together with the components that feed it or work beside it:
 * recoil, hit reaction, look-at and foot grounding. Each test puts the components it needs on one
 * shared rig, sets targets or offsets, calls Solve() and measures the bones. world.Step() advances
 * the recoil and hit reaction and also undoes the last solve, so results have to be read before
 * the next step. Two tables of changes compare a used solver or grounder with a new one.
 */
#include "platform/ik/BipedIK.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "platform/ik/Grounder.h"
#include "platform/ik/HitReaction.h"
#include "platform/ik/LookAtIK.h"
#include "platform/ik/Recoil.h"
#include "tests/platform/ik/TestRig.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;
using platform::BipedIK;

class BipedIKTest : public ::testing::Test {
protected:
    BipedIK& Biped() {
        BipedIK& ik = *rig.root->AddComponent<BipedIK>();
        // The bones are handed over directly. RigIsFoundOnTheHumanoidAnimatorOrReportedMissing
        // leaves this out and gets a warning instead.
        ik.references = rig.References();
        return ik;
    }
    // A grounder bound to `ik`, with a 0.2 m step (`step`) under the left foot.
    platform::Grounder& GrounderWithAStep(BipedIK& ik) {
        platform::Grounder& grounder = *rig.root->AddComponent<platform::Grounder>();
        grounder.Bind(ik);
        step = engine::GameObject::Create("Step");
        step->transform().SetPosition({-0.1f, 0.1f, 0});
        // The box is centred at y = 0.1 and 0.2 high, so its top is at y = 0.2. Along x it spans
        // -0.25 to 0.05, which puts it under the left foot and not the right.
        step->AddComponent<engine::BoxCollider>()->SetSize({0.3f, 0.2f, 0.3f});
        // Lets a frame pass with the step in place before the caller's first Solve().
        world.Step();
        return grounder;
    }

    test::TestWorld world;
    iktest::TestRig rig;
    // Null until GrounderWithAStep() runs. The grounder table dereferences it, so that helper has
    // to come first.
    engine::GameObject* step = nullptr;
};

TEST_F(BipedIKTest, HandEffectorBringsTheHandToItsTarget) {
    BipedIK& ik = Biped();
    ik.rightHand.target = iktest::Target({0.4f, 1.2f, 0.35f});
    ik.rightHand.positionWeight = 1.0f;
    ik.Solve();
    EXPECT_LT(Vector3::Distance(rig.rightHand->position(), ik.rightHand.target->position()), 1e-3f);
    EXPECT_EQ(rig.hips->position(), Vector3(0, 1, 0)) << "a reachable hand does not pull the body";
}

TEST_F(BipedIKTest, HalfWeightGoesHalfWay) {
    BipedIK& ik = Biped();
    const Vector3 start = rig.rightHand->position();
    ik.rightHand.target = iktest::Target({0.4f, 1.2f, 0.35f});
    ik.rightHand.positionWeight = 1.0f;
    // The solver's own weight scales the effector's: with the hand at full weight, the overall 0.5
    // leaves it at the midpoint between its start and the target.
    ik.positionWeight = 0.5f;
    ik.Solve();
    EXPECT_LT(Vector3::Distance(rig.rightHand->position(),
                                Vector3::Lerp(start, ik.rightHand.target->position(), 0.5f)),
              1e-3f);
}

TEST_F(BipedIKTest, OutOfReachHandPullsTheBody) {
    BipedIK& ik = Biped();
    ik.rightHand.target = iktest::Target({2, 1.45f, 0});
    ik.rightHand.positionWeight = 1.0f;
    // The target at x = 2 is farther than the arm can stretch, so the hips have to travel to bring
    // the hand near. The hand may still end up to 0.3 short.
    ik.bodyPull = 1.0f;
    ik.Solve();
    EXPECT_GT(rig.hips->position().x, 0.5f);
    EXPECT_LT(Vector3::Distance(rig.rightHand->position(), ik.rightHand.target->position()), 0.3f);
}

TEST_F(BipedIKTest, PositionOffsetMovesTheHandForOneSolveOnly) {
    BipedIK& ik = Biped();
    const Vector3 start = rig.rightHand->position();
    // An offset works without a target and is measured from the hand's current position. Solve()
    // uses it up and resets it to zero, so whoever wants a lasting offset must set it again before
    // each solve.
    ik.rightHand.positionOffset = {-0.1f, -0.1f, 0.1f};
    ik.Solve();
    EXPECT_LT(Vector3::Distance(rig.rightHand->position(), start + Vector3(-0.1f, -0.1f, 0.1f)), 1e-3f);
    EXPECT_EQ(ik.rightHand.positionOffset, Vector3::Zero());
    // Restores the pose first. Without this the hand would still be where the offset put it, and
    // the last check would fail even with the offset cleared.
    world.Step();
    ik.Solve();
    EXPECT_EQ(rig.rightHand->position(), start);
}

TEST_F(BipedIKTest, BonesTheSolveLeftAsTheyWereAreNotWrittenBack) {
    BipedIK& ik = Biped();
    ik.rightHand.target = iktest::Target({0.4f, 1.2f, 0.35f});
    ik.rightHand.positionWeight = 1.0f;
    const engine::Quaternion shoulder = rig.rightUpperArm->localRotation();
    ik.Solve();
    // Read after the solve, so the comparison covers only what the step does when it restores the
    // pose. Rotations alone could not reveal a write that put the same value back.
    const std::uint64_t hips = rig.hips->changeVersion();
    const std::uint64_t leftArm = rig.leftUpperArm->changeVersion();
    world.Step();
    EXPECT_EQ(rig.hips->changeVersion(), hips) << "the pelvis was left where it stood";
    EXPECT_EQ(rig.leftUpperArm->changeVersion(), leftArm) << "the left hand had no target";
    EXPECT_EQ(rig.rightUpperArm->localRotation(), shoulder) << "the moved arm comes back";
}

TEST_F(BipedIKTest, RigIsFoundOnTheHumanoidAnimatorOrReportedMissing) {
    BipedIK& ik = *rig.root->AddComponent<BipedIK>();
    ik.rightHand.positionOffset = {0, 0.1f, 0};
    ik.Solve();
    ik.Solve();
    // Two solves without arm bones must give one warning in total, so the report is not repeated
    // on each call.
    EXPECT_THAT(world.log().Warnings(), ::testing::ElementsAre(::testing::HasSubstr("no arm bones")));
}

TEST_F(BipedIKTest, RecoilKicksTheHandBackAndDecays) {
    BipedIK& ik = Biped();
    platform::Recoil& recoil = *rig.root->AddComponent<platform::Recoil>();
    recoil.SetIK(&ik);
    const Vector3 rest = rig.rightHand->position();
    // The order matters: the shot is fired, the step lets the recoil act, and the solve carries it
    // to the hand. Reading the hand before the solve would show no kick.
    recoil.Fire(1.0f);
    world.Step();
    ik.Solve();
    // The kick goes toward negative z, so rest minus current is positive.
    const float kick = rest.z - rig.rightHand->position().z;
    EXPECT_GT(kick, 0.02f);
    world.Steps(60);
    ik.Solve();
    // Less than a twentieth of the first kick may remain after 60 more steps. A kick of 0.04, for
    // example, has to fall below 0.002.
    EXPECT_LT(rest.z - rig.rightHand->position().z, kick * 0.05f);
    EXPECT_LT(recoil.impulse(), 0.01f);
}

TEST_F(BipedIKTest, HitReactionPlaysOutEachHitAndForgetsIt) {
    BipedIK& ik = Biped();
    platform::HitReaction& reaction = *rig.root->AddComponent<platform::HitReaction>();
    reaction.SetIK(&ik);
    auto* chestCollider = rig.chest->gameObject().AddComponent<engine::SphereCollider>();
    auto* armCollider = rig.rightLowerArm->gameObject().AddComponent<engine::SphereCollider>();
    // Hit points have to be registered before Hit() is called, because a hit is matched by its
    // collider. This one turns the spine when the chest collider is struck, while the next one
    // moves the right arm's effector.
    reaction.boneHitPoints.push_back(
        {engine::HumanBodyBones::Chest, chestCollider, {{engine::HumanBodyBones::Spine, rig.spine, 1.0f}}});
    reaction.effectorHitPoints.push_back({engine::HumanBodyBones::RightLowerArm, armCollider});
    const engine::Quaternion spine = rig.spine->rotation();
    const Vector3 hand = rig.rightHand->position();

    reaction.Hit(chestCollider, {0, 0, 2}, {0, 1.35f, -0.1f});
    reaction.Hit(armCollider, {0, 0, 2}, {0.6f, 1.45f, 0});
    // A null collider matches no hit point, so two of the three hits are active.
    reaction.Hit(nullptr, {0, 0, 2}, {});
    EXPECT_EQ(reaction.activeHits().size(), 2u);
    world.Step();
    ik.Solve();
    EXPECT_GT(engine::Quaternion::Angle(rig.spine->rotation(), spine), 5.0f);
    EXPECT_GT(rig.rightHand->position().z - hand.z, 0.05f);

    world.Steps(40);
    ik.Solve();
    // Hits that have run their course are dropped from the list, and the spine returns to the
    // rotation it had before the first one.
    EXPECT_TRUE(reaction.activeHits().empty());
    EXPECT_EQ(rig.spine->rotation(), spine);
}

TEST_F(BipedIKTest, LookAtTurnsTheHeadToTheTargetAndTheSpineByItsWeight) {
    platform::LookAtIK& look = *rig.root->AddComponent<platform::LookAtIK>();
    const std::array<engine::Transform*, 3> spine{rig.spine, rig.chest, rig.neck};
    look.SetBones(spine, rig.head);
    look.target = iktest::Target({5, 1.6f, 5});
    // With no clamping and no body weight, the head has to make the whole turn by itself, and the
    // chest must stay as it was.
    look.clampWeight = 0.0f;
    look.bodyWeight = 0.0f;
    const engine::Quaternion chest = rig.chest->rotation();
    look.Solve();
    EXPECT_LT(Vector3::Angle(rig.head->forward(), look.target->position() - rig.head->position()), 1.0f);
    EXPECT_EQ(rig.chest->rotation(), chest);

    // Brings the head and spine back first, so that the chest is compared with the unsolved pose
    // and not with one bent twice.
    world.Step();
    // The weights are turned round: the spine now carries the turn and the head adds little.
    look.bodyWeight = 1.0f;
    look.headWeight = 0.2f;
    look.Solve();
    EXPECT_GT(engine::Quaternion::Angle(rig.chest->rotation(), chest), 5.0f);
}

TEST_F(BipedIKTest, GrounderDoesNothingWhileDisabledAndPutsAFootOnAStepWhenEnabled) {
    BipedIK& ik = Biped();
    platform::Grounder& grounder = GrounderWithAStep(ik);
    const Vector3 left = rig.leftFoot->position();

    // Disabling makes an explicit Solve() do nothing, even though the step is already under the
    // foot.
    grounder.SetEnabled(false);
    grounder.Solve();
    EXPECT_EQ(rig.leftFoot->position(), left);

    grounder.SetEnabled(true);
    grounder.Solve();
    // The left foot goes up to the top of the step, while the right one, beside it, stays at 0.05.
    // A pelvis offset of zero shows that the leg bends to take the rise and the hips are not
    // lifted.
    EXPECT_NEAR(rig.leftFoot->position().y, 0.2f, 1e-3f);
    EXPECT_NEAR(rig.rightFoot->position().y, 0.05f, 1e-3f);
    EXPECT_EQ(grounder.pelvisOffset(), 0.0f);
}

// As for the biped solve: the grounder after a change grounds the feet as one that never solved before.
struct GroundChange {
    const char* name;
    // Gets the step's transform as well as the rig, so a case can change the ground or the
    // character.
    void (*apply)(iktest::TestRig& rig, engine::Transform& step);
};
class GrounderAfterAChange : public BipedIKTest, public ::testing::WithParamInterface<GroundChange> {};

TEST_P(GrounderAfterAChange, PosesTheLegsAsAFreshGrounder) {
    BipedIK& ik = Biped();
    platform::Grounder& grounder = GrounderWithAStep(ik);
    grounder.Solve();
    world.Step();
    GetParam().apply(rig, step->transform());
    world.Step();
    grounder.Solve();
    const std::vector<std::uint32_t> solved = rig.PoseBits();

    world.Step();
    // Added only after the first grounder's result is recorded and undone. Both are bound to the
    // same solver, so the one difference left is that this grounder has no earlier solve behind
    // it.
    platform::Grounder& fresh = *rig.root->AddComponent<platform::Grounder>();
    fresh.Bind(ik);
    fresh.Solve();
    EXPECT_EQ(rig.PoseBits(), solved);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GrounderAfterAChange,
    ::testing::Values(GroundChange{"Nothing", [](iktest::TestRig&, engine::Transform&) {}},
                      GroundChange{"StepRaised",
                                   [](iktest::TestRig&, engine::Transform& step) {
                                       // Moves the centre up by 0.1, which puts the top at 0.3. A
                                       // ground height kept from the first solve would leave the
                                       // foot too low.
                                       step.SetPosition({-0.1f, 0.2f, 0});
                                   }},
                      GroundChange{"CharacterMoved",
                                   [](iktest::TestRig& rig, engine::Transform&) {
                                       rig.root->transform().SetPosition({0, 0, 0.1f});
                                   }}),
    [](const ::testing::TestParamInfo<GroundChange>& info) { return std::string(info.param.name); });

// A solve after a change (made a frame before, so that the pose before IK takes it in) poses the rig exactly
// as a solver that never solved before would; with no change at all, exactly as the last solve did.
struct BipedChange {
    const char* name;
    void (*apply)(iktest::TestRig& rig, BipedIK& ik);
};
class BipedAfterAChange : public BipedIKTest, public ::testing::WithParamInterface<BipedChange> {};

TEST_P(BipedAfterAChange, PosesTheRigAsAFreshSolve) {
    BipedIK& ik = Biped();
    ik.rightHand.target = iktest::Target({1.6f, 1.45f, 0.3f});  // out of reach: the body is pulled
    ik.rightHand.positionWeight = 1.0f;
    ik.leftHand.target = iktest::Target({-0.5f, 1.2f, 0.3f});
    ik.leftHand.target->SetRotation(engine::Quaternion::Euler(0, -30, 0));
    ik.leftHand.positionWeight = 1.0f;
    ik.leftHand.rotationWeight = 0.5f;
    // The body has a target from the start, so the BodyEffectorWeighted case needs to change only
    // its weight.
    ik.body.target = iktest::Target({0, 0.9f, 0.1f});
    ik.Solve();
    world.Step();
    GetParam().apply(rig, ik);
    world.Step();
    BipedIK& fresh = Biped();  // set up before the solve clears the offsets
    fresh.iterations = ik.iterations;
    fresh.positionWeight = ik.positionWeight;
    fresh.bodyPull = ik.bodyPull;
    // Effectors are copied whole, with target, weights and any pending offset. In the HandOffset
    // case the solve below clears the offset in `ik`, but this copy keeps 0.05 for the new
    // solver's own solve.
    fresh.leftHand = ik.leftHand;
    fresh.rightHand = ik.rightHand;
    fresh.body = ik.body;
    ik.Solve();
    const std::vector<std::uint32_t> solved = rig.PoseBits();

    // Undoes the first solver's result, so the new one starts from the same pose.
    world.Step();
    fresh.Solve();
    EXPECT_EQ(rig.PoseBits(), solved);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BipedAfterAChange,
    ::testing::Values(
        BipedChange{"Nothing", [](iktest::TestRig&, BipedIK&) {}},
        BipedChange{"TargetMoved",
                    [](iktest::TestRig&, BipedIK& ik) {
                        ik.rightHand.target->SetPosition({1.2f, 1.6f, 0.5f});
                    }},
        BipedChange{"TargetTurned",
                    [](iktest::TestRig&, BipedIK& ik) {
                        ik.leftHand.target->SetRotation(engine::Quaternion::Euler(20, 0, 0));
                    }},
        BipedChange{"CharacterMoved",
                    [](iktest::TestRig& rig, BipedIK&) {
                        rig.root->transform().SetPosition({0.5f, 0, 0});
                    }},
        BipedChange{"ChestTurnedByAnotherHand",
                    [](iktest::TestRig& rig, BipedIK&) {
                        rig.chest->SetLocalRotation(engine::Quaternion::Euler(10, 0, 0));
                    }},
        BipedChange{"ChestScaled",
                    [](iktest::TestRig& rig, BipedIK&) {
                        rig.chest->SetLocalScale({1.1f, 1.1f, 1.1f});
                    }},
        BipedChange{"HandOffset",
                    [](iktest::TestRig&, BipedIK& ik) {
                        // The offset is set before a step and used after it, so it has to survive
                        // the frame until the next solve.
                        ik.leftHand.positionOffset = {0, 0.05f, 0};
                    }},
        BipedChange{"BodyEffectorWeighted",
                    [](iktest::TestRig&, BipedIK& ik) { ik.body.positionWeight = 0.5f; }},
        BipedChange{"BodyPullChanged", [](iktest::TestRig&, BipedIK& ik) { ik.bodyPull = 0.2f; }},
        BipedChange{"OnePass", [](iktest::TestRig&, BipedIK& ik) { ik.iterations = 1; }},
        BipedChange{"HalfWeight", [](iktest::TestRig&, BipedIK& ik) { ik.positionWeight = 0.5f; }}),
    [](const ::testing::TestParamInfo<BipedChange>& info) { return std::string(info.param.name); });

}  // namespace
