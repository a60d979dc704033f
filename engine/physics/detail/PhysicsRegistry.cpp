#include "engine/physics/detail/PhysicsRegistry.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/detail/BodyState.h"
#include "engine/physics/detail/ColliderState.h"

namespace engine::detail {

namespace {
template <class State>
void Forget(std::unordered_map<const Transform*, PhysicsRegistry::StatesOnTransform>& byTransform,
            const Transform& transform, State& state,
            std::vector<State*> PhysicsRegistry::StatesOnTransform::*list) {
    const auto found = byTransform.find(&transform);
    if (found == byTransform.end()) return;
    std::erase(found->second.*list, &state);
    if (found->second.colliders.empty() && found->second.bodies.empty()) byTransform.erase(found);
}
}  // namespace

void PhysicsRegistry::Add(ColliderState& collider) {
    collider.registryOrder = ++m_collidersAdded;
    m_colliders.push_back(&collider);
    m_colliderById[collider.id()] = &collider;
    m_statesByTransform[&collider.transform()].colliders.push_back(&collider);
    MarkChanged();
}

void PhysicsRegistry::Remove(ColliderState& collider) {
    std::erase(m_colliders, &collider);
    m_colliderById.erase(collider.id());
    Forget(m_statesByTransform, collider.transform(), collider, &StatesOnTransform::colliders);
    MarkChanged();
}

void PhysicsRegistry::Add(BodyState& body) {
    m_bodies.push_back(&body);
    m_bodyById[body.id()] = &body;
    m_statesByTransform[&body.transform()].bodies.push_back(&body);
    MarkChanged();
}

void PhysicsRegistry::Remove(BodyState& body) {
    std::erase(m_bodies, &body);
    m_bodyById.erase(body.id());
    Forget(m_statesByTransform, body.transform(), body, &StatesOnTransform::bodies);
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
    const auto found = m_statesByTransform.find(&transform);
    return found != m_statesByTransform.end() ? &found->second : nullptr;
}

BodyState* PhysicsRegistry::BodyOn(const Transform& transform) const {
    const auto found = m_bodyByTransform.find(&transform);
    return found != m_bodyByTransform.end() ? found->second : nullptr;
}

BodyState* PhysicsRegistry::BodyAbove(const Transform& transform) const {
    if (m_bodyByTransform.empty()) return nullptr;
    for (const Transform* t = &transform; t != nullptr; t = t->parent()) {
        if (BodyState* body = BodyOn(*t)) return body;
    }
    return nullptr;
}

void PhysicsRegistry::PutBodyOn(const Transform& transform, BodyState& body) {
    m_bodyByTransform.emplace(&transform, &body);
}

void PhysicsRegistry::TakeBodyOff(BodyState& body) {
    std::erase_if(m_bodyByTransform, [&](const auto& entry) { return entry.second == &body; });
}

}  // namespace engine::detail
