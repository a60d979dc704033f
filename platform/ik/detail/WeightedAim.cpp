#include "platform/ik/detail/WeightedAim.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "platform/ik/detail/IKPoseCache.h"

namespace platform::detail {

namespace {

// The bits of everything an aim reads, in a fixed order: the settings, the target, the aimed transform's
// pose, and for each bone its pose, the world rotation its parent has before the aim, and the line of
// parents up to the root with the local rotations of those outside the chain (through which the bones'
// rotations are set).
class AimInputs {
public:
    explicit AimInputs(std::vector<std::uint32_t>& bits) : m_bits(bits) { m_bits.clear(); }

    void Add(float value) { m_bits.push_back(std::bit_cast<std::uint32_t>(value)); }
    void Add(int value) { m_bits.push_back(static_cast<std::uint32_t>(value)); }
    void Add(const engine::Vector3& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    void Add(const engine::Quaternion& q) {
        Add(q.x);
        Add(q.y);
        Add(q.z);
        Add(q.w);
    }
    void Add(const void* pointer) {
        const auto address = reinterpret_cast<std::uintptr_t>(pointer);
        m_bits.push_back(static_cast<std::uint32_t>(address));
        m_bits.push_back(static_cast<std::uint32_t>(static_cast<std::uint64_t>(address) >> 32));
    }

    void AddLineOfParents(const engine::Transform& from, std::span<engine::Transform* const> chain) {
        for (const engine::Transform* t = from.parent(); t != nullptr; t = t->parent()) {
            Add(t);
            if (std::find(chain.begin(), chain.end(), t) == chain.end()) Add(t->localRotation());
        }
        Add(static_cast<const void*>(nullptr));
    }

private:
    std::vector<std::uint32_t>& m_bits;
};

}  // namespace

void SolveWeightedAim(std::span<engine::Transform* const> bones, std::span<const float> weights,
                      const engine::Transform& aimed, const engine::Vector3& target,
                      const AimSettings& settings, AimMemo& memo) {
    const float weight = engine::Mathf::Clamp01(settings.positionWeight);
    if (weight <= 0.0f) return;
    // Kept allocated between solves, which run one at a time on a thread.
    static thread_local std::vector<engine::Quaternion> before;
    static thread_local std::vector<std::uint32_t> bits;
    before.clear();
    AimInputs inputs(bits);
    inputs.Add(settings.axis);
    inputs.Add(settings.clampWeight);
    inputs.Add(settings.iterations);
    inputs.Add(settings.toleranceDegrees);
    inputs.Add(target);
    for (engine::Transform* bone : bones) {
        if (bone != nullptr) PrepareBone(*bone);
        before.push_back(bone != nullptr ? bone->localRotation() : engine::Quaternion::Identity());
    }
    const engine::Vector3 aimedPosition = aimed.position();
    const engine::Quaternion aimedRotation = aimed.rotation();
    inputs.Add(&aimed);
    inputs.Add(aimedPosition);
    inputs.Add(aimedRotation);
    inputs.AddLineOfParents(aimed, bones);
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const engine::Transform* bone = bones[i];
        inputs.Add(bone);
        inputs.Add(weights[i]);
        if (bone == nullptr) continue;
        inputs.Add(bone->position());
        inputs.Add(bone->rotation());
        inputs.Add(bone->parent() != nullptr ? bone->parent()->rotation() : engine::Quaternion::Identity());
        inputs.AddLineOfParents(*bone, bones);
    }
    if (bits != memo.inputs) {
        const engine::Vector3 aimAt =
            ClampedAimTarget(aimedPosition, aimedRotation * settings.axis, target, settings.clampWeight);
        SolveAimChain(bones, weights, aimed, aimedPosition, aimedRotation, settings.axis, aimAt,
                      settings.iterations, settings.toleranceDegrees, memo.writes);
        memo.inputs.swap(bits);
    }
    for (const AimWrite& write : memo.writes)
        write.bone->SetRotation(write.rotation);
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones[i] == nullptr) continue;
        if (weight < 1.0f) {
            bones[i]->SetLocalRotation(
                engine::Quaternion::Slerp(before[i], bones[i]->localRotation(), weight));
        }
        BoneWritten(*bones[i]);
    }
}

}  // namespace platform::detail
