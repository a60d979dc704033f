#pragma once

#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "platform/ik/detail/WeightedAim.h"

namespace platform {

// Turns a weighted chain of bones (spine to hand) so that an axis of the aimed transform (a barrel) points
// at the target. Runs only when Solve is called.
class AimIK final : public engine::Behaviour {
public:
    engine::Handle<engine::Transform> target;
    engine::Handle<engine::Transform> aimTransform;  // the aimed transform; a child of the chain's last bone
    engine::Vector3 axis = engine::Vector3::Forward();  // in aimTransform's local space
    float positionWeight = 1.0f;                        // 0..1: from the pose before IK to the full aim
    float clampWeight =
        0.1f;             // 0..1: 0 turns freely; higher holds back targets far round; 1 turns not at all
    int iterations = 10;  // passes over the chain at most
    float toleranceDegrees =
        0.2f;  // an aim this close stops the passes (float angles are good to about 0.05)

    // The chain, root first; nullptr entries are left out, so bone indices count the bones kept. Bones
    // outside `root` (when given) are left out with a warning. Every bone weighs 1 until set.
    void SetChain(std::span<engine::Transform* const> bones, engine::Transform* root);
    int boneCount() const { return static_cast<int>(m_bones.size()); }
    // 0..1; an index outside the chain is ignored.
    void SetBoneWeight(int index, float weight);
    // 0 for an index outside the chain.
    float boneWeight(int index) const {
        return index >= 0 && index < boneCount() ? m_weights[static_cast<std::size_t>(index)] : 0.0f;
    }

    void Solve();

private:
    std::vector<engine::Handle<engine::Transform>> m_bones;
    std::vector<float> m_weights;
    std::vector<engine::Transform*> m_resolved;  // the bones of the current solve, kept allocated
    detail::SolveMemo m_memo;
};

}  // namespace platform
