/*
 * Indexes the registered states, without owning them, by order of arrival, by instance id and by
 * transform. A separate map holds the bodies placed in the world; PutBodyOn and TakeBodyOff keep
 * it, and BodyAbove looks in it while walking up the parents. Adding or removing a state marks a
 * change for the world sync, while placing a body does not.
 */
#include "engine/physics/detail/PhysicsRegistry.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/detail/BodyState.h"
#include "engine/physics/detail/ColliderState.h"

namespace engine::detail {

namespace {
// Takes a state out of its transform's entry, with `list` choosing the collider or the body list.
// The entry goes when both lists are empty; otherwise it would stay under the address of a
// transform that may be freed, and a new transform there would find it.
template <class State>
void Forget(FlatHashMap<const Transform*, PhysicsRegistry::StatesOnTransform>& byTransform,
            const Transform& transform, State& state,
            std::vector<State*> PhysicsRegistry::StatesOnTransform::*list) {
    PhysicsRegistry::StatesOnTransform* states = byTransform.Find(&transform);
    if (states == nullptr) return;
    std::erase(states->*list, &state);
    if (states->colliders.empty() && states->bodies.empty()) byTransform.Erase(&transform);
}
}  // namespace

void PhysicsRegistry::Add(ColliderState& collider) {
    // Counts from 1 and is not reused after a removal, so a later collider has the higher number.
    collider.registryOrder = ++m_collidersAdded;
    m_colliders.push_back(&collider);
    m_colliderById[collider.id()] = &collider;
    // Insert returns the entry already there, so several colliders on one object share it. Its
    // pointer is used at once, as the next insertion may move the entries.
    m_statesByTransform.Insert(&collider.transform()).first->colliders.push_back(&collider);
    MarkChanged();
}

void PhysicsRegistry::Remove(ColliderState& collider) {
    // std::erase keeps the others in order, which colliders() promises; filling the gap with the
    // last one would break that.
    std::erase(m_colliders, &collider);
    m_colliderById.erase(collider.id());
    Forget(m_statesByTransform, collider.transform(), collider, &StatesOnTransform::colliders);
    MarkChanged();
}

void PhysicsRegistry::Add(BodyState& body) {
    m_bodies.push_back(&body);
    m_bodyById[body.id()] = &body;
    m_statesByTransform.Insert(&body.transform()).first->bodies.push_back(&body);
    MarkChanged();
}

void PhysicsRegistry::Remove(BodyState& body) {
    std::erase(m_bodies, &body);
    m_bodyById.erase(body.id());
    Forget(m_statesByTransform, body.transform(), body, &StatesOnTransform::bodies);
    // The body may still be placed on its transform, and BodyOn would go on returning it after it
    // is gone.
    TakeBodyOff(body);
    MarkChanged();
}

void PhysicsRegistry::Add(JointState& joint) {
    m_joints.push_back(&joint);
    MarkChanged();
}

void PhysicsRegistry::Remove(JointState& joint) {
    std::erase(m_joints, &joint);
    MarkChanged();
}

ColliderState* PhysicsRegistry::FindCollider(int id) const {
    const auto found = m_colliderById.find(id);
    return found != m_colliderById.end() ? found->second : nullptr;
}

BodyState* PhysicsRegistry::FindBody(int id) const {
    const auto found = m_bodyById.find(id);
    return found != m_bodyById.end() ? found->second : nullptr;
}

const PhysicsRegistry::StatesOnTransform* PhysicsRegistry::StatesOn(const Transform& transform) const {
    return m_statesByTransform.Find(&transform);
}

BodyState* PhysicsRegistry::BodyOn(const Transform& transform) const {
    BodyState* const* found = m_bodyByTransform.Find(&transform);
    return found != nullptr ? *found : nullptr;
}

BodyState* PhysicsRegistry::BodyAbove(const Transform& transform) const {
    // Spares the walk up the parents when no body is placed.
    if (m_bodyByTransform.empty()) return nullptr;
    for (const Transform* t = &transform; t != nullptr; t = t->parent()) {
        if (BodyState* body = BodyOn(*t)) return body;
    }
    return nullptr;
}

void PhysicsRegistry::PutBodyOn(BodyState& body) {
    m_bodyByTransform.Insert(&body.transform(), &body);
}

void PhysicsRegistry::TakeBodyOff(BodyState& body) {
    BodyState* const* placed = m_bodyByTransform.Find(&body.transform());
    // A second body on the same transform was never put in the map, so its leaving must not erase
    // the first one's entry.
    if (placed != nullptr && *placed == &body) m_bodyByTransform.Erase(&body.transform());
}

}  // namespace engine::detail
