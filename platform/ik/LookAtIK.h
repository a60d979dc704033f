#pragma once

#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "platform/ik/detail/WeightedAim.h"

namespace platform {

// Turns the spine and the head so that the head looks at the target: the spine bones share bodyWeight, the
// head takes headWeight. Bones come from SetBones, or when none are set from the humanoid Animator on the
// same object (Spine, Chest, UpperChest, Neck; Head); without a head it warns once and does nothing. Runs
// only when Solve is called.
class LookAtIK final : public engine::Behaviour {
public:
    engine::Handle<engine::Transform> target;
    float positionWeight = 1.0f;                            // 0..1
    float headWeight = 1.0f;                                // 0..1
    float bodyWeight = 0.5f;                                // 0..1, shared by the spine bones
    float clampWeight = 0.5f;                               // 0..1, as AimIK's
    engine::Vector3 headAxis = engine::Vector3::Forward();  // the head's looking axis, in its local space
    int iterations = 4;

    // Spine bones root first (nullptr left out) and the head.
    void SetBones(std::span<engine::Transform* const> spine, engine::Transform* head);

    void Solve();

private:
    bool FindBones();

    std::vector<engine::Handle<engine::Transform>> m_spine;
    engine::Handle<engine::Transform> m_head;
    bool m_warnedNoHead = false;
    // The bones and weights of the current solve, kept allocated.
    std::vector<engine::Transform*> m_resolved;
    std::vector<float> m_resolvedWeights;
    detail::SolveMemo m_memo;
};

}  // namespace platform
