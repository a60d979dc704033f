#include "engine/physics/detail/CollisionRules.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodyState.h"
#include "engine/physics/detail/ColliderState.h"

namespace engine::detail {

bool CollisionRules::Meets(const ColliderState& a, const ColliderState& b) const {
    if (a.body == b.body) return false;  // one body, or both static
    return m_layers.Collides(a.layer, b.layer) && !m_ignored.Contains(a.id(), b.id());
}

bool CollisionRules::Collide(const ColliderState& a, const ColliderState& b) const {
    if (a.body == b.body || !m_layers.Collides(a.layer, b.layer)) return false;
    if (a.body != nullptr && !a.body->owner().detectCollisions()) return false;
    if (b.body != nullptr && !b.body->owner().detectCollisions()) return false;
    const bool responds = a.trigger || b.trigger || (a.body != nullptr && a.body->dynamic()) ||
                          (b.body != nullptr && b.body->dynamic());
    // The ignored pairs, the dearest test, last.
    return responds && !m_ignored.Contains(a.id(), b.id());
}

CollisionRules::Side CollisionRules::SideOf(const btCollisionObject& object) {
    Side side;
    if (object.getUserIndex2() == kBodyTag) {
        side.body = static_cast<const BodyState*>(object.getUserPointer());
    } else if (object.getUserIndex2() == kColliderTag) {
        side.collider = static_cast<const ColliderState*>(object.getUserPointer());
        if (side.collider != nullptr) side.body = side.collider->body;
    }
    return side;
}

std::uint32_t CollisionRules::LayersOf(const Side& side) {
    if (side.collider != nullptr) return 1u << side.collider->layer;
    std::uint32_t layers = 0;
    if (side.body != nullptr) {
        for (const ColliderState* child : side.body->children())
            layers |= 1u << child->layer;
    }
    return layers;
}

bool CollisionRules::MayPair(const btCollisionObject& a, const btCollisionObject& b) const {
    const Side sideA = SideOf(a), sideB = SideOf(b);
    if (sideA.body == nullptr && sideA.collider == nullptr) return false;
    if (sideB.body == nullptr && sideB.collider == nullptr) return false;
    return sideA.body != sideB.body && (Responds(sideA) || Responds(sideB)) &&
           m_layers.AnyCollides(LayersOf(sideA), LayersOf(sideB));
}

bool CollisionRules::Responds(const Side& side) {
    if (side.collider != nullptr && side.collider->trigger) return true;
    return side.body != nullptr && side.body->dynamic();
}

bool CollisionRules::PairsWithNothing(const btCollisionObject& object) const {
    const Side side = SideOf(object);
    if (side.body == nullptr && side.collider == nullptr) return true;
    return !m_layers.AnyCollides(LayersOf(side), ~0u);
}

bool CollisionRules::Collide(const btCollisionObject& a, const btCollisionObject& b) const {
    const Side sideA = SideOf(a), sideB = SideOf(b);
    if (sideA.body == sideB.body) return false;
    const auto anyPair = [&](const ColliderState& one, const Side& other) {
        if (other.collider != nullptr) return Collide(one, *other.collider);
        if (other.body == nullptr) return false;
        for (const ColliderState* child : other.body->children()) {
            if (Collide(one, *child)) return true;
        }
        return false;
    };
    if (sideA.collider != nullptr) return anyPair(*sideA.collider, sideB);
    if (sideA.body == nullptr) return false;
    for (const ColliderState* child : sideA.body->children()) {
        if (anyPair(*child, sideB)) return true;
    }
    return false;
}

bool CollisionRules::CollidersCollide(const ColliderState* a, const ColliderState* b) const {
    // A shape of no collider is a query's probe, which decides for itself.
    if (a == nullptr || b == nullptr) return true;
    return Collide(*a, *b);
}

}  // namespace engine::detail
