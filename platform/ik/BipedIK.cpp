/*
 * Brings the pelvis and arms of a humanoid rig to their effectors. Solve first lets the bound
 * modifiers act, then gathers weights, offsets, targets and bones as inputs and asks m_memo
 * whether they repeat. If not, the pelvis moves first and each arm is solved from its shoulder's
 * new place. Bone writes of the solve go through m_memo, between PrepareBone and BoneWritten calls
 * for the bones involved.
 */
#include "platform/ik/BipedIK.h"

#include <algorithm>
#include <array>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "platform/ik/BipedIKModifier.h"
#include "platform/ik/detail/IKMath.h"
#include "platform/ik/detail/IKPoseCache.h"

namespace platform {

namespace {

// Dereferences all three bones unchecked, so the limb must be set; Solve gets here only after
// FindReferences has confirmed both arms.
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

// Looks to the Animator only while an arm is incomplete, so a full set of arms given by hand
// stays. The lookup replaces the whole of `references`, pelvis and legs included.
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
    // A copy: a modifier may bind or unbind modifiers.
    m_running.assign(m_modifiers.begin(), m_modifiers.end());
    for (const auto& modifier : m_running) {
        // Resolved at its turn, since a modifier run earlier in this loop may have disabled or
        // destroyed this one.
        if (BipedIKModifier* live = modifier.Get(); live != nullptr && live->isActiveAndEnabled()) {
            live->Modify(*this);
        }
    }
    if (FindReferences()) {
        const float weight = engine::Mathf::Clamp01(positionWeight);
        engine::Transform* pelvis = references.pelvis.Get();
        // Gathered after the modifiers, so that their offsets count. A new value that the solve
        // reads must be added here as well, or a change in it alone would not keep m_memo from
        // repeating the earlier result.
        detail::SolveInputs inputs;
        inputs.Add(weight);
        inputs.Add(iterations);
        inputs.Add(bodyPull);
        for (const IKEffector* effector : {&leftHand, &rightHand, &body}) {
            inputs.Add(effector->positionWeight);
            inputs.Add(effector->rotationWeight);
            inputs.Add(effector->positionOffset);
            inputs.AddLine(effector->target.Get());
        }
        inputs.AddLine(pelvis);
        for (const BipedLimb* arm : {&references.leftArm, &references.rightArm}) {
            for (const engine::Transform* bone : {arm->end.Get(), arm->middle.Get(), arm->upper.Get()})
                inputs.AddLine(bone);
        }
        Prepare(references.leftArm);
        Prepare(references.rightArm);
        if (pelvis != nullptr) detail::PrepareBone(*pelvis);
        if (!m_memo.Repeat(inputs)) {
            // The body goes first because it can carry the shoulders along, and SolveHand reads
            // the arm from where they end up.
            if (pelvis != nullptr) MoveBody(*pelvis, weight);
            SolveHand(references.leftArm, leftHand, weight);
            SolveHand(references.rightArm, rightHand, weight);
        }
        // Runs after a repeat as well as after a solve, matching the PrepareBone calls above.
        if (pelvis != nullptr) detail::BoneWritten(*pelvis);
        Written(references.leftArm);
        Written(references.rightArm);
    }
    // Cleared even when no rig was found, so offsets cannot pile up from one call to the next.
    leftHand.positionOffset = rightHand.positionOffset = body.positionOffset = engine::Vector3::Zero();
}

// Adds the effector's offset in full and the way to its target by weight: with the target 2 m off,
// positionWeight 0.5 and weight 0.5, the pelvis goes 0.5 m toward it.
void BipedIK::MoveBody(engine::Transform& pelvis, float weight) {
    const engine::Vector3 pelvisAt = pelvis.position();
    engine::Vector3 move = body.positionOffset;
    if (const engine::Transform* target = body.target.Get()) {
        move += (target->position() - pelvisAt) * engine::Mathf::Clamp01(body.positionWeight) * weight;
    }
    // Unmoved, the pelvis is not written: a write would stale every pose of the rig below it.
    if (move.SqrMagnitude() > 0.0f) m_memo.SetPosition(pelvis, pelvisAt + move);
    PullBody(pelvis, weight);
}

// Sums, over both hands, how far each goal lies beyond the arm's length and moves the pelvis by
// the bodyPull share of it. For one arm of 0.6 m under the pelvis, at full weight, with a fixed
// goal 1.0 m from the shoulder and bodyPull 0.5, the first pass moves 0.2 m and the second 0.1 m.
void BipedIK::PullBody(engine::Transform& pelvis, float weight) {
    // Read once: a pull moves the pelvis, and what hangs under it, by the same offset.
    struct Reach {
        engine::Vector3 shoulder, elbow, hand, target;
        float weight;
        const IKEffector* effector;
        // An arm or target that does not hang under the pelvis stays put when it moves, so the
        // passes must not shift it.
        bool armFollows, targetFollows;
    };
    std::array<Reach, 2> reaches{};
    std::size_t count = 0;
    for (const auto& [arm, effector] :
         {std::pair{&references.leftArm, &leftHand}, std::pair{&references.rightArm, &rightHand}}) {
        const engine::Transform* target = effector->target.Get();
        const float w = engine::Mathf::Clamp01(effector->positionWeight) * weight;
        // A hand without target or weight does not pull the body, even when it has an offset.
        if (target == nullptr || w <= 0.0f) continue;
        reaches[count++] = {arm->upper->position(),
                            arm->middle->position(),
                            arm->end->position(),
                            target->position(),
                            w,
                            effector,
                            arm->upper->IsChildOf(pelvis),
                            target->IsChildOf(pelvis)};
    }
    engine::Vector3 pelvisAt = pelvis.position();
    bool pulled = false;
    const int passes = std::max(iterations, 1);
    for (int pass = 0; pass < passes; ++pass) {
        engine::Vector3 pull;
        for (std::size_t i = 0; i < count; ++i) {
            const Reach& r = reaches[i];
            const float length =
                engine::Vector3::Distance(r.shoulder, r.elbow) + engine::Vector3::Distance(r.elbow, r.hand);
            // The same goal that SolveHand aims for, so the body makes up just what the arm will
            // lack.
            const engine::Vector3 goal =
                engine::Vector3::Lerp(r.hand, r.target, r.weight) + r.effector->positionOffset;
            const engine::Vector3 toGoal = goal - r.shoulder;
            const float shortfall = toGoal.Magnitude() - length;
            if (shortfall > 0.0f) pull += toGoal.Normalized() * shortfall;
        }
        // Both hands reach, or their pulls cancel; nothing has changed, so further passes would
        // find the same.
        if (pull.SqrMagnitude() <= 0.0f) break;
        const engine::Vector3 move = pull * engine::Mathf::Clamp01(bodyPull);
        pelvisAt += move;
        pulled = true;
        for (std::size_t i = 0; i < count; ++i) {
            Reach& r = reaches[i];
            if (r.armFollows) r.shoulder += move, r.elbow += move, r.hand += move;
            if (r.targetFollows) r.target += move;
        }
    }
    // Once, after the passes: they follow the pelvis in `reaches` rather than through the rig.
    if (pulled) m_memo.SetPosition(pelvis, pelvisAt);
}

// Bends the arm to the goal, then blends the hand's rotation toward the target's. Without a target
// the offset alone still moves the hand, and no rotation of its own is written.
void BipedIK::SolveHand(const BipedLimb& arm, IKEffector& effector, float weight) {
    engine::Transform& hand = *arm.end;
    const engine::Transform* target = effector.target.Get();
    const float w = target != nullptr ? engine::Mathf::Clamp01(effector.positionWeight) * weight : 0.0f;
    const detail::TwoBonePose pose = detail::ReadTwoBone(*arm.upper, *arm.middle, hand);
    const engine::Vector3 goal =
        (target != nullptr ? engine::Vector3::Lerp(pose.end, target->position(), w) : pose.end) +
        effector.positionOffset;
    const float turn = target != nullptr ? engine::Mathf::Clamp01(effector.rotationWeight) * weight : 0.0f;
    // Read before the arm solve, which may turn the hand; handTurn, that solve's result, is put on
    // top so the Slerp starts from the hand as carried by the arm.
    const engine::Quaternion handBefore = turn > 0.0f ? hand.rotation() : engine::Quaternion::Identity();
    engine::Quaternion handTurn = engine::Quaternion::Identity();
    // A hand already at its goal leaves the arm bones unwritten and handTurn at identity.
    if (goal != pose.end)
        handTurn = detail::SolveTwoBone(m_memo, *arm.upper, *arm.middle, pose, goal, pose.lower - pose.upper);
    if (turn > 0.0f)
        m_memo.SetRotation(hand, engine::Quaternion::Slerp(handTurn * handBefore, target->rotation(), turn));
}

}  // namespace platform
