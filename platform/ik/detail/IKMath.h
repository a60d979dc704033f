#pragma once

#include <span>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "platform/ik/detail/SolveMemo.h"

namespace platform::detail {

// The world poses a two-bone solve starts from, read once: the three joints' positions and the first two
// bones' rotations.
struct TwoBonePose {
    engine::Vector3 upper, lower, end;
    engine::Quaternion upperRotation, lowerRotation;
};
TwoBonePose ReadTwoBone(const engine::Transform& upper, const engine::Transform& lower,
                        const engine::Transform& end);

// Turns `upper` and `lower`, standing as `pose` says, so that the end reaches `goal` (clamped to the
// limb's reach), the middle joint bending toward `bendHint` (a direction; only its part across the limb
// counts), writing through `writes`. Returns the world turn the end took with them (identity when nothing
// moved).
engine::Quaternion SolveTwoBone(SolveMemo& writes, engine::Transform& upper, engine::Transform& lower,
                                const TwoBonePose& pose, const engine::Vector3& goal,
                                const engine::Vector3& bendHint);

// Where to aim so that an aim at `target`, `clampWeight` (0 free .. 1 no turn at all) held back toward
// `currentDirection`, turns less the further behind the target lies.
engine::Vector3 ClampedAimTarget(const engine::Vector3& origin, const engine::Vector3& currentDirection,
                                 const engine::Vector3& target, float clampWeight);

// A bone's world rotation as an aim leaves it.
struct AimWrite {
    engine::Transform* bone;
    engine::Quaternion rotation;
};

// Turns `bones` (nullptr left out), root first, so that `aimed`'s local `axis` points at `target`: each pass
// turns every bone by its weight's share of the turn still needed, for at most `iterations` passes or until
// the aim is within `toleranceDegrees`.
// `aimedPosition` and `aimedRotation` are the aimed transform's world pose as it stands. Nothing is written:
// `writes` receives each bone's world rotation, shallowest bone first, the order in which to set them so
// that each bone's parent already stands where it ends.
void SolveAimChain(std::span<engine::Transform* const> bones, std::span<const float> weights,
                   const engine::Transform& aimed, const engine::Vector3& aimedPosition,
                   const engine::Quaternion& aimedRotation, const engine::Vector3& axis,
                   const engine::Vector3& target, int iterations, float toleranceDegrees,
                   std::vector<AimWrite>& writes);

}  // namespace platform::detail
