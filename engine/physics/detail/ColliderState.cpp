/*
 * Keeps one collider's Bullet shape and its place in the physics world: an object of its own, a
 * child of a body, or out. A changed shape or a wish to join is only recorded and announced to the
 * registry, while leaving happens at once. Building and placing both read `geometry`, which must
 * be current before they run, and placing needs the built shape.
 */
#include "engine/physics/detail/ColliderState.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/detail/BodyState.h"
#include "engine/physics/detail/BulletWorld.h"
#include "engine/physics/detail/PhysicsScene.h"

namespace engine::detail {
namespace {

// Bullet multiplies the two sides' friction; this gives two default surfaces a combined 0.6.
constexpr float kFriction = 0.7746f;

}  // namespace

ColliderState::ColliderState(Collider& owner, PhysicsScene& scene)
    : m_owner(owner),
      m_gameObject(owner.gameObject()),
      m_transform(owner.transform()),
      m_scene(scene),
      m_id(owner.GetInstanceID()) {
    m_scene.registry().Add(*this);
}

// Leaves the worlds first, since they hold raw pointers to the object destroyed with this state.
ColliderState::~ColliderState() {
    Remove();
    m_scene.ColliderGone(*this);
    m_scene.registry().Remove(*this);
}

// The local hides the member `geometry`, which stays untouched.
ShapeGeometry ColliderState::Describe() const {
    ShapeGeometry geometry;
    m_owner.Describe(geometry);
    return geometry;
}

void ColliderState::SetWanted(bool want) {
    m_wanted = want;
    if (!want) Remove();
    m_scene.registry().MarkChanged();
}

void ColliderState::ShapeChanged() {
    m_shapeDirty = true;
    m_scene.registry().MarkChanged();
}

// Bullet objects point to shapes without owning them, so nothing may still use the old shape when
// it is replaced.
void ColliderState::BuildShape() {
    shape = detail::BuildShape(geometry, m_id, *this);
    m_shapeDirty = false;
}

// Expects the collider to be out of the worlds, as nothing is removed first; the object is kept
// and reused between placements.
void ColliderState::PlaceObject(bool attached) {
    if (!shape.shape) {
        placement = Placement::Out;
        return;
    }
    if (!m_object) {
        m_object = std::make_unique<btCollisionObject>();
        Tag(*m_object, m_id, kColliderTag, this);
        m_object->setFriction(kFriction);
    }
    m_object->setCollisionShape(shape.shape.get());
    m_object->setWorldTransform(FrameOf(geometry));
    int flags = attached ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    m_object->setCollisionFlags(flags);
    // An attached object stays awake so that it meets static ones; static ones sleep, so that Bullet neither
    // refreshes their bounds each step (the scene does when they move) nor tests them against sleeping
    // bodies.
    m_object->forceActivationState(attached ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    // Added last, because insertion computes the bounds from the shape and frame set above.
    m_scene.world().Add(*m_object);
    placement = attached ? Placement::Attached : Placement::Static;
}

void ColliderState::MoveObject() {
    m_object->setWorldTransform(FrameOf(geometry));
    m_scene.world().UpdateBounds(*m_object);
}

// A repeated call finds Out and does nothing.
void ColliderState::Remove() {
    switch (placement) {
        case Placement::Static:
        case Placement::Attached:
            if (m_object && m_object->getBroadphaseHandle() != nullptr) m_scene.world().Remove(*m_object);
            break;
        case Placement::Child: {
            std::vector<ColliderState*>& siblings = body->children();
            // Leaves the list before Invalidate, so the next Rebuild uses only the remaining
            // siblings, still in joining order.
            siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
            m_scene.rules().Touch(*body);
            body->Invalidate();
            break;
        }
        case Placement::Out:
            break;
    }
    placement = Placement::Out;
}

}  // namespace engine::detail
