#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

namespace detail {
class BodyState;
}

// Puts its object under the physics simulation. The colliders on its object and on its children (down to the
// next Rigidbody) form the body; its centre of mass is their centre. A dynamic body moves by gravity, forces
// and contacts, and its transform is written after every fixed step; writing the transform yourself teleports
// it (keeping its velocity). A kinematic body follows its transform and pushes dynamic bodies it moves into.
// The body is in the world while its object is active. Velocities are world space; angular ones in rad/s.
class Rigidbody final : public Component {
public:
    static constexpr float kNoLimit = std::numeric_limits<float>::infinity();

    Rigidbody();
    ~Rigidbody() override;

    // kg, > 0 (smaller values are refused with a warning).
    float mass() const { return m_mass; }
    void SetMass(float mass);
    // Linear and angular damping, >= 0 (1/s): a drag of d slows a free body by a factor 1 / (1 + d·dt) each
    // step.
    float drag() const { return m_drag; }
    void SetDrag(float drag);
    float angularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float angularDrag);

    // m/s. Setting it wakes the body; a kinematic body ignores it (it moves with its transform).
    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    // rad/s about each world axis.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& angularVelocity);

    // A dynamic body in the world at rest, out of the simulation until something wakes it: its speed stayed
    // below the sleep thresholds for a while, with every body it touches or is jointed to. Something moving
    // into it, a velocity or a force wakes it; a kinematic body that did not move since the last step wakes
    // nothing. A sleeping body's transform is not written. A kinematic body never sleeps.
    bool IsSleeping() const;

    bool isKinematic() const { return m_isKinematic; }
    void SetIsKinematic(bool isKinematic);
    bool useGravity() const { return m_useGravity; }
    void SetUseGravity(bool useGravity);
    // Off: the body has no contacts at all (it passes through everything and raises no callbacks); queries
    // still see its colliders.
    bool detectCollisions() const { return m_detectCollisions; }
    void SetDetectCollisions(bool detectCollisions);
    RigidbodyConstraints constraints() const { return m_constraints; }
    void SetConstraints(RigidbodyConstraints constraints);
    CollisionDetectionMode collisionDetectionMode() const { return m_collisionDetection; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    // Kept for the renderer's smoothing; the simulation writes poses at each fixed step either way.
    bool interpolation() const { return m_interpolation; }
    void SetInterpolation(bool interpolate) { m_interpolation = interpolate; }

    // Forces act on the centre of mass; they wake the body. Ignored for a kinematic body or one not in the
    // world. Force and Acceleration act over the next step; Impulse and VelocityChange at once.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // World space; N·m for Force (see ForceMode for the others).
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A force at a world point (m), which also turns the body.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // A blast at `explosionPosition` (m): a force of explosionForce along the line from the blast to the
    // body's collider point nearest it (its centre of mass without colliders), applied at that point, falling
    // linearly to 0 at explosionRadius (m; 0 = no fall-off); a body beyond the radius gets nothing.
    // upwardsModifier (m) lowers the blast's apparent position for the direction, to lift bodies more.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // The colliders this body's colliders would meet if it moved `maxDistance` (m, >= 0; infinity reaches
    // the world's edge) along `direction` (normalised here) without turning: one hit per collider, nearest
    // first as RaycastHitComparer orders, triggers as `triggers` says. Colliders of the body itself, those
    // its layers do not collide with or that are ignored with it, and those it already touches are left
    // out; a body out of the world finds nothing. Continuous detection stops a lone convex collider at
    // solids only, so a fast projectile casts its next step's travel ahead with this each fixed step: that
    // way it meets trigger hit boxes, and a body of several colliders meets what is in its way.
    std::vector<RaycastHit> SweepTestAll(
        const Vector3& direction, float maxDistance = kNoLimit,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The nearest of SweepTestAll's hits, if any.
    bool SweepTest(const Vector3& direction, RaycastHit& hit, float maxDistance = kNoLimit,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Fields(FieldTable<Rigidbody>& t);

private:
    friend class detail::BodyState;
    // The body, brought into the world first if it is waiting to join; nullptr when it is not in the world or
    // is kinematic (forces and velocities do not apply).
    detail::BodyState* Simulated();

    std::unique_ptr<detail::BodyState> m_state;
    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_isKinematic = false;
    bool m_useGravity = true;
    bool m_detectCollisions = true;
    RigidbodyConstraints m_constraints = RigidbodyConstraints::None;
    CollisionDetectionMode m_collisionDetection = CollisionDetectionMode::Discrete;
    bool m_interpolation = false;
};

}  // namespace engine
