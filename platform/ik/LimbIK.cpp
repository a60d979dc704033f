/*
 * Bends a three-bone limb in world space. SetChain must come first: it stores the bones and the
 * bend they stand in. Each Solve then moves the third bone toward the target through the shared
 * two-bone solver and blends its rotation. What the result depends on goes into SolveInputs, and
 * when the memo reports a repeat the calculation is skipped. PrepareBone and BoneWritten bracket
 * the writes so that the pose cache can restore the pose from before IK.
 */
#include "platform/ik/LimbIK.h"

#include <initializer_list>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "platform/ik/detail/IKMath.h"
#include "platform/ik/detail/IKPoseCache.h"

namespace platform {

namespace {

// The middle joint's offset across the line from the first bone to the third.
engine::Vector3 JointOffset(const detail::TwoBonePose& pose) {
    // With joints at (0,0,0), (1,-1,0) and (2,0,0), the line is (1,0,0) and the offset (0,-1,0). A
    // straight limb gives zero, and SolveTwoBone then picks a perpendicular itself.
    const engine::Vector3 line = (pose.end - pose.upper).Normalized();
    const engine::Vector3 toJoint = pose.lower - pose.upper;
    return toJoint - line * engine::Vector3::Dot(toJoint, line);
}

}  // namespace

void LimbIK::SetChain(engine::Transform* bone1, engine::Transform* bone2, engine::Transform* bone3,
                      engine::Transform* root) {
    m_bone1 = bone1;
    m_bone2 = bone2;
    m_bone3 = bone3;
    m_root = root;
    if (!HasChain()) {
        engine::Log::Warning("Limb IK on '{}': the chain lacks a bone; not solving", gameObject().name());
        return;
    }
    const engine::Vector3 hint = JointOffset(detail::ReadTwoBone(*bone1, *bone2, *bone3));
    const engine::Transform* parent = bone1->parent();
    // Kept in the parent's space so that the bend follows the parent as it turns; the pose at this
    // moment decides it.
    m_parentLocalHint = parent != nullptr ? parent->InverseTransformDirection(hint) : hint;
}

engine::Vector3 LimbIK::BendHint(const engine::Vector3& animatedHint,
                                 const engine::Quaternion& animatedEnd) const {
    switch (bendModifier) {
        case LimbBendModifier::Target:
            if (const engine::Transform* goal = target.Get()) {
                // The inverse takes the hint into the end bone's own space, and the goal's
                // rotation brings it out again.
                return goal->rotation() * (engine::Quaternion::Inverse(animatedEnd) * animatedHint);
            }
            return animatedHint;
        case LimbBendModifier::Parent:
            if (const engine::Transform* parent = m_bone1->parent())
                return parent->TransformDirection(m_parentLocalHint);
            return m_parentLocalHint;
        case LimbBendModifier::Arm: {
            const engine::Transform* root = m_root.Get();
            return root != nullptr ? -root->up() : engine::Vector3::Down();
        }
        case LimbBendModifier::Goal:
            if (const engine::Transform* goal = bendGoal.Get()) {
                return engine::Vector3::Lerp(animatedHint.Normalized(),
                                             (goal->position() - m_bone1->position()).Normalized(),
                                             engine::Mathf::Clamp01(bendGoalWeight));
            }
            return animatedHint;
        case LimbBendModifier::Animation:
            break;
    }
    return animatedHint;
}

void LimbIK::Solve() {
    const engine::Transform* goal = target.Get();
    if (!HasChain() || goal == nullptr) return;
    engine::Transform& a = *m_bone1;
    engine::Transform& b = *m_bone2;
    engine::Transform& c = *m_bone3;
    const float position = engine::Mathf::Clamp01(positionWeight);
    detail::SolveInputs inputs;
    inputs.Add(position);
    inputs.Add(rotationWeight);
    inputs.Add(maintainRotationWeight);
    inputs.Add(static_cast<int>(bendModifier));
    inputs.Add(bendGoalWeight);
    inputs.Add(m_parentLocalHint);
    for (const engine::Transform* read :
         std::initializer_list<const engine::Transform*>{&c, &b, &a, goal, bendGoal.Get(), m_root.Get()})
        inputs.AddLine(read);
    // Must precede the writes: the cache takes a bone's local pose at first sight as its pose from
    // before IK.
    for (engine::Transform* bone : {&a, &b, &c})
        detail::PrepareBone(*bone);
    if (!m_memo.Repeat(inputs)) {
        const engine::Quaternion endBefore = c.rotation();
        engine::Quaternion endNow = endBefore;
        if (position > 0.0f) {
            const detail::TwoBonePose pose = detail::ReadTwoBone(a, b, c);
            const engine::Vector3 hint = BendHint(JointOffset(pose), endBefore);
            // The goal is blended, not the joint rotations: a weight of 0.5 solves for the point
            // halfway from the animated end to the target.
            endNow = detail::SolveTwoBone(m_memo, a, b, pose,
                                          engine::Vector3::Lerp(pose.end, goal->position(), position), hint) *
                     endBefore;
        }
        engine::Quaternion end =
            engine::Quaternion::Slerp(endNow, endBefore, engine::Mathf::Clamp01(maintainRotationWeight));
        // Blended last, so a full rotationWeight overrides maintainRotationWeight.
        end = engine::Quaternion::Slerp(end, goal->rotation(), engine::Mathf::Clamp01(rotationWeight));
        m_memo.SetRotation(c, end);
    }
    // Needed after a repeat too: without the written pose on record, the next restore would take
    // the IK pose for animation.
    for (engine::Transform* bone : {&a, &b, &c})
        detail::BoneWritten(*bone);
}

}  // namespace platform
