/*
 * Spreads a look-at turn over the spine and head. Solve finds the bones on first need, builds
 * parallel lists of bones and weights, and hands them to the weighted aim solver with the head as
 * the aimed bone.
 */
#include "platform/ik/LookAtIK.h"

#include <array>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "platform/ik/detail/IKMath.h"
#include "platform/ik/detail/WeightedAim.h"

namespace platform {

void LookAtIK::SetBones(std::span<engine::Transform* const> spine, engine::Transform* head) {
    m_spine.clear();
    for (engine::Transform* bone : spine) {
        // Dropping nulls here keeps them out of the count that divides bodyWeight.
        if (bone != nullptr) m_spine.emplace_back(bone);
    }
    m_head = head;
}

bool LookAtIK::FindBones() {
    if (m_head) return true;
    // Reached while there is no head, so a humanoid Animator that appears later is still picked
    // up; its bones then replace the whole spine list.
    if (const auto* animator = GetComponent<engine::Animator>(); animator != nullptr && animator->isHuman()) {
        using B = engine::HumanBodyBones;
        const std::array<engine::Transform*, 4> spine{
            animator->GetBoneTransform(B::Spine), animator->GetBoneTransform(B::Chest),
            animator->GetBoneTransform(B::UpperChest), animator->GetBoneTransform(B::Neck)};
        SetBones(spine, animator->GetBoneTransform(B::Head));
    }
    if (!m_head && !m_warnedNoHead) {
        engine::Log::Warning(
            "Look-at IK on '{}': no head bone (set bones, or a humanoid Animator); not solving",
            gameObject().name());
        m_warnedNoHead = true;
    }
    return static_cast<bool>(m_head);
}

void LookAtIK::Solve() {
    const engine::Transform* goal = target.Get();
    if (goal == nullptr || !FindBones()) return;
    m_resolved.clear();
    m_resolvedWeights.clear();
    // A bodyWeight of 0.5 over four spine bones gives each 0.125.
    const float share =
        m_spine.empty() ? 0.0f : engine::Mathf::Clamp01(bodyWeight) / static_cast<float>(m_spine.size());
    for (const auto& bone : m_spine) {
        m_resolved.push_back(bone.Get());
        m_resolvedWeights.push_back(share);
    }
    // The head goes last, after the spine has taken its part of the turn.
    m_resolved.push_back(m_head.Get());
    m_resolvedWeights.push_back(engine::Mathf::Clamp01(headWeight));
    detail::SolveWeightedAim(m_resolved, m_resolvedWeights, *m_head, goal->position(),
                             {headAxis, positionWeight, clampWeight, iterations, 0.2f}, m_memo);
}

}  // namespace platform
