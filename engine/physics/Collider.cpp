/*
 * Links a collider component to its ColliderState, made in Awake, which is told of enabling,
 * disabling and shape changes. Geometric questions go another way: they ask the subclass to
 * Describe itself and compute from that, without using the state.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodyState.h"
#include "engine/physics/detail/ColliderState.h"
#include "engine/physics/detail/PhysicsScene.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() = default;

void Collider::Awake() {
    m_state = std::make_unique<detail::ColliderState>(*this, detail::PhysicsScene::Get());
}

void Collider::OnEnable() {
    if (m_state) m_state->SetWanted(true);
}

void Collider::OnDisable() {
    if (m_state) m_state->SetWanted(false);
}

void Collider::SetIsTrigger(bool isTrigger) {
    m_isTrigger = isTrigger;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (m_state) m_state->ShapeChanged();
}

Bounds Collider::bounds() const {
    if (!isActiveAndEnabled()) return {};
    detail::ShapeGeometry geometry;
    Describe(geometry);
    return detail::BoundsOf(geometry);
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    // Described afresh from the current transform on each call, with no enabled check, so unlike
    // bounds it also answers for a disabled collider.
    detail::ShapeGeometry geometry;
    Describe(geometry);
    return detail::ClosestPoint(geometry, position);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!isActiveAndEnabled()) return nullptr;
    // Looked up on each call instead of stored, so no pointer here has to be updated when bodies
    // or parents change.
    const detail::BodyState* body = detail::PhysicsScene::Get().registry().BodyAbove(transform());
    return body != nullptr ? &body->owner() : nullptr;
}

}  // namespace engine
