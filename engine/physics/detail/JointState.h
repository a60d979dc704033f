#pragma once

#include <cstdint>
#include <memory>

#include "engine/physics/detail/Bullet.h"

namespace engine {
class CharacterJoint;
}

namespace engine::detail {

class BodyState;
class PhysicsScene;

// The Bullet constraint of one CharacterJoint: a six-axis joint with its three moves locked and its three
// turns limited. It is rebuilt whenever either body is rebuilt, keeping the rest pose it was first made in.
class JointState {
public:
    JointState(CharacterJoint& owner, PhysicsScene& scene);
    ~JointState();
    JointState(const JointState&) = delete;
    JointState& operator=(const JointState&) = delete;

    // Enabled on an active object. Unwanted, the constraint leaves the world at once.
    void SetWanted(bool want);
    // The joint's settings changed: rebuild, taking the present pose as the rest pose.
    void SettingsChanged();
    // Makes, remakes or removes the constraint as the two bodies now stand.
    void Sync();
    // Takes the constraint out of the world; it comes back at the next Sync when both bodies are there.
    void Detach();
    bool Uses(const BodyState& body) const { return &body == m_bodyA || &body == m_bodyB; }

private:
    void Build(BodyState& own, BodyState* connected);
    btTransform JointFrame() const;

    CharacterJoint& m_owner;
    PhysicsScene& m_scene;
    std::unique_ptr<btGeneric6DofSpring2Constraint> m_constraint;
    BodyState* m_bodyA = nullptr;  // as built; cleared by Detach
    BodyState* m_bodyB = nullptr;
    std::uint32_t m_revisionA = 0;
    std::uint32_t m_revisionB = 0;
    btTransform m_restInConnected =
        btTransform::getIdentity();  // the joint frame in the connected object's frame
    bool m_wanted = false;
    bool m_haveRest = false;
    bool m_dirty = true;
    bool m_reportedNoBody = false;
};

}  // namespace engine::detail
