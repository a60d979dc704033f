/*
 * Checks the two resets of AnimatorExtensions: one clears just the triggers, the other puts every
 * parameter at zero or false. The fixture first moves the parameters away from rest, so an
 * expected zero has to come from the reset. Each test also requires an empty log, so the resets
 * must work without warnings, even on an animator that has no controller.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animator.h"
#include "game/core/AnimatorExtensions.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::AnimatorControllerParameter;
using engine::AnimatorControllerParameterType;
using game::AnimatorExtensions;
using testing::IsEmpty;

// The hash is made with the animator's own function so that it agrees with lookups by name. The
// default values are left for the caller to set.
AnimatorControllerParameter Parameter(const char* name, AnimatorControllerParameterType type) {
    AnimatorControllerParameter parameter;
    parameter.name = name;
    parameter.nameHash = engine::Animator::StringToHash(name);
    parameter.type = type;
    return parameter;
}

// One parameter of each kind, the float, int and bool with defaults that are not their rest values, and
// every parameter moved away from rest.
class AnimatorReset : public testing::Test {
protected:
    void SetUp() override {
        auto speed = Parameter("Speed", AnimatorControllerParameterType::Float);
        speed.defaultFloat = 0.5f;
        auto weapon = Parameter("Weapon", AnimatorControllerParameterType::Int);
        weapon.defaultInt = 2;
        auto armed = Parameter("Armed", AnimatorControllerParameterType::Bool);
        armed.defaultBool = true;
        engine::AnimatorState idle;
        idle.name = "Idle";
        engine::AnimatorControllerLayer base;
        base.name = "Base";
        base.states.push_back(idle);
        animator.SetRuntimeAnimatorController(std::make_shared<engine::AnimatorController>(
            "Reset",
            std::vector{speed, weapon, armed, Parameter("Attack", AnimatorControllerParameterType::Trigger),
                        Parameter("Jump", AnimatorControllerParameterType::Trigger)},
            std::vector{base}));
        // The controller has to be in place first, because it declares the parameters that these
        // calls address.
        animator.SetFloat("Speed", 3.0f);
        animator.SetInteger("Weapon", 4);
        animator.SetBool("Armed", true);
        animator.SetTrigger("Attack");
        animator.SetTrigger("Jump");
        // GetBool also reads triggers. Checking them here ensures that a later false comes from
        // the reset and not from a trigger that was never set.
        ASSERT_TRUE(animator.GetBool("Attack") && animator.GetBool("Jump"));
    }

    // Must stay above `animator`: members are initialised in order of declaration, and the
    // reference below is obtained from this world.
    test::TestWorld world;
    engine::Animator& animator = world.Spawn<engine::Animator>("Hero");
};

TEST_F(AnimatorReset, ResetAllAnimatorTriggersUnsetsEveryTriggerAndKeepsTheRest) {
    AnimatorExtensions::ResetAllAnimatorTriggers(animator);

    EXPECT_FALSE(animator.GetBool("Attack"));
    EXPECT_FALSE(animator.GetBool("Jump"));
    EXPECT_EQ(animator.GetFloat("Speed"), 3.0f);
    EXPECT_EQ(animator.GetInteger("Weapon"), 4);
    EXPECT_TRUE(animator.GetBool("Armed"));
    EXPECT_THAT(world.log().All(), IsEmpty());
}

// The defaults are 0.5, 2 and true, so a reset that went back to them would fail the first three
// checks.
TEST_F(AnimatorReset, ResetAllAnimatorParametersPutsEveryKindAtRestNotAtItsDefault) {
    AnimatorExtensions::ResetAllAnimatorParameters(animator);

    EXPECT_EQ(animator.GetFloat("Speed"), 0.0f);
    EXPECT_EQ(animator.GetInteger("Weapon"), 0);
    EXPECT_FALSE(animator.GetBool("Armed"));
    EXPECT_FALSE(animator.GetBool("Attack"));
    EXPECT_FALSE(animator.GetBool("Jump"));
    EXPECT_THAT(world.log().All(), IsEmpty());
}

// Neither call may log anything, so callers need not test for a controller first.
TEST_F(AnimatorReset, AnAnimatorWithoutAControllerIsLeftAloneQuietly) {
    engine::Animator& bare = world.Spawn<engine::Animator>("Bare");

    AnimatorExtensions::ResetAllAnimatorParameters(bare);
    AnimatorExtensions::ResetAllAnimatorTriggers(bare);

    EXPECT_THAT(world.log().All(), IsEmpty());
}

}  // namespace
