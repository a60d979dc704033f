#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/detail/FlatHashMap.h"

namespace engine {
class Transform;
}

namespace engine::detail {

class BodyState;
class ColliderState;
class JointState;

// Every collider, body and joint state alive, by instance id, and the bodies in the world by the transform
// that carries them. States add and remove themselves; pointers here are valid while they are registered.
class PhysicsRegistry {
public:
    // Grows with every change of a state that the world sync must look at (transforms and layers aside): a
    // state added or removed, a collider or joint enabled, disabled or reshaped, a body taken apart; and with
    // every change the sync makes to what the collision rules read (a collider's layer, trigger or body).
    std::uint64_t changeCount() const { return m_changeCount; }
    void MarkChanged() { ++m_changeCount; }

    void Add(ColliderState& collider);
    void Remove(ColliderState& collider);
    void Add(BodyState& body);
    void Remove(BodyState& body);
    void Add(JointState& joint);
    void Remove(JointState& joint);

    ColliderState* FindCollider(int id) const;
    BodyState* FindBody(int id) const;
    // In the order they came, which ColliderState::registryOrder follows.
    const std::vector<ColliderState*>& colliders() const { return m_colliders; }
    const std::vector<BodyState*>& bodies() const { return m_bodies; }
    const std::vector<JointState*>& joints() const { return m_joints; }

    // The collider and body states on the object that carries a transform.
    struct StatesOnTransform {
        std::vector<ColliderState*> colliders;
        std::vector<BodyState*> bodies;
    };
    // nullptr when that object has none.
    const StatesOnTransform* StatesOn(const Transform& transform) const;

    // The body in the world whose object carries `transform`, or nullptr.
    BodyState* BodyOn(const Transform& transform) const;
    // The body `transform` belongs to: the one on it or on its nearest parent that has one.
    BodyState* BodyAbove(const Transform& transform) const;
    // On its own transform, while in the world. A second body on one object is not found (the first one is).
    void PutBodyOn(BodyState& body);
    void TakeBodyOff(BodyState& body);

private:
    std::vector<ColliderState*> m_colliders;
    std::vector<BodyState*> m_bodies;
    std::vector<JointState*> m_joints;
    std::unordered_map<int, ColliderState*> m_colliderById;
    std::unordered_map<int, BodyState*> m_bodyById;
    FlatHashMap<const Transform*, BodyState*> m_bodyByTransform;
    // Asked for every transform that moved, most of which carry no state.
    FlatHashMap<const Transform*, StatesOnTransform> m_statesByTransform;
    std::uint64_t m_changeCount = 0;
    std::uint64_t m_collidersAdded = 0;
};

}  // namespace engine::detail
