/*
 * Keeps a filtered bone chain with one weight per bone and hands both to the weighted aim solver,
 * together with the authored limits. SetChain must run before Solve has any effect, and it resets
 * weights set earlier.
 */
#include "platform/ik/AimIK.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "platform/ik/detail/IKMath.h"
#include "platform/ik/detail/WeightedAim.h"

namespace platform {

void AimIK::SetChain(std::span<engine::Transform* const> bones, engine::Transform* root) {
    m_bones.clear();
    m_weights.clear();
    for (engine::Transform* bone : bones) {
        if (bone == nullptr) continue;
        if (root != nullptr && !bone->IsChildOf(*root)) {
            engine::Log::Warning("Aim IK on '{}': bone '{}' is not under '{}'; left out of the chain",
                                 gameObject().name(), bone->gameObject().name(), root->gameObject().name());
            continue;
        }
        // Both lists grow together, so m_weights[i] belongs to m_bones[i] and a skipped bone takes
        // no index.
        m_bones.emplace_back(bone);
        m_weights.push_back(1.0f);
    }
}

void AimIK::SetBoneWeight(int index, float weight) {
    if (index < 0 || index >= boneCount()) return;
    m_weights[static_cast<std::size_t>(index)] = engine::Mathf::Clamp01(weight);
}

void AimIK::Solve() {
    const engine::Transform* goal = target.Get();
    const engine::Transform* aimed = aimTransform.Get();
    if (goal == nullptr || aimed == nullptr || m_bones.empty()) return;
    // Handles are resolved anew for each solve; every bone keeps its slot, so m_resolved stays
    // aligned with m_weights.
    m_resolved.clear();
    for (const auto& bone : m_bones)
        m_resolved.push_back(bone.Get());
    detail::SolveWeightedAim(m_resolved, m_weights, *aimed, goal->position(),
                             {axis, positionWeight, clampWeight, iterations, toleranceDegrees}, m_memo);
}

}  // namespace platform
