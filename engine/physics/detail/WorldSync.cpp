/*
 * Carries scene changes into the Bullet world and simulated poses back out. Run compares change
 * counts with those it last saw and does nothing, a pass over moved transforms or a full pass. In
 * both passes colliders do not rebuild their body themselves: they invalidate it or queue a
 * refresh, and FinishBodies then does the work once per body, before joints are synced.
 * WriteBodies goes the other way after a step and marks the versions it caused as seen, so that
 * the next Run does not take them for moves of the scene.
 */
#include "engine/physics/detail/WorldSync.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/BodyState.h"
#include "engine/physics/detail/BulletWorld.h"
#include "engine/physics/detail/ColliderState.h"
#include "engine/physics/detail/CollisionRules.h"
#include "engine/physics/detail/JointState.h"
#include "engine/physics/detail/PhysicsRegistry.h"

namespace engine::detail {
namespace {

// Counts the ancestors: a root gives 0, its child 1, its grandchild 2.
int DepthOf(const Transform& transform) {
    int depth = 0;
    for (const Transform* t = transform.parent(); t != nullptr; t = t->parent())
        ++depth;
    return depth;
}

// The order of the tests matters: a trigger on a body becomes Attached whatever its shape, before
// meshes are looked at. A non-convex mesh is Attached on a body that is not dynamic and Child on
// one that is. Of the geometry just the kind and convexity count, so a new size or pose alone does
// not change the answer.
Placement Decide(const ColliderState& collider, const ShapeGeometry& geometry, const BodyState* body) {
    if (!collider.wanted() || geometry.kind == ShapeGeometry::Kind::None) return Placement::Out;
    if (body == nullptr) return Placement::Static;
    if (collider.owner().isTrigger()) return Placement::Attached;
    const bool concave = geometry.kind == ShapeGeometry::Kind::Mesh && !geometry.convex;
    if (concave && !body->dynamic()) return Placement::Attached;
    return Placement::Child;
}

}  // namespace

bool WorldSync::OnlyTransformsChanged() const {
    return !m_attachmentsDirty && m_seenLayers == GameObject::LayerChangeCount() &&
           m_seenRegistry == m_registry.changeCount();
}

bool WorldSync::UpToDate() const {
    return OnlyTransformsChanged() && m_seenTransforms == Transform::LastChangeVersion();
}

void WorldSync::Run() {
    if (UpToDate()) return;
    // Has to be asked before the seen counts are overwritten below, since it compares against
    // them.
    const bool onlyTransforms = OnlyTransformsChanged();
    m_seenTransforms = Transform::LastChangeVersion();
    m_seenLayers = GameObject::LayerChangeCount();
    Transform::TakeChanged(m_changed);
    if (onlyTransforms) {
        SyncMoved();
    } else {
        SyncEverything();
    }
    // The pass itself marks what it rebuilds (bodies taken apart, shapes to rebuild); it has dealt with all
    // of that by now.
    m_seenRegistry = m_registry.changeCount();
}

// Nothing but poses changed: a collider or body elsewhere would find its version unchanged and do nothing,
// so only those on changed transforms are looked at.
void WorldSync::SyncMoved() {
    m_movedColliders.clear();
    for (const Transform* transform : m_changed) {
        const PhysicsRegistry::StatesOnTransform* states = m_registry.StatesOn(*transform);
        if (states == nullptr) continue;
        for (BodyState* body : states->bodies) {
            if (body->inWorld()) SyncBody(*body);
        }
        m_movedColliders.insert(m_movedColliders.end(), states->colliders.begin(), states->colliders.end());
    }
    // In the registry's order, as the full pass goes: colliders changing places join their body's shape or
    // the world in the same order.
    std::sort(
        m_movedColliders.begin(), m_movedColliders.end(),
        [](const ColliderState* a, const ColliderState* b) { return a->registryOrder < b->registryOrder; });
    for (ColliderState* collider : m_movedColliders)
        SyncCollider(*collider);
    // A mere move leaves the joints alone; they are synced here when a body was rebuilt.
    if (FinishBodies()) {
        for (JointState* joint : m_registry.joints())
            joint->Sync();
    }
}

void WorldSync::AttachmentsChanged(BodyState& body) {
    // The flag makes the next Run a full pass even when no count has changed.
    m_attachmentsDirty = m_writeOrderDirty = true;
    if (std::find(m_bodiesToPlace.begin(), m_bodiesToPlace.end(), &body) == m_bodiesToPlace.end())
        m_bodiesToPlace.push_back(&body);
}

void WorldSync::BodyLeft(BodyState& body) {
    m_attachmentsDirty = m_writeOrderDirty = true;
    // The next full pass calls transform() on the bodies in this list, so one that goes must not
    // stay in it. m_writeOrder needs no erasing: its flag has WriteBodies refill it from the
    // registry before reading it.
    std::erase(m_bodiesToPlace, &body);
}

void WorldSync::CollidersBelow(const Transform& root, std::vector<ColliderState*>& out) {
    out.clear();
    m_subtree.assign(1, &root);
    // Breadth first, with m_subtree as the queue: a root with children A and B, and C below A, is
    // visited as root, A, B, C. The loop goes by index because push_back may move the vector's
    // storage.
    for (std::size_t i = 0; i < m_subtree.size(); ++i) {
        const Transform& transform = *m_subtree[i];
        for (int c = 0; c < transform.childCount(); ++c)
            m_subtree.push_back(transform.GetChild(c));
        if (const PhysicsRegistry::StatesOnTransform* states = m_registry.StatesOn(transform))
            out.insert(out.end(), states->colliders.begin(), states->colliders.end());
    }
    std::sort(out.begin(), out.end(), [](const ColliderState* a, const ColliderState* b) {
        return a->registryOrder < b->registryOrder;
    });
}

void WorldSync::BuildBody(BodyState& body) {
    if (!body.wanted() || !body.needsRebuild()) return;
    // m_movedColliders is also what SyncMoved and SyncEverything loop over, so BuildBody must not
    // be called from within those loops.
    CollidersBelow(body.transform(), m_movedColliders);
    for (ColliderState* collider : m_movedColliders) {
        // The subtree may hold other bodies, whose colliders are not this one's to take.
        if (m_registry.BodyAbove(collider->transform()) != &body) continue;
        // Without this mark SyncCollider could return early for a collider that has not moved.
        collider->placeAnew = true;
        SyncCollider(*collider);
    }
    body.depth = DepthOf(body.transform());
    // Comes after the loop, which is what puts the colliders on the body's list of children.
    body.Rebuild();
    m_writeOrderDirty = true;
}

void WorldSync::SyncEverything() {
    // Marking comes before the colliders are synced, as a collider that did not move would
    // otherwise be passed over although the body above it has changed.
    for (BodyState* body : m_bodiesToPlace) {
        CollidersBelow(body->transform(), m_movedColliders);
        for (ColliderState* collider : m_movedColliders)
            collider->placeAnew = true;
    }
    m_bodiesToPlace.clear();
    SyncBodies();
    for (ColliderState* collider : m_registry.colliders())
        SyncCollider(*collider);
    FinishBodies();
    for (JointState* joint : m_registry.joints())
        joint->Sync();
    // Cleared last, because FinishBodies reads it to decide whether to look for bodies to rebuild.
    m_attachmentsDirty = false;
}

void WorldSync::SyncBodies() {
    for (BodyState* body : m_registry.bodies()) {
        if (body->inWorld()) SyncBody(*body);
    }
}

void WorldSync::SyncBody(BodyState& body) {
    const Transform& transform = body.transform();
    const std::uint64_t version = transform.changeVersion();
    // This also stops a pose that WriteBodies wrote from being fed back to the body, as it has set
    // seenVersion to match.
    if (version == body.seenVersion) return;
    body.seenVersion = version;
    const int depth = DepthOf(transform);
    if (depth != body.depth) {
        body.depth = depth;
        m_writeOrderDirty = true;
    }
    body.FollowTransform();
}

void WorldSync::SyncCollider(ColliderState& collider) {
    if (!collider.wanted()) {
        if (collider.placement != Placement::Out) collider.Remove();
        return;
    }
    // The fast path reads only the transform and the object; a trigger switch marks the shape dirty.
    const std::uint64_t version = collider.transform().changeVersion();
    const int layer = collider.object().layer();
    const bool moved = version != collider.seenVersion;
    // A wanted collider that is still out, having had no shape, does not take this way out and is
    // described afresh each time it is synced.
    if (!moved && !collider.placeAnew && !collider.shapeDirty() && layer == collider.layer &&
        collider.placement != Placement::Out) {
        return;
    }
    collider.seenVersion = version;
    collider.placeAnew = false;
    const bool trigger = collider.owner().isTrigger();

    BodyState* body = m_registry.BodyAbove(collider.transform());
    const ShapeGeometry geometry = collider.Describe();
    const Placement placement = Decide(collider, geometry, body);
    // The trigger flag is compared by itself because the placement may not show it: without a
    // body, a trigger and a solid collider are both Static.
    if (placement != collider.placement || body != collider.body || trigger != collider.trigger) {
        // Stored before Replace, which decides the placement again from collider.geometry.
        collider.geometry = geometry;
        Replace(collider, placement == Placement::Out ? nullptr : body);
        collider.placement = placement;
        // These two have a collision object of their own. A Child gets none here: Replace has
        // invalidated its body, whose rebuild takes it in.
        if (placement == Placement::Static || placement == Placement::Attached) {
            collider.BuildShape();
            collider.PlaceObject(placement == Placement::Attached);
        }
        return;
    }
    if (layer != collider.layer) {
        collider.layer = layer;
        m_rules.Touch(collider);
        if (collider.collisionObject() != nullptr) m_world.Refilter(*collider.collisionObject());
        // A Child shares its body's rigid body, so that is what needs new filtering. The body is
        // not null here, as Decide gives Child only with one.
        if (collider.placement == Placement::Child) m_world.Refilter(body->rigid());
    }
    if (collider.placement == Placement::Child) {
        if (collider.shapeDirty()) {
            body->Invalidate();
        } else if (moved && !body->refreshQueued) {
            body->refreshQueued = true;
            m_toRefresh.push_back(body);
        }
        return;
    }
    // The geometry is in world space, so a new scale on the transform changes the size without the
    // shape being marked dirty.
    if (collider.shapeDirty() || !SameSize(geometry, collider.geometry)) {
        // Noted before Remove, so that the new object goes in the same way as the old one.
        const bool attached = collider.placement == Placement::Attached;
        collider.Remove();
        collider.geometry = geometry;
        collider.BuildShape();
        collider.PlaceObject(attached);
    } else if (moved) {
        collider.geometry = geometry;
        collider.MoveObject();
    }
}

// Takes the collider out of wherever it is and readies it for `body` (nullptr: static or out).
void WorldSync::Replace(ColliderState& collider, BodyState* body) {
    // Runs first, while the collider still holds its old body, layer and trigger flag.
    collider.Remove();
    collider.layer = collider.object().layer();
    collider.trigger = collider.owner().isTrigger();
    collider.body = body;
    m_rules.Touch(collider);
    if (body == nullptr) return;
    // Gives the caller's answer again, since the geometry is already the new one. Static and
    // Attached colliders do not join the body's children.
    if (Decide(collider, collider.geometry, body) == Placement::Child) {
        collider.ShapeChanged();
        body->children().push_back(&collider);
        body->Invalidate();
    }
}

bool WorldSync::FinishBodies() {
    for (BodyState* body : m_toRefresh) {
        body->refreshQueued = false;
        // A body waiting for a rebuild is skipped, as the loop below deals with it.
        if (!body->needsRebuild()) body->RefreshChildren();
    }
    m_toRefresh.clear();
    // A wanted body comes to need a rebuild only with a registry change (it was taken apart or made) or an
    // attachment change (it became wanted): without either since the last look, none does.
    if (m_registry.changeCount() == m_bodiesSeenAt && !m_attachmentsDirty) return false;
    bool rebuilt = false;
    for (BodyState* body : m_registry.bodies()) {
        if (body->wanted() && body->needsRebuild()) {
            body->depth = DepthOf(body->transform());
            body->Rebuild();
            m_writeOrderDirty = true;
            rebuilt = true;
        }
    }
    // Read after the loop, so that changes made by the rebuilds themselves do not cause another
    // look.
    m_bodiesSeenAt = m_registry.changeCount();
    return rebuilt;
}

void WorldSync::RefreshWriteOrder() {
    m_writeOrder.clear();
    for (BodyState* body : m_registry.bodies()) {
        if (body->inWorld() && body->dynamic()) m_writeOrder.push_back(body);
    }
    // Depths 2, 0, 1 become 0, 1, 2; bodies of equal depth stay in the registry's order.
    std::stable_sort(m_writeOrder.begin(), m_writeOrder.end(),
                     [](const BodyState* a, const BodyState* b) { return a->depth < b->depth; });
    m_writeOrderDirty = false;
}

void WorldSync::WriteBodies() {
    if (m_writeOrderDirty) RefreshWriteOrder();
    m_written.clear();
    // Parents go first because a parent's pose written after its child's would carry the child
    // along with it.
    for (BodyState* body : m_writeOrder) {
        if (body->WriteTransform()) m_written.push_back(body);
    }
    // What the step wrote is no move of the scene's for the next sync to follow.
    for (BodyState* body : m_written) {
        // Read in a second loop, once all poses are written, so that no later write can outdate a
        // version noted here.
        body->seenVersion = body->transform().changeVersion();
        // Attached colliders are not among the children, so their versions stay unseen and the
        // next Run moves their own objects after the body.
        for (ColliderState* child : body->children()) {
            child->seenVersion = child->transform().changeVersion();
        }
    }
}

}  // namespace engine::detail
