#pragma once

#include <cstdint>

#include "engine/physics/detail/BulletWorld.h"
#include "engine/physics/detail/FlatHashMap.h"
#include "engine/physics/detail/IgnoredPairs.h"
#include "engine/physics/detail/LayerMatrix.h"

namespace engine::detail {

class BodyState;
class ColliderState;
class PhysicsRegistry;

// Who collides with whom. Two colliders collide when they belong to different bodies (or one to none, but
// not both), their layers collide, the pair is not ignored, neither body has detection off, and - unless one
// of them is a trigger - at least one of them is on a dynamic body.
//
// What two objects' colliders decide between them (all but the bodies' detection and kinds, read each time)
// is remembered per pair of objects, until the registry changes (a collider or body comes, goes, is switched
// or reshaped, changes layer or body) or the layers or ignored pairs do.
class CollisionRules final : public PairFilter {
public:
    // Pairs that MayPair refused (their layers never collide, or neither side is a trigger or dynamic) are
    // not asked again until their objects are refiltered: after a collider's layer changes, or layers are
    // set to collide again.

    explicit CollisionRules(const PhysicsRegistry& registry) : m_registry(registry) {}

    const LayerMatrix& layers() const { return m_layers; }
    void SetLayersCollide(int a, int b, bool collide);
    void ResetLayers();
    const IgnoredPairs& ignored() const { return m_ignored; }
    // True when this changed the set.
    bool SetIgnored(int a, int b, bool ignore);
    // Drops every ignored pair of the collider.
    void ForgetCollider(int collider);
    void ClearIgnored();

    bool Collide(const ColliderState& a, const ColliderState& b) const;
    // Whether a's shape cast through the world meets b: they belong to different bodies (or one to none),
    // their layers collide and the pair is not ignored. Body kinds and detection do not matter.
    bool Meets(const ColliderState& a, const ColliderState& b) const;

    bool MayPair(const btCollisionObject& a, const btCollisionObject& b) const override;
    bool PairsWithNothing(const btCollisionObject& object) const override;
    bool Collide(const btCollisionObject& a, const btCollisionObject& b) const override;
    bool CollidersCollide(const ColliderState* a, const ColliderState* b) const override;
    void ForgetStale(int overlappingPairs) const override;

private:
    // What an object of the world stands for: a body, or one collider (which may belong to a body).
    struct Side {
        const BodyState* body = nullptr;
        const ColliderState* collider = nullptr;  // for a collider's own object
    };
    static Side SideOf(const btCollisionObject& object);
    // The layers of the side's colliders, a bit per layer.
    static std::uint32_t LayersOf(const Side& side);
    // Whether the side can take part in a contact of two objects that are neither triggers nor dynamic: a
    // trigger, or a dynamic body's. A body's kind and a collider's trigger flag change only with a new
    // object in the world (the body is rebuilt, the collider placed again), so a pair refused for this is
    // asked again when either changes.
    static bool Responds(const Side& side);
    static bool Detects(const Side& side);
    static bool Dynamic(const Side& side);

    // Whether some pair of the two sides' colliders has layers that collide and is not ignored: any such
    // pair, and any such pair with a trigger in it.
    struct PairAnswer {
        bool any = false;
        bool anyWithTrigger = false;
    };
    PairAnswer Answer(const Side& a, const Side& b) const;
    const PairAnswer& Remembered(const btCollisionObject& a, const btCollisionObject& b, const Side& sideA,
                                 const Side& sideB) const;

    const PhysicsRegistry& m_registry;
    LayerMatrix m_layers;
    IgnoredPairs m_ignored;
    // By the pair of the objects' owner ids, as of m_answersRevision and the registry's m_answersRegistry.
    mutable FlatHashMap<std::uint64_t, PairAnswer> m_answers;
    mutable std::uint64_t m_answersRegistry = 0;
    mutable std::uint64_t m_answersRevision = 0;
    std::uint64_t m_revision = 1;  // grows with every change of the layers or the ignored pairs
};

}  // namespace engine::detail
