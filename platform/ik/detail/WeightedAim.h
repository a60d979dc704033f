#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "platform/ik/detail/IKMath.h"

namespace platform::detail {

struct AimSettings {
    engine::Vector3 axis;         // in the aimed transform's local space
    float positionWeight = 1.0f;  // 0..1: from the pose before IK to the full aim
    float clampWeight = 0.0f;     // 0..1, as ClampedAimTarget
    int iterations = 1;
    float toleranceDegrees = 0.2f;
};

// One solver's last aim: everything it was worked out from, bit for bit, and the world rotations it gave. An
// aim from the very same poses toward the very same target (a character standing still, aiming at what
// stands still) turns the bones exactly as that one did, so it sets those rotations again without the
// passes.
struct AimMemo {
    std::vector<std::uint32_t> inputs;
    std::vector<AimWrite> writes;
};

// The aim of AimIK and LookAtIK: each bone (nullptr left out) back to its pose before IK, the weighted
// chain turned toward `target` (held back by the clamp), then blended by the position weight.
void SolveWeightedAim(std::span<engine::Transform* const> bones, std::span<const float> weights,
                      const engine::Transform& aimed, const engine::Vector3& target,
                      const AimSettings& settings, AimMemo& memo);

}  // namespace platform::detail
