/*
 * Geometry shared by the IK solvers, worked out on copies of world poses. SolveTwoBone places the
 * middle joint by the law of cosines and turns the two upper bones to match, writing through the
 * memo. ClampedAimTarget pulls a target round toward the current direction. SolveAimChain turns a
 * weighted chain step by step and only lists the resulting rotations, leaving the caller to set
 * them in the given order.
 */
#include "platform/ik/detail/IKMath.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/math/Mathf.h"

namespace platform::detail {

namespace {

// Compared with lengths and with squared lengths alike; as a squared length it stands for about
// 0.003.
constexpr float kTiny = 1e-5f;

engine::Vector3 AnyPerpendicular(const engine::Vector3& direction) {
    const engine::Vector3 across = engine::Vector3::Cross(direction, engine::Vector3::Up());
    // A direction along Up has no cross product with it, but then it cannot also lie along Right.
    return across.SqrMagnitude() > kTiny ? across
                                         : engine::Vector3::Cross(direction, engine::Vector3::Right());
}

// `weight` times the turn from `from` to `to`, about `across` (their cross product, or any perpendicular when
// they are parallel): Quaternion::AngleAxis(Vector3::Angle(from, to) * weight, across) without the degrees.
engine::Quaternion PartialTurn(const engine::Vector3& from, const engine::Vector3& to,
                               const engine::Vector3& across, float weight) {
    const float lengths = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    const float acrossLength = across.Magnitude();
    if (lengths < 1e-15f || acrossLength == 0.0f) return engine::Quaternion::Identity();
    // A quaternion holds half the angle: a right angle at weight 0.5 gives 22.5 degrees here, a
    // turn of 45. The clamp keeps rounding from pushing the acos argument out of its domain.
    const float half =
        0.5f * weight * std::acos(std::clamp(engine::Vector3::Dot(from, to) / lengths, -1.0f, 1.0f));
    const engine::Vector3 axis = across * (std::sin(half) / acrossLength);
    return {axis.x, axis.y, axis.z, std::cos(half)};
}

// Vector3::Angle(from, to) <= degrees, without the arc cosine: `cosine` is cos(degrees).
bool WithinAngle(const engine::Vector3& from, const engine::Vector3& to, float degrees, float cosine) {
    if (degrees < 0.0f) return false;
    const float lengths = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (lengths < 1e-15f || degrees >= 180.0f) return true;
    // Cosine falls as the angle grows, hence the reversed comparison.
    return engine::Vector3::Dot(from, to) / lengths >= cosine;
}

}  // namespace

TwoBonePose ReadTwoBone(const engine::Transform& upper, const engine::Transform& lower,
                        const engine::Transform& end) {
    return {upper.position(), lower.position(), end.position(), upper.rotation(), lower.rotation()};
}

engine::Quaternion SolveTwoBone(SolveMemo& writes, engine::Transform& upper, engine::Transform& lower,
                                const TwoBonePose& pose, const engine::Vector3& goal,
                                const engine::Vector3& bendHint) {
    const engine::Vector3& a = pose.upper;
    const engine::Vector3& b = pose.lower;
    const float upperLength = engine::Vector3::Distance(a, b);
    const float lowerLength = engine::Vector3::Distance(b, pose.end);
    const engine::Vector3 toGoal = goal - a;
    const float distance = toGoal.Magnitude();
    if (upperLength < kTiny || lowerLength < kTiny || distance < kTiny) return engine::Quaternion::Identity();
    const engine::Vector3 direction = toGoal / distance;
    // Keeps the triangle from closing flat. Bones of 0.3 and 0.25 reach from just over 0.05 to
    // just under 0.55, so a goal 1 away is approached along its direction only.
    const float reach = engine::Mathf::Clamp(distance, std::fabs(upperLength - lowerLength) + kTiny,
                                             upperLength + lowerLength - kTiny);

    engine::Vector3 bend = bendHint - direction * engine::Vector3::Dot(bendHint, direction);
    // A hint that is zero or runs along the limb names no side, and normalizing it would give no
    // usable direction.
    if (bend.SqrMagnitude() < kTiny) bend = AnyPerpendicular(direction);
    bend = bend.Normalized();
    // Law of cosines for the angle at the first joint. Lengths 3 and 4 with a reach of 5 give (9 +
    // 25 - 16) / 30 = 0.6 and a sine of 0.8, so the joint sits 1.8 along the direction and 2.4 to
    // the bend side.
    const float cosine =
        engine::Mathf::Clamp((upperLength * upperLength + reach * reach - lowerLength * lowerLength) /
                                 (2.0f * upperLength * reach),
                             -1.0f, 1.0f);
    const float sine = std::sqrt(1.0f - cosine * cosine);
    const engine::Vector3 joint = a + direction * (upperLength * cosine) + bend * (upperLength * sine);

    // The upper turn swings everything below it about `a`; the lower bone's pose follows from it.
    const engine::Quaternion upperTurn = engine::Quaternion::FromToRotation(b - a, joint - a);
    writes.SetRotation(upper, upperTurn * pose.upperRotation);
    const engine::Vector3 moved = a + upperTurn * (b - a);
    const engine::Vector3 endMoved = a + upperTurn * (pose.end - a);
    // Measured from where the upper turn has carried the joint and the end; the original positions
    // would count that turn twice.
    const engine::Quaternion lowerTurn =
        engine::Quaternion::FromToRotation(endMoved - moved, a + direction * reach - moved);
    writes.SetRotation(lower, lowerTurn * (upperTurn * pose.lowerRotation));
    // The right-hand factor acts first: the upper turn, then the lower.
    return lowerTurn * upperTurn;
}

engine::Vector3 ClampedAimTarget(const engine::Vector3& origin, const engine::Vector3& currentDirection,
                                 const engine::Vector3& target, float clampWeight) {
    const engine::Vector3 toTarget = target - origin;
    const float clamp = engine::Mathf::Clamp01(clampWeight);
    if (clamp <= 0.0f || toTarget.SqrMagnitude() < kTiny || currentDirection.SqrMagnitude() < kTiny)
        return target;
    // 1 straight ahead, 0 straight behind: a target further round than (1 - clamp) x 180 degrees is held
    // back.
    const float ahead = 1.0f - engine::Vector3::Angle(currentDirection, toTarget) / 180.0f;
    // With a clamp of 0.5 and a target 135 degrees round, ahead is 0.25 and the share 1 - 0.25 /
    // 0.75 = 2/3, so the aim stops at 90 degrees. The first case avoids dividing by zero straight
    // ahead.
    const float share =
        ahead >= 1.0f ? 1.0f : engine::Mathf::Clamp01(1.0f - (clamp - ahead) / (1.0f - ahead));
    const engine::Vector3 direction =
        engine::Vector3::Slerp(currentDirection.Normalized(), toTarget.Normalized(), share);
    // The target's distance is kept; only its direction changes.
    return origin + direction * toTarget.Magnitude();
}

namespace {

// The aim solve's working lists, kept allocated between solves: solves run one at a time on a thread.
struct AimChainScratch {
    struct Pose {
        engine::Transform* bone;
        float weight;
        engine::Vector3 position;
        engine::Quaternion rotation;
    };
    std::vector<Pose> chain;
    std::vector<char> below, aimedBelow;
    std::vector<std::pair<int, std::size_t>> order;

    static AimChainScratch& Get() {
        // One per thread, so solves on different threads don't share lists. A solve started inside
        // another on the same thread would overwrite them.
        static thread_local AimChainScratch scratch;
        return scratch;
    }
};

}  // namespace

void SolveAimChain(std::span<engine::Transform* const> bones, std::span<const float> weights,
                   const engine::Transform& aimed, const engine::Vector3& aimedPosition,
                   const engine::Quaternion& aimedRotation, const engine::Vector3& axis,
                   const engine::Vector3& target, int iterations, float toleranceDegrees,
                   std::vector<AimWrite>& writes) {
    // World poses are followed here as the bones turn: a turn of bone i about its position moves every chain
    // bone below it and the aimed transform, when it is below it.
    AimChainScratch& scratch = AimChainScratch::Get();
    std::vector<AimChainScratch::Pose>& chain = scratch.chain;
    chain.clear();
    for (std::size_t i = 0; i < bones.size(); ++i) {
        // Nulls drop out together with their weights, so from here on indices refer to the chain,
        // not to `bones`; `weights` must be at least as long as `bones`.
        if (bones[i] != nullptr) {
            chain.push_back(AimChainScratch::Pose{bones[i], engine::Mathf::Clamp01(weights[i]),
                                                  bones[i]->position(), bones[i]->rotation()});
        }
    }
    const std::size_t count = chain.size();
    std::vector<char>& below = scratch.below;  // below[i * count + j]: bone j lies under bone i
    below.assign(count * count, 0);
    std::vector<char>& aimedBelow = scratch.aimedBelow;
    aimedBelow.assign(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        aimedBelow[i] = aimed.IsChildOf(*chain[i].bone);
        for (std::size_t j = 0; j < count; ++j) {
            // The bone itself is left out because its own rotation is updated separately in the
            // pass.
            below[i * count + j] = j != i && chain[j].bone->IsChildOf(*chain[i].bone);
        }
    }
    const float toleranceCosine = std::cos(toleranceDegrees * engine::Mathf::Deg2Rad);
    engine::Vector3 aimedAt = aimedPosition;
    engine::Quaternion aimedTurned = aimedRotation;

    for (int pass = 0; pass < iterations; ++pass) {
        for (std::size_t i = 0; i < count; ++i) {
            if (chain[i].weight <= 0.0f) continue;
            // Measured afresh for each bone, since the turn before it has moved the aim. With a
            // far target 90 degrees off and weights of 0.5, the first bone takes about 45 degrees
            // and the second about 22.5.
            const engine::Vector3 toTarget = target - aimedAt;
            if (toTarget.SqrMagnitude() < kTiny) break;
            const engine::Vector3 direction = aimedTurned * axis;
            engine::Vector3 across = engine::Vector3::Cross(direction, toTarget);
            // Parallel directions give no axis; when they point opposite ways the half turn still
            // needs one.
            if (across.SqrMagnitude() < 1e-12f) across = AnyPerpendicular(direction);
            const engine::Quaternion turn = PartialTurn(direction, toTarget, across, chain[i].weight);
            const engine::Vector3 pivot = chain[i].position;
            chain[i].rotation = turn * chain[i].rotation;
            for (std::size_t j = 0; j < count; ++j) {
                if (!below[i * count + j]) continue;
                chain[j].position = pivot + turn * (chain[j].position - pivot);
                chain[j].rotation = turn * chain[j].rotation;
            }
            // A bone that is not above the aimed transform turns without changing the aim.
            if (aimedBelow[i]) {
                aimedAt = pivot + turn * (aimedAt - pivot);
                aimedTurned = turn * aimedTurned;
            }
        }
        // Tested after a full pass, so the weighted bones turn at least once even when the aim
        // already fits.
        if (WithinAngle(aimedTurned * axis, target - aimedAt, toleranceDegrees, toleranceCosine)) break;
    }
    std::vector<std::pair<int, std::size_t>>& order = scratch.order;
    order.clear();
    for (std::size_t i = 0; i < count; ++i) {
        int depth = 0;
        // Depth is the number of ancestors up to the scene root, so bones on separate branches can
        // be ordered too.
        for (const engine::Transform* t = chain[i].bone->parent(); t != nullptr; t = t->parent())
            ++depth;
        order.emplace_back(depth, i);
    }
    // A handful of bones: an insertion sort keeps equal depths in chain order without the buffer that
    // std::stable_sort takes for itself on every call.
    for (std::size_t i = 1; i < order.size(); ++i) {
        for (std::size_t j = i; j > 0 && order[j].first < order[j - 1].first; --j)
            std::swap(order[j], order[j - 1]);
    }
    writes.clear();
    // Bones of zero weight are listed as well, because a turn above them may have changed their
    // world rotation.
    for (const auto& [depth, i] : order)
        writes.push_back({chain[i].bone, chain[i].rotation});
}

}  // namespace platform::detail
