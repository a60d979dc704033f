/*
 * Plants a biped's feet by lowering the pelvis and bending each leg with a two-bone solve. The
 * legs come from the bound BipedIK's references; while the pelvis or a leg bone is unset, Solve
 * does nothing. As in BipedIK, m_memo may repeat a solve whose inputs match, and the bones go
 * through PrepareBone before and BoneWritten after.
 */
#include "platform/ik/Grounder.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "platform/ik/BipedIK.h"
#include "platform/ik/detail/IKMath.h"
#include "platform/ik/detail/IKPoseCache.h"

namespace platform {

namespace {

// How far the ground lies above (+) or below (-) the foot, within maxStep; 0 without ground.
float GroundOffset(const engine::Transform& foot, float maxStep, int layers) {
    engine::RaycastHit hit;
    // Starts above the foot so that higher ground is found too: with maxStep 0.5 the ray covers
    // 0.5 m above the foot to 0.5 m below.
    const engine::Ray ray(foot.position() + engine::Vector3::Up() * maxStep, engine::Vector3::Down());
    if (!engine::Physics::Raycast(ray, hit, 2.0f * maxStep, layers)) return 0.0f;
    return engine::Mathf::Clamp(hit.point.y - foot.position().y, -maxStep, maxStep);
}

}  // namespace

void Grounder::Bind(BipedIK& ik) {
    m_ik = &ik;
}

void Grounder::Solve() {
    // Reset before the early returns, so a skipped solve reports 0.
    m_pelvisOffset = 0.0f;
    BipedIK* ik = m_ik.Get();
    if (!enabled() || ik == nullptr) return;
    const BipedReferences& rig = ik->references;
    engine::Transform* pelvis = rig.pelvis.Get();
    if (pelvis == nullptr || !rig.leftLeg.IsSet() || !rig.rightLeg.IsSet()) return;
    const float w = engine::Mathf::Clamp01(weight);
    const float left = GroundOffset(*rig.leftLeg.end, maxStep, layers) * w;
    const float right = GroundOffset(*rig.rightLeg.end, maxStep, layers) * w;
    // Offsets of -0.2 and 0.1 give -0.2; 0.1 and 0.3 give 0, since the pelvis never rises and the
    // legs bend instead.
    m_pelvisOffset = std::min({left, right, 0.0f});
    detail::SolveInputs inputs;
    // These already carry weight, maxStep and the ground found, which therefore need no entry of
    // their own.
    inputs.Add(left);
    inputs.Add(right);
    inputs.AddLine(pelvis);
    for (const BipedLimb* leg : {&rig.leftLeg, &rig.rightLeg}) {
        for (engine::Transform* bone : {leg->end.Get(), leg->middle.Get(), leg->upper.Get()}) {
            inputs.AddLine(bone);
            detail::PrepareBone(*bone);
        }
    }
    detail::PrepareBone(*pelvis);
    if (!m_memo.Repeat(inputs)) {
        // Both goals are taken before the pelvis moves, as feet under it would carry the drop into
        // them.
        const engine::Vector3 leftGoal = rig.leftLeg.end->position() + engine::Vector3::Up() * left;
        const engine::Vector3 rightGoal = rig.rightLeg.end->position() + engine::Vector3::Up() * right;
        m_memo.SetPosition(*pelvis, pelvis->position() + engine::Vector3::Up() * m_pelvisOffset);
        for (const auto& [leg, goal] :
             {std::pair{&rig.leftLeg, leftGoal}, std::pair{&rig.rightLeg, rightGoal}}) {
            // Read after the pelvis move, so the leg bends from its lowered hip.
            const detail::TwoBonePose pose = detail::ReadTwoBone(*leg->upper, *leg->middle, *leg->end);
            detail::SolveTwoBone(m_memo, *leg->upper, *leg->middle, pose, goal, pose.lower - pose.upper);
        }
    }
    detail::BoneWritten(*pelvis);
    for (const BipedLimb* leg : {&rig.leftLeg, &rig.rightLeg}) {
        for (engine::Transform* bone : {leg->upper.Get(), leg->middle.Get(), leg->end.Get()})
            detail::BoneWritten(*bone);
    }
}

}  // namespace platform
