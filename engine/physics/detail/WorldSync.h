#pragma once

#include <cstdint>
#include <vector>

namespace engine::detail {

class BodyState;
class BulletWorld;
class ColliderState;
class PhysicsRegistry;

// Brings the Bullet world up to date with the scene: which colliders are in it and how (static, on a body),
// their shapes and poses, bodies following their transforms, layers, joints. A Run after which no transform
// was written, no layer changed and nothing in the registry changed returns at once; any such change costs
// the next Run one version and layer check per collider and body.
class WorldSync {
public:
    WorldSync(PhysicsRegistry& registry, BulletWorld& world) : m_registry(registry), m_world(world) {}

    // A body came, went or changed kind: every collider's placement is decided again at the next Run.
    void AttachmentsChanged() { m_attachmentsDirty = m_writeOrderDirty = true; }
    void Run();
    // After a step: dynamic bodies' poses to their transforms, parents before children.
    void WriteBodies();

private:
    // Whether Run would find nothing to do.
    bool UpToDate() const;
    void SyncBodies();
    void SyncCollider(ColliderState& collider);
    void Replace(ColliderState& collider, BodyState* body);
    void FinishBodies();
    void RefreshWriteOrder();

    PhysicsRegistry& m_registry;
    BulletWorld& m_world;
    bool m_attachmentsDirty = true;
    bool m_writeOrderDirty = true;
    // As of the last Run: Transform::LastChangeVersion, GameObject::LayerChangeCount and the registry's
    // change count.
    std::uint64_t m_seenTransforms = 0;
    std::uint64_t m_seenLayers = 0;
    std::uint64_t m_seenRegistry = 0;
    std::vector<BodyState*> m_toRefresh;
    std::vector<BodyState*> m_writeOrder;
};

}  // namespace engine::detail
