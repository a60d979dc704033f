#include "platform/ik/BipedIK.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "platform/ik/BipedIKModifier.h"
#include "platform/ik/detail/IKMath.h"
#include "platform/ik/detail/IKPoseCache.h"

namespace platform {

namespace {

void Prepare(const BipedLimb& limb) {
    detail::PrepareBone(*limb.upper);
    detail::PrepareBone(*limb.middle);
    detail::PrepareBone(*limb.end);
}

void Written(const BipedLimb& limb) {
    detail::BoneWritten(*limb.upper);
    detail::BoneWritten(*limb.middle);
    detail::BoneWritten(*limb.end);
}

}  // namespace

bool BipedIK::FindReferences() {
    if (!references.HasArms()) {
        if (const auto* animator = GetComponent<engine::Animator>();
            animator != nullptr && animator->isHuman()) {
            references = BipedReferences::FromAnimator(*animator);
        }
    }
    if (references.HasArms()) return true;
    if (!m_warnedNoRig) {
        engine::Log::Warning(
            "Biped IK on '{}': no arm bones (set references, or a humanoid Animator); not solving",
            gameObject().name());
        m_warnedNoRig = true;
    }
    return false;
}

void BipedIK::Solve() {
    std::erase_if(m_modifiers, [](const auto& modifier) { return !modifier; });
    const std::vector<engine::Handle<BipedIKModifier>> modifiers = m_modifiers;
    for (const auto& modifier : modifiers) {
        if (BipedIKModifier* live = modifier.Get(); live != nullptr && live->isActiveAndEnabled()) {
            live->Modify(*this);
        }
    }
    if (!FindReferences()) {
        leftHand.positionOffset = rightHand.positionOffset = body.positionOffset = engine::Vector3::Zero();
        return;
    }
    const float weight = engine::Mathf::Clamp01(positionWeight);
    Prepare(references.leftArm);
    Prepare(references.rightArm);
    if (engine::Transform* pelvis = references.pelvis.Get()) {
        detail::PrepareBone(*pelvis);
        engine::Vector3 move = body.positionOffset;
        if (const engine::Transform* target = body.target.Get()) {
            move += (detail::WorldPosition(*target) - detail::WorldPosition(*pelvis)) *
                    engine::Mathf::Clamp01(body.positionWeight) * weight;
        }
        pelvis->SetPosition(detail::WorldPosition(*pelvis) + move);
        PullBody(weight);
        detail::BoneWritten(*pelvis);
    }
    SolveHand(references.leftArm, leftHand, weight);
    SolveHand(references.rightArm, rightHand, weight);
    Written(references.leftArm);
    Written(references.rightArm);
    leftHand.positionOffset = rightHand.positionOffset = body.positionOffset = engine::Vector3::Zero();
}

void BipedIK::PullBody(float weight) {
    engine::Transform& pelvis = *references.pelvis;
    const int passes = std::max(iterations, 1);
    for (int pass = 0; pass < passes; ++pass) {
        engine::Vector3 pull;
        for (const auto& [arm, effector] :
             {std::pair{&references.leftArm, &leftHand}, std::pair{&references.rightArm, &rightHand}}) {
            const engine::Transform* target = effector->target.Get();
            const float w = engine::Mathf::Clamp01(effector->positionWeight) * weight;
            if (target == nullptr || w <= 0.0f) continue;
            const engine::Vector3 shoulder = detail::WorldPosition(*arm->upper);
            const float length = engine::Vector3::Distance(shoulder, detail::WorldPosition(*arm->middle)) +
                                 engine::Vector3::Distance(detail::WorldPosition(*arm->middle),
                                                           detail::WorldPosition(*arm->end));
            const engine::Vector3 goal =
                engine::Vector3::Lerp(detail::WorldPosition(*arm->end), detail::WorldPosition(*target), w) +
                effector->positionOffset;
            const engine::Vector3 toGoal = goal - shoulder;
            const float shortfall = toGoal.Magnitude() - length;
            if (shortfall > 0.0f) pull += toGoal.Normalized() * shortfall;
        }
        if (pull.SqrMagnitude() <= 0.0f) return;
        pelvis.SetPosition(detail::WorldPosition(pelvis) + pull * engine::Mathf::Clamp01(bodyPull));
    }
}

void BipedIK::SolveHand(const BipedLimb& arm, IKEffector& effector, float weight) {
    engine::Transform& hand = *arm.end;
    const engine::Transform* target = effector.target.Get();
    const float w = target != nullptr ? engine::Mathf::Clamp01(effector.positionWeight) * weight : 0.0f;
    const engine::Vector3 handAt = detail::WorldPosition(hand);
    const engine::Vector3 goal =
        (target != nullptr ? engine::Vector3::Lerp(handAt, detail::WorldPosition(*target), w) : handAt) +
        effector.positionOffset;
    if (goal != handAt) {
        detail::SolveTwoBone(*arm.upper, *arm.middle, hand, goal,
                             detail::WorldPosition(*arm.middle) - detail::WorldPosition(*arm.upper));
    }
    const float turn = target != nullptr ? engine::Mathf::Clamp01(effector.rotationWeight) * weight : 0.0f;
    if (turn > 0.0f) hand.SetRotation(engine::Quaternion::Slerp(hand.rotation(), target->rotation(), turn));
}

}  // namespace platform
