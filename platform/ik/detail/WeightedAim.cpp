/*
 * Turns a weighted chain of bones so that the aimed transform points at a target. It gathers the
 * inputs, lets the memo replay an identical solve, and otherwise runs the aim passes and blends
 * the outcome with the starting pose. Bones are reported to the pose cache at the end on both
 * paths, because a replay writes them too.
 */
#include "platform/ik/detail/WeightedAim.h"

#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "platform/ik/detail/IKMath.h"
#include "platform/ik/detail/IKPoseCache.h"

namespace platform::detail {

void SolveWeightedAim(std::span<engine::Transform* const> bones, std::span<const float> weights,
                      const engine::Transform& aimed, const engine::Vector3& target,
                      const AimSettings& settings, SolveMemo& memo) {
    const float weight = engine::Mathf::Clamp01(settings.positionWeight);
    // Leaves before any bone is prepared or written, so a zero weight touches none.
    if (weight <= 0.0f) return;
    SolveInputs inputs;
    inputs.Add(settings.axis);
    inputs.Add(weight);
    inputs.Add(settings.clampWeight);
    inputs.Add(settings.iterations);
    inputs.Add(settings.toleranceDegrees);
    inputs.Add(target);
    inputs.AddLine(&aimed);
    for (std::size_t i = 0; i < bones.size(); ++i) {
        inputs.AddLine(bones[i]);
        inputs.Add(weights[i]);
        if (bones[i] != nullptr) PrepareBone(*bones[i]);
    }
    if (!memo.Repeat(inputs)) {
        // Kept allocated between solves, which run one at a time on a thread.
        static thread_local std::vector<engine::Quaternion> before;
        static thread_local std::vector<AimWrite> writes;
        before.clear();
        // Identity stands in for a null bone so that indexes here match those of bones.
        for (engine::Transform* bone : bones)
            before.push_back(bone != nullptr ? bone->localRotation() : engine::Quaternion::Identity());
        const engine::Vector3 aimedPosition = aimed.position();
        const engine::Quaternion aimedRotation = aimed.rotation();
        const engine::Vector3 aimAt =
            ClampedAimTarget(aimedPosition, aimedRotation * settings.axis, target, settings.clampWeight);
        SolveAimChain(bones, weights, aimed, aimedPosition, aimedRotation, settings.axis, aimAt,
                      settings.iterations, settings.toleranceDegrees, writes);
        for (const AimWrite& write : writes)
            memo.SetRotation(*write.bone, write.rotation);
        // Local rotations are blended because a bone's own does not change when its parent turns.
        // At weight 0.25 a bone ends a quarter of the way from its starting rotation to the full
        // aim. These writes follow the full aim's in the memo, so a replay ends on the blend too.
        if (weight < 1.0f) {
            for (std::size_t i = 0; i < bones.size(); ++i) {
                if (bones[i] == nullptr) continue;
                memo.SetLocalRotation(
                    *bones[i], engine::Quaternion::Slerp(before[i], bones[i]->localRotation(), weight));
            }
        }
    }
    for (engine::Transform* bone : bones) {
        if (bone != nullptr) BoneWritten(*bone);
    }
}

}  // namespace platform::detail
