/*
 * Builds the bone references of a humanoid rig by looking up the pelvis and, limb by limb, three
 * bones each in an Animator.
 */
#include "platform/ik/BipedReferences.h"

#include "engine/animation/Animator.h"

namespace platform {

namespace {

BipedLimb Limb(const engine::Animator& animator, engine::HumanBodyBones upper, engine::HumanBodyBones middle,
               engine::HumanBodyBones end) {
    return BipedLimb{animator.GetBoneTransform(upper), animator.GetBoneTransform(middle),
                     animator.GetBoneTransform(end)};
}

}  // namespace

// Stores each lookup as returned, so a rig lacking bones yields a partly set result. Test HasArms
// or IsSet before dereferencing, as BipedIK and Grounder do.
BipedReferences BipedReferences::FromAnimator(const engine::Animator& animator) {
    using B = engine::HumanBodyBones;
    BipedReferences references;
    references.pelvis = animator.GetBoneTransform(B::Hips);
    references.leftArm = Limb(animator, B::LeftUpperArm, B::LeftLowerArm, B::LeftHand);
    references.rightArm = Limb(animator, B::RightUpperArm, B::RightLowerArm, B::RightHand);
    references.leftLeg = Limb(animator, B::LeftUpperLeg, B::LeftLowerLeg, B::LeftFoot);
    references.rightLeg = Limb(animator, B::RightUpperLeg, B::RightLowerLeg, B::RightFoot);
    return references;
}

}  // namespace platform
