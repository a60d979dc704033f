#pragma once

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/math/Vector3.h"
#include "engine/physics/detail/BulletWorld.h"
#include "engine/physics/detail/CollisionRules.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/EventDelivery.h"
#include "engine/physics/detail/PhysicsRegistry.h"
#include "engine/physics/detail/SceneQueries.h"
#include "engine/physics/detail/WorldSync.h"

namespace engine {
class Component;
}

namespace engine::detail {

class BodyState;
class ColliderState;

// The physics world of the run: the Bullet world, every collider, body and joint state, the collision rules,
// the contacts of the last step and the queries. Made on first use; it joins the frame through Runtime's
// PhysicsStep (sync, step, write poses, collect contacts) and PhysicsCallbacks (deliver them) phases, sends
// exits for destroyed colliders from Runtime's ComponentDestroying, and drops its state at WorldReset. It
// lives to the end of the program, so that components destroyed late can still leave it.
class PhysicsScene {
public:
    static PhysicsScene& Get();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    PhysicsRegistry& registry() { return m_registry; }
    CollisionRules& rules() { return m_rules; }
    BulletWorld& world() { return m_world; }
    WorldSync& sync() { return m_sync; }
    SceneQueries& queries() { return m_queries; }

    const Vector3& gravity() const { return m_gravity; }
    void SetGravity(const Vector3& gravity);
    bool queriesHitTriggers = true;
    bool autoSyncTransforms = true;

    // A collider pair or the layer matrix changed: contacts they had end (with an Exit at the next step).
    void PairFilterChanged(const ColliderState& a, const ColliderState& b);
    void LayerFilterChanged();
    // A body's detection was switched: its colliders' contacts end, or may start.
    void BodyFilterChanged(const BodyState& body);
    // A body leaves the world or goes: the joints on it come off, and its colliders are placed again.
    void BodyLeaving(BodyState& body);
    // A collider state goes: its lasting pairs and queued contacts are dropped.
    void ColliderGone(ColliderState& collider);

    // The PhysicsStep phase.
    void Step(float seconds);
    // The PhysicsCallbacks phase.
    void DeliverCallbacks();

private:
    PhysicsScene();
    ~PhysicsScene() = default;
    void OnComponentDestroying(Component& component, DestroyReason reason);
    void OnWorldReset();
    void DropContacts(const ColliderState& collider);

    PhysicsRegistry m_registry;
    CollisionRules m_rules{m_registry};
    BulletWorld m_world{m_rules};
    WorldSync m_sync{m_registry, m_world, m_rules};
    ContactTracker m_tracker;
    EventDelivery m_delivery{m_registry};
    SceneQueries m_queries{*this};
    Vector3 m_gravity{0.0f, -9.81f, 0.0f};
    std::vector<ContactEvent> m_exits;
    std::vector<btRigidBody*> m_resting;  // kinematic bodies that did not move before this step
};

}  // namespace engine::detail
