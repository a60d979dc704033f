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

    // A body came, went or changed kind: every collider's placement is decided again at the next Run.
    void AttachmentsChanged() { m_attachmentsDirty = m_writeOrderDirty = true; }
    void Run();
    // After a step: dynamic bodies' poses to their transforms, parents before children.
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
    std::vector<BodyState*> m_writeOrder;
    std::vector<Transform*> m_changed;
    std::vector<ColliderState*> m_movedColliders;
};

}  // namespace engine::detail
