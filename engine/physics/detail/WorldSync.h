#pragma once

#include <cstdint>
#include <vector>

namespace engine {
class Transform;
}

namespace engine::detail {

class BodyState;
class BulletWorld;
class ColliderState;
class CollisionRules;
class PhysicsRegistry;

// Brings the Bullet world up to date with the scene: which colliders are in it and how (static, on a body),
// their shapes and poses, bodies following their transforms, layers, joints. A Run after which no transform
// was written, no layer changed and nothing in the registry changed returns at once. When only transforms
// moved, the next Run looks at the colliders and bodies on the transforms that changed
// (Transform::TakeChanged) and at no other; a layer or registry change costs it one version and layer check
// per collider and body.
class WorldSync {
public:
    WorldSync(PhysicsRegistry& registry, BulletWorld& world, CollisionRules& rules)
        : m_registry(registry), m_world(world), m_rules(rules) {}

    // A body came into the world or changed kind: the colliders below it are placed anew at the next Run.
    void AttachmentsChanged(BodyState& body);
    // A body leaves the world or goes (its colliders, taken off it, are placed anew as they are out).
    void BodyLeft(BodyState& body);
    void Run();
    // Builds one body waiting for a rebuild, with the colliders that belong to it, and nothing else (its
    // joints wait for the next Run, which still makes its whole pass): for a body given a velocity or force
    // as it comes into the world, a projectile being launched.
    void BuildBody(BodyState& body);
    // After a step: awake dynamic bodies' poses to their transforms, parents before children.
    void WriteBodies();

private:
    // Whether Run would find nothing to do.
    bool UpToDate() const;
    // Only transforms changed since the last Run: the states on the changed ones.
    bool OnlyTransformsChanged() const;
    void SyncMoved();
    void SyncEverything();
    void SyncBodies();
    void SyncBody(BodyState& body);
    void SyncCollider(ColliderState& collider);
    void Replace(ColliderState& collider, BodyState* body);
    // The colliders on the transforms of `root`'s subtree (`root` included), into `out`, in the registry's
    // order.
    void CollidersBelow(const Transform& root, std::vector<ColliderState*>& out);
    // True when it rebuilt a body.
    bool FinishBodies();
    void RefreshWriteOrder();

    PhysicsRegistry& m_registry;
    BulletWorld& m_world;
    CollisionRules& m_rules;
    bool m_attachmentsDirty = true;
    bool m_writeOrderDirty = true;
    // As of the last Run: Transform::LastChangeVersion, GameObject::LayerChangeCount and the registry's
    // change count.
    std::uint64_t m_seenTransforms = 0;
    std::uint64_t m_seenLayers = 0;
    std::uint64_t m_seenRegistry = 0;
    // The registry's change count when FinishBodies last looked for bodies to rebuild.
    std::uint64_t m_bodiesSeenAt = ~std::uint64_t{0};
    std::vector<BodyState*> m_toRefresh;
    std::vector<BodyState*> m_writeOrder;  // the dynamic bodies in the world
    std::vector<BodyState*> m_written;
    std::vector<Transform*> m_changed;
    std::vector<ColliderState*> m_movedColliders;
    std::vector<const Transform*> m_subtree;
    std::vector<BodyState*> m_bodiesToPlace;  // AttachmentsChanged since the last full pass
};

}  // namespace engine::detail
