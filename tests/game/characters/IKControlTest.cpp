/*
 * Checks that the left and right hand controls pass their hand and look objects to the animator as
 * IK goals, and that switching a control off gives the pose back to the animation. A test sets a
 * control's public fields, steps a frame so that the animator runs its IK pass, and then reads the
 * goals and the look state from the animator.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerReader.h"
#include "engine/assets/Json.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/characters/IKControlLeft.h"
#include "game/characters/IKControlRight.h"
#include "tests/game/characters/CharacterFixture.h"
#include "tests/support/VectorNear.h"

namespace {

using engine::AvatarIKGoal;
using engine::Quaternion;
using engine::Vector3;

// An animator whose one layer has an IK pass, the hand and look objects the controls point at.
class IKControlTest : public test::CharacterFixture {
protected:
    IKControlTest() {
        object = &world.Spawn("Rig");
        animator = object->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(
            engine::ReadAnimatorController(engine::Json::parse(R"({"layers": [{"name": "Base", "ikPass": true,
                "states": [{"name": "Stand", "loop": true}]}]})"),
                                           "ik pass"));
        hand = &Spawned("Hand", {0.3f, 1.2f, 0.4f});
        // Turned by 90 degrees, so a goal left at the identity rotation would fail the angle
        // check.
        hand->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
        look = &Spawned("Look", {0.0f, 1.7f, 5.0f});
    }

    engine::Transform& Spawned(const std::string& name, Vector3 position) {
        engine::Transform& transform = world.Spawn(name).transform();
        transform.SetPosition(position);
        return transform;
    }

    engine::GameObject* object = nullptr;
    engine::Animator* animator = nullptr;
    engine::Transform* hand = nullptr;
    engine::Transform* look = nullptr;
};

TEST_F(IKControlTest, AnActiveControlPutsItsHandAtTheHandObjectAndLooksAtTheLookObject) {
    auto& left = *object->AddComponent<game::IKControlLeft>();
    left.ikActive = true;
    left.leftHandObj = hand;
    left.lookObj = look;
    // The control acts during the animator's pass, so the goals are read after a frame.
    Frame();
    const engine::AnimatorIKGoalState& goal = animator->ikGoal(AvatarIKGoal::LeftHand);
    EXPECT_FLOAT_EQ(goal.positionWeight, 1.0f);
    EXPECT_FLOAT_EQ(goal.rotationWeight, 1.0f);
    test::ExpectNear(goal.position, hand->position());
    EXPECT_NEAR(Quaternion::Angle(goal.rotation, hand->rotation()), 0.0f, 0.01f);
    EXPECT_FLOAT_EQ(animator->lookAt().weight, 1.0f);
    test::ExpectNear(animator->lookAt().position, look->position());
    // The left control must not touch the right hand's goal, whose weight stays at zero.
    EXPECT_FLOAT_EQ(animator->ikGoal(AvatarIKGoal::RightHand).positionWeight, 0.0f) << "the other hand";
}

TEST_F(IKControlTest, AnInactiveControlLeavesTheHandAndTheLookToTheAnimation) {
    auto& right = *object->AddComponent<game::IKControlRight>();
    right.ikActive = true;
    right.rightHandObj = hand;
    right.lookObj = look;
    Frame();
    // Asserted first, so that the zeros below prove a release from full weight and not a control
    // that never ran.
    ASSERT_FLOAT_EQ(animator->ikGoal(AvatarIKGoal::RightHand).positionWeight, 1.0f);
    right.ikActive = false;
    Frame();
    EXPECT_FLOAT_EQ(animator->ikGoal(AvatarIKGoal::RightHand).positionWeight, 0.0f);
    EXPECT_FLOAT_EQ(animator->ikGoal(AvatarIKGoal::RightHand).rotationWeight, 0.0f);
    // The look is released together with the hand, although `lookObj` is still set.
    EXPECT_FLOAT_EQ(animator->lookAt().weight, 0.0f);
}

}  // namespace
