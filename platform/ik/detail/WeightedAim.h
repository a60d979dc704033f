#pragma once

#include <span>

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "platform/ik/detail/SolveMemo.h"

namespace platform::detail {

struct AimSettings {
    engine::Vector3 axis;         // in the aimed transform's local space
    float positionWeight = 1.0f;  // 0..1: from the pose before IK to the full aim
    float clampWeight = 0.0f;     // 0..1, as ClampedAimTarget
    int iterations = 1;
    float toleranceDegrees = 0.2f;
};

// The aim of AimIK and LookAtIK: each bone (nullptr left out) back to its pose before IK, the weighted
// chain turned toward `target` (held back by the clamp), then blended by the position weight. An aim from
// the very inputs of the last one through `memo` turns the bones as that one did, without the passes.
void SolveWeightedAim(std::span<engine::Transform* const> bones, std::span<const float> weights,
                      const engine::Transform& aimed, const engine::Vector3& target,
                      const AimSettings& settings, SolveMemo& memo);

}  // namespace platform::detail
