/*
 * Joins the registry, the rules, the Bullet world and the contact tracker into one step. Data goes
 * from the components into Bullet, comes back as poses, and reaches the tracker as contacts, whose
 * events wait there until DeliverCallbacks pops them. A filter change drops contacts in the Bullet
 * world only, while a destroyed collider ends its tracked pairs and is called back at once.
 */
#include "engine/physics/detail/PhysicsScene.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/detail/BodyState.h"
#include "engine/physics/detail/ColliderState.h"
#include "engine/physics/detail/JointState.h"

namespace engine::detail {

PhysicsScene& PhysicsScene::Get() {
    // Allocated and not deleted, as a plain static would be destroyed at exit, perhaps before the
    // last component. The hooks and subscriptions made in the constructor capture this and rely on
    // it too.
    static PhysicsScene* scene = new PhysicsScene();
    return *scene;
}

PhysicsScene::PhysicsScene() {
    m_world.SetGravity(ToBt(m_gravity));
    Runtime& runtime = Runtime::Get();
    runtime.AddSystemHook(Phase::PhysicsStep, 0, [this] { Step(Time::FixedDeltaTime()); });
    runtime.AddSystemHook(Phase::PhysicsCallbacks, 0, [this] { DeliverCallbacks(); });
    runtime.ComponentDestroying().Subscribe(
        [this](Component& component, DestroyReason reason) { OnComponentDestroying(component, reason); });
    runtime.WorldReset().Subscribe([this] { OnWorldReset(); });
    RegisterPhysicsTypes();
}

void PhysicsScene::SetGravity(const Vector3& gravity) {
    m_gravity = gravity;
    m_world.SetGravity(ToBt(gravity));
    // Bullet also stores a gravity in each rigid body, so the bodies' settings are applied again
    // once the world has the new value.
    for (BodyState* body : m_registry.bodies())
        body->ApplySettings();
}

void PhysicsScene::DropContacts(const ColliderState& collider) {
    if (collider.collisionObject() != nullptr) m_world.DropContacts(*collider.collisionObject());
    // The contacts of a child are dropped on its body's rigid body, which takes those of the
    // body's other children along.
    if (collider.placement == Placement::Child) m_world.DropContacts(collider.body->rigid());
}

void PhysicsScene::PairFilterChanged(const ColliderState& a, const ColliderState& b) {
    DropContacts(a);
    DropContacts(b);
}

void PhysicsScene::LayerFilterChanged() {
    m_world.RefilterAll();
}

void PhysicsScene::BodyFilterChanged(const BodyState& body) {
    for (const ColliderState* collider : m_registry.colliders()) {
        if (collider->body == &body) DropContacts(*collider);
    }
}

void PhysicsScene::BodyLeaving(BodyState& body) {
    // A Bullet constraint refers to its rigid bodies, so it must be out of the world before one of
    // them goes.
    for (JointState* joint : m_registry.joints()) {
        if (joint->Uses(body)) joint->Detach();
    }
    for (ColliderState* collider : m_registry.colliders()) {
        if (collider->body != &body) continue;
        collider->Remove();
        // Keeps the collider from pointing at a body that may be about to be freed.
        collider->body = nullptr;
        m_rules.Touch(*collider);
    }
    m_sync.BodyLeft(body);
}

void PhysicsScene::ColliderGone(ColliderState& collider) {
    m_rules.ForgetCollider(collider.id());
    // Nobody is called from here: the exits are gathered in m_exits and left unread until its next
    // use clears it.
    m_exits.clear();
    m_tracker.EndPairsOf(collider.id(), m_exits);
}

void PhysicsScene::Step(float seconds) {
    // The sync comes first because it settles which bodies are in the world. The rigid bodies in
    // m_resting are gathered after it and afresh each step, so none is passed on that the sync has
    // replaced.
    m_sync.Run();
    m_resting.clear();
    for (BodyState* body : m_registry.bodies()) {
        if (body->inWorld() && body->BeforeStep()) m_resting.push_back(&body->rigid());
    }
    m_world.Step(seconds, m_resting);
    m_sync.WriteBodies();
    m_tracker.Collect(*m_world.dynamics().getDispatcher(), m_rules);
}

void PhysicsScene::DeliverCallbacks() {
    ContactEvent event;
    // Events are popped one at a time, as a callback may destroy a collider and so end pairs in
    // the tracker during this loop.
    while (m_tracker.PopEvent(event))
        m_delivery.Deliver(event, m_tracker);
}

void PhysicsScene::OnComponentDestroying(Component& component, DestroyReason reason) {
    if (dynamic_cast<Collider*>(&component) == nullptr) return;
    ColliderState* collider = m_registry.FindCollider(component.GetInstanceID());
    if (collider == nullptr) return;
    m_exits.clear();
    m_tracker.EndPairsOf(collider->id(), m_exits);
    // The pairs end whatever the reason, but only DestroyReason::Destroy calls back; otherwise the
    // exits are discarded.
    if (reason != DestroyReason::Destroy) return;
    // A callback may destroy more colliders, which refills m_exits.
    const std::vector<ContactEvent> exits = m_exits;
    for (const ContactEvent& exit : exits)
        m_delivery.DeliverDestroyExit(exit);
}

void PhysicsScene::OnWorldReset() {
    m_tracker.Clear();
    m_rules.ResetLayers();
    m_world.RefilterAll();
    m_rules.ClearIgnored();
    // Goes through SetGravity so that the Bullet world and the bodies still registered get the
    // default as well.
    SetGravity({0.0f, -9.81f, 0.0f});
    queriesHitTriggers = true;
    autoSyncTransforms = true;
}

}  // namespace engine::detail
