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
// is remembered per pair of objects, until either side is touched or the layer matrix changes.
class CollisionRules final : public PairFilter {
public:
    // Pairs that MayPair refused (their layers never collide, or neither side is a trigger or dynamic) are
    // not asked again until their objects are refiltered: after a collider's layer changes, or layers are
    // set to collide again.

    explicit CollisionRules(const PhysicsRegistry& registry) : m_registry(registry) {}

    // What the rules read of the collider changed: its layer, trigger flag or body as placed (its body is
    // touched too). A body is touched when a collider joins or leaves its children.
    void Touch(ColliderState& collider);
    void Touch(BodyState& body);

    const LayerMatrix& layers() const { return m_layers; }
    void SetLayersCollide(int a, int b, bool collide);
    void ResetLayers();
    const IgnoredPairs& ignored() const { return m_ignored; }
    // True when this changed the set.
    bool SetIgnored(int a, int b, bool ignore);
    // Drops every ignored pair of a collider that is going.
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

    // When the side was last touched.
    static std::uint64_t ChangedAt(const Side& side);
    void TouchCollider(int id);

    // Whether some pair of the two sides' colliders has layers that collide and is not ignored: any such
    // pair, and any such pair with a trigger in it; as of `at` on the clock.
    struct PairAnswer {
        std::uint64_t at = 0;
        bool any = false;
        bool anyWithTrigger = false;
    };
    PairAnswer Answer(const Side& a, const Side& b) const;
    const PairAnswer& Remembered(const btCollisionObject& a, const btCollisionObject& b, const Side& sideA,
                                 const Side& sideB) const;

    const PhysicsRegistry& m_registry;
    LayerMatrix m_layers;
    IgnoredPairs m_ignored;
    // By the pair of the objects' owner ids (never reused).
    mutable FlatHashMap<std::uint64_t, PairAnswer> m_answers;
    // Ticks with every touch; a remembered answer holds while neither side nor the layer matrix changed after
    // it was given.
    std::uint64_t m_clock = 1;
    std::uint64_t m_layersChanged = 0;
};

}  // namespace engine::detail
