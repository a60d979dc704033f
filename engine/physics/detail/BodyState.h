#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/detail/Bullet.h"
#include "engine/physics/detail/ShapeGeometry.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::detail {

class ColliderState;
class PhysicsScene;

// The Bullet body of one Rigidbody, from its Awake to its destruction. Its frame is its object's pose moved
// to the centre of mass; its shape is its one child collider's shape, a compound of several, or empty.
class BodyState {
public:
    BodyState(Rigidbody& owner, PhysicsScene& scene);
    ~BodyState();
    BodyState(const BodyState&) = delete;
    BodyState& operator=(const BodyState&) = delete;

    // The BodyState of a Rigidbody (made in its Awake).
    static BodyState* Of(const Rigidbody& body);

    Rigidbody& owner() const { return m_owner; }
    // The owner's transform, kept so that the per-query sync need not look it up.
    Transform& transform() const { return m_transform; }
    int id() const { return m_id; }
    btRigidBody& rigid() { return *m_rigid; }
    const btRigidBody& rigid() const { return *m_rigid; }
    bool inWorld() const { return m_inWorld; }
    bool dynamic() const;

    // The colliders forming the body (Placement::Child), in the order they joined.
    std::vector<ColliderState*>& children() { return m_children; }
    const std::vector<ColliderState*>& children() const { return m_children; }
    // Grows with every Rebuild, so joints know to re-anchor.
    std::uint32_t revision() const { return m_revision; }
    bool needsRebuild() const { return m_needsRebuild; }
    // The Rigidbody became enabled on an active object, or stopped being: the body joins the world at the
    // next sync, or leaves it now.
    void SetWanted(bool want);
    bool wanted() const { return m_wanted; }
    // Takes the body out of the world and off its child shapes until the next Rebuild.
    void Invalidate();
    // Builds the shape from the children (rebuilding changed child shapes), the centre of mass and mass
    // properties, and puts the body into the world when its Rigidbody is enabled.
    void Rebuild();
    void LeaveWorld();

    // Brings the body to its transform: a kinematic body moves there (its velocity follows from the move), a
    // dynamic one is teleported, keeping its velocity.
    void FollowTransform();
    // Re-reads the children's frames and sizes against the body; a change the compound cannot take in place
    // invalidates the body.
    void RefreshChildren();
    // Writes a dynamic body's pose to its transform after a step; false when it wrote nothing (the body is
    // kinematic, asleep or out of the world).
    bool WriteTransform();
    std::uint64_t seenVersion = 0;
    std::uint64_t rulesChanged = 0;  // CollisionRules::Touch
    int depth = 0;                   // ancestors of its transform, for writing parents before children
    bool refreshQueued = false;      // a child moved: RefreshChildren at the end of the sync

    // Applies the Rigidbody's settings (mass, damping, flags, gravity, constraints, detection).
    void ApplySettings();
    // Before each step: a dynamic body keeps its velocities for the step's contacts. True for a kinematic
    // body that neither moved nor was placed since the last step, which wakes nothing it touches.
    bool BeforeStep();
    // A dynamic body in the world and asleep: Bullet neither moves nor tests it until something wakes it.
    bool sleeping() const;
    // The body's velocity at a world point as it was before the step (kinematic bodies: during it).
    btVector3 VelocityAt(const btVector3& point) const;

private:
    btTransform ObjectPose() const;
    // A child's shape, a non-convex mesh taken as its hull (warned once).
    ShapeGeometry DescribeChild(ColliderState& child) const;
    void ApplyMass();
    void ApplyContinuousDetection();

    Rigidbody& m_owner;
    Transform& m_transform;
    PhysicsScene& m_scene;
    const int m_id;
    std::unique_ptr<btEmptyShape> m_emptyShape;
    std::unique_ptr<btCompoundShape> m_compound;
    std::unique_ptr<btRigidBody> m_rigid;
    std::vector<ColliderState*> m_children;
    btVector3 m_centreOfMass{0, 0, 0};  // in the object's rigid frame (no scale), m
    btVector3 m_savedLinear{0, 0, 0};
    btVector3 m_savedAngular{0, 0, 0};
    float m_innerRadius = 0.0f;  // of a single convex child, for continuous detection; 0 otherwise
    std::uint32_t m_revision = 0;
    bool m_wanted = false;  // its Rigidbody is enabled on an active object
    bool m_inWorld = false;
    bool m_needsRebuild = true;
    bool m_movedSinceStep = false;  // kinematic: placed or moved since the last BeforeStep
};

}  // namespace engine::detail
