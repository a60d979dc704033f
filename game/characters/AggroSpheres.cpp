/*
 * Answers a sphere query by walking the team rosters and measuring the distance to each
 * character's aggro sphere. Matches are gathered in the shared s_hits, sorted, stripped of
 * duplicates and cut to the capacity. The returned span looks into that vector, so another call
 * overwrites the earlier result.
 */
#include "game/characters/AggroSpheres.h"

#include <algorithm>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/math/Bounds.h"
#include "engine/physics/SphereCollider.h"
#include "game/characters/AIControl.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/ITeamRosters.h"
#include "game/core/Provider.h"

namespace game {
namespace {

constexpr float kMinQueryRadius = 1e-4f;  // m: the physics world's smallest query sphere

}  // namespace

std::span<const AggroSphereHit> AggroSpheres::Overlap(const engine::Vector3& centre, float radius,
                                                      int layerMask, std::size_t capacity) {
    s_hits.clear();
    ITeamRosters* rosters = Provider<ITeamRosters>::Get();
    // Written as a negation so that a NaN radius is turned away along with negative ones.
    if (rosters == nullptr || !(radius >= 0.0f)) return {};
    const float reach = std::max(radius, kMinQueryRadius);
    // Unsigned, so that testing layer 31 does not shift into a sign bit.
    const auto mask = static_cast<unsigned>(layerMask);
    for (auto& [team, roster] : rosters->Rosters()) {
        for (const engine::Handle<CharacterControl>& member : roster.Characters) {
            const CharacterControl* owner = member.Get();
            const AIControl* ai = owner != nullptr ? owner->AiControl.Get() : nullptr;
            const engine::SphereCollider* sphere = ai != nullptr ? ai->SelfCollider.Get() : nullptr;
            // Only the AI object's own sphere leads the physics world back to its AIControl.
            if (sphere == nullptr || &sphere->gameObject() != &ai->gameObject() ||
                !sphere->isActiveAndEnabled() ||
                (mask & (1u << static_cast<unsigned>(sphere->gameObject().layer()))) == 0)
                continue;
            CharacterControl* character = ai->CharacterControl.Get();
            if (character == nullptr) continue;
            // A sphere's bounding box reaches one world radius along each axis, so extents.x is
            // that radius. With centres 5 m apart and a radius of 3 m the distance is 2 m, which a
            // query radius of 2 m just touches.
            const engine::Bounds bounds = sphere->bounds();
            const float distance =
                std::max(0.0f, engine::Vector3::Distance(centre, bounds.center) - bounds.extents.x);
            if (distance <= reach) s_hits.push_back({character, sphere, distance, sphere->GetInstanceID()});
        }
    }
    // Two entries for one collider share distance and id, so sorting puts them side by side, as
    // std::unique requires.
    std::sort(s_hits.begin(), s_hits.end(), [](const AggroSphereHit& a, const AggroSphereHit& b) {
        return std::tie(a.distance, a.colliderId) < std::tie(b.distance, b.colliderId);
    });
    // A character listed by two rosters is one sphere.
    s_hits.erase(std::unique(s_hits.begin(), s_hits.end(),
                             [](const AggroSphereHit& a, const AggroSphereHit& b) {
                                 return a.colliderId == b.colliderId;
                             }),
                 s_hits.end());
    // Cut after sorting and deduplication, so the nearest spheres stay and duplicates take up no
    // places.
    if (s_hits.size() > capacity) s_hits.resize(capacity);
    return s_hits;
}

}  // namespace game
