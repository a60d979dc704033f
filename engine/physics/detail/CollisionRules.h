#pragma once

#include <cstdint>

#include "engine/physics/detail/BulletWorld.h"
#include "engine/physics/detail/IgnoredPairs.h"
#include "engine/physics/detail/LayerMatrix.h"

namespace engine::detail {

class BodyState;
class ColliderState;

// Who collides with whom. Two colliders collide when they belong to different bodies (or one to none, but
// not both), their layers collide, the pair is not ignored, neither body has detection off, and - unless one
// of them is a trigger - at least one of them is on a dynamic body.
class CollisionRules final : public PairFilter {
public:
    // Pairs that MayPair refused (their layers never collide, or neither side is a trigger or dynamic) are
    // not asked again until their objects are refiltered: after a collider's layer changes, or layers are
    // set to collide again.

    LayerMatrix& layers() { return m_layers; }
    const LayerMatrix& layers() const { return m_layers; }
    IgnoredPairs& ignored() { return m_ignored; }
    const IgnoredPairs& ignored() const { return m_ignored; }

    bool Collide(const ColliderState& a, const ColliderState& b) const;
    // Whether a's shape cast through the world meets b: they belong to different bodies (or one to none),
    // their layers collide and the pair is not ignored. Body kinds and detection do not matter.
    bool Meets(const ColliderState& a, const ColliderState& b) const;

    bool MayPair(const btCollisionObject& a, const btCollisionObject& b) const override;
    bool PairsWithNothing(const btCollisionObject& object) const override;
    bool Collide(const btCollisionObject& a, const btCollisionObject& b) const override;
    bool CollidersCollide(const ColliderState* a, const ColliderState* b) const override;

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

    LayerMatrix m_layers;
    IgnoredPairs m_ignored;
};

}  // namespace engine::detail
