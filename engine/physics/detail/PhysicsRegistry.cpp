#include "engine/physics/detail/PhysicsRegistry.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/detail/BodyState.h"
#include "engine/physics/detail/ColliderState.h"

namespace engine::detail {

PhysicsRegistry::StatesOnTransform& PhysicsRegistry::StatesToAddOn(const Transform& transform) {
    const auto [place, made] =
        m_statesByTransform.Insert(&transform, static_cast<std::uint32_t>(m_statesOn.size()));
    if (made) {
        m_statesOn.emplace_back();
        m_statesOnTransform.push_back(&transform);
    }
    return m_statesOn[*place];
}

template <class State>
void PhysicsRegistry::ForgetState(const Transform& transform, State& state,
                                  std::vector<State*> StatesOnTransform::*list) {
    const std::uint32_t* found = m_statesByTransform.Find(&transform);
    if (found == nullptr) return;
    const std::uint32_t place = *found;
    StatesOnTransform& states = m_statesOn[place];
    std::erase(states.*list, &state);
    if (!states.colliders.empty() || !states.bodies.empty()) return;
    // The last entry takes the emptied one's place.
    m_statesByTransform.Erase(&transform);
    if (place + 1 != m_statesOn.size()) {
        m_statesOn[place] = std::move(m_statesOn.back());
        m_statesOnTransform[place] = m_statesOnTransform.back();
        *m_statesByTransform.Find(m_statesOnTransform[place]) = place;
    }
    m_statesOn.pop_back();
    m_statesOnTransform.pop_back();
}

void PhysicsRegistry::Add(ColliderState& collider) {
    collider.registryOrder = ++m_collidersAdded;
    m_colliders.push_back(&collider);
    m_colliderById[collider.id()] = &collider;
    StatesToAddOn(collider.transform()).colliders.push_back(&collider);
    MarkChanged();
}

void PhysicsRegistry::Remove(ColliderState& collider) {
    std::erase(m_colliders, &collider);
    m_colliderById.erase(collider.id());
    ForgetState(collider.transform(), collider, &StatesOnTransform::colliders);
    MarkChanged();
}

void PhysicsRegistry::Add(BodyState& body) {
    m_bodies.push_back(&body);
    m_bodyById[body.id()] = &body;
    StatesToAddOn(body.transform()).bodies.push_back(&body);
    MarkChanged();
}

void PhysicsRegistry::Remove(BodyState& body) {
    std::erase(m_bodies, &body);
    m_bodyById.erase(body.id());
    ForgetState(body.transform(), body, &StatesOnTransform::bodies);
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
    const std::uint32_t* place = m_statesByTransform.Find(&transform);
    return place != nullptr ? &m_statesOn[*place] : nullptr;
}

BodyState* PhysicsRegistry::BodyOn(const Transform& transform) const {
    BodyState* const* found = m_bodyByTransform.Find(&transform);
    return found != nullptr ? *found : nullptr;
}

BodyState* PhysicsRegistry::BodyAbove(const Transform& transform) const {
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
    if (placed != nullptr && *placed == &body) m_bodyByTransform.Erase(&body.transform());
}

}  // namespace engine::detail
