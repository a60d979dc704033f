/*
 * Keeps a body's settings in plain fields and hands them to a BodyState, which owns the Bullet
 * rigid body. Awake creates that state, and enabling or disabling tells it whether to be in the
 * world. A setter stores its value first, then has the state or the scene take it over if the
 * state exists already. Velocity and force setters go through Simulated(), which yields nothing
 * for a kinematic or absent body, then change the Bullet body and wake it. Sweeps bring the scene
 * up to date when needed and ask its queries.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/BodyState.h"
#include "engine/physics/detail/ColliderState.h"
#include "engine/physics/detail/PhysicsScene.h"

namespace engine {
namespace {

// The world inertia tensor times v: what turns an angular acceleration into a torque. An axis that cannot
// turn (zero inverse inertia) takes nothing.
btVector3 WorldInertiaTimes(const btRigidBody& rigid, const btVector3& v) {
    // Bullet keeps the inertia as an inverse diagonal in the body's own axes, so v is turned into
    // those axes, divided there and turned back. A local component of 3 with inverse inertia 0.5
    // gives 6.
    const btMatrix3x3& basis = rigid.getWorldTransform().getBasis();
    btVector3 local = basis.transpose() * v;
    const btVector3& inverse = rigid.getInvInertiaDiagLocal();
    for (int i = 0; i < 3; ++i)
        local[i] = inverse[i] != 0 ? local[i] / inverse[i] : 0;
    return basis * local;
}

}  // namespace

Rigidbody::Rigidbody() = default;

// Defined here because unique_ptr needs the complete BodyState to delete it, and the header only
// declares that class.
Rigidbody::~Rigidbody() = default;

void Rigidbody::Awake() {
    m_state = std::make_unique<detail::BodyState>(*this, detail::PhysicsScene::Get());
}

// Enabling only marks the body for a rebuild; it joins the world when it is built, at the latest
// by the first call that needs Simulated().
void Rigidbody::OnEnable() {
    if (m_state) m_state->SetWanted(true);
}

// Unlike enabling, this acts at once: the body has left the world when the call returns.
void Rigidbody::OnDisable() {
    if (m_state) m_state->SetWanted(false);
}

detail::BodyState* Rigidbody::Simulated() {
    if (!m_state || !m_state->wanted() || m_isKinematic) return nullptr;
    // Building now keeps a force or velocity given right after enabling from being lost.
    if (m_state->needsRebuild()) detail::PhysicsScene::Get().sync().BuildBody(*m_state);
    return m_state->inWorld() ? m_state.get() : nullptr;
}

bool Rigidbody::IsSleeping() const {
    return m_state && m_state->sleeping();
}

std::vector<RaycastHit> Rigidbody::SweepTestAll(const Vector3& direction, float maxDistance,
                                                QueryTriggerInteraction triggers) {
    if (!m_state) return {};
    detail::PhysicsScene& scene = detail::PhysicsScene::Get();
    // A body waiting for a rebuild holds only the empty shape and has nothing to sweep, so it
    // forces a sync even with automatic syncing off.
    if (scene.autoSyncTransforms || m_state->needsRebuild()) scene.sync().Run();
    return scene.queries().SweepBody(*m_state, direction, maxDistance, triggers);
}

bool Rigidbody::SweepTest(const Vector3& direction, RaycastHit& hit, float maxDistance,
                          QueryTriggerInteraction triggers) {
    const std::vector<RaycastHit> hits = SweepTestAll(direction, maxDistance, triggers);
    // A miss leaves the caller's hit untouched.
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

void Rigidbody::Fields(FieldTable<Rigidbody>& t) {
    // The minimum stays above 0 because BodyState divides the inertia by the mass, and Bullet
    // reads mass 0 as a body that cannot be moved.
    t.Add("mass", &Rigidbody::m_mass).Min(1e-7);
    t.Add("drag", &Rigidbody::m_drag).Min(0.0);
    t.Add("angularDrag", &Rigidbody::m_angularDrag).Min(0.0);
    t.Add("useGravity", &Rigidbody::m_useGravity);
    t.Add("isKinematic", &Rigidbody::m_isKinematic);
    t.Add("constraints", &Rigidbody::m_constraints);
    t.Add("collisionDetectionMode", &Rigidbody::m_collisionDetection);
    t.Add("interpolation", &Rigidbody::m_interpolation);
}

void Rigidbody::SetMass(float mass) {
    // Infinity passes the first test and needs the second; NaN fails both.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Warning("Rigidbody on '{}': mass {} is not above 0; it stays {} kg", gameObject().name(), mass,
                     m_mass);
        return;
    }
    m_mass = mass;
    // ApplySettings reads the values back from this object, so the field must be set before the
    // call.
    if (m_state) m_state->ApplySettings();
}

void Rigidbody::SetDrag(float drag) {
    // Written as a negation so that NaN is refused too. BodyState converts the value to Bullet's
    // damping: a drag of 1 with a 0.02 s step becomes about 0.63.
    if (!(drag >= 0.0f)) {
        Log::Warning("Rigidbody on '{}': drag {} is below 0; it stays {}", gameObject().name(), drag, m_drag);
        return;
    }
    m_drag = drag;
    if (m_state) m_state->ApplySettings();
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    if (!(angularDrag >= 0.0f)) {
        Log::Warning("Rigidbody on '{}': angular drag {} is below 0; it stays {}", gameObject().name(),
                     angularDrag, m_angularDrag);
        return;
    }
    m_angularDrag = angularDrag;
    if (m_state) m_state->ApplySettings();
}

Vector3 Rigidbody::velocity() const {
    return m_state ? detail::FromBt(m_state->rigid().getLinearVelocity()) : Vector3::Zero();
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    detail::BodyState* state = Simulated();
    if (state == nullptr) return;
    btRigidBody& rigid = state->rigid();
    // The factor is 0 on a frozen axis and 1 elsewhere: with Y frozen, (1, 2, 3) becomes (1, 0,
    // 3).
    rigid.setLinearVelocity(detail::ToBt(velocity) * rigid.getLinearFactor());
    // Bullet does not move a sleeping body, whatever its velocity, so each velocity or force call
    // ends by waking it.
    rigid.activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return m_state ? detail::FromBt(m_state->rigid().getAngularVelocity()) : Vector3::Zero();
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    detail::BodyState* state = Simulated();
    if (state == nullptr) return;
    btRigidBody& rigid = state->rigid();
    rigid.setAngularVelocity(detail::ToBt(angularVelocity) * rigid.getAngularFactor());
    rigid.activate(true);
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    // Setting the same value again must not cost a rebuild, which takes the body out of the world.
    if (isKinematic == m_isKinematic) return;
    m_isKinematic = isKinematic;
    if (!m_state) return;
    // A changed kind changes the body's mass, the placement of its meshes and who it collides with.
    if (m_state->wanted()) m_state->Invalidate();
    detail::PhysicsScene::Get().sync().AttachmentsChanged(*m_state);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    m_useGravity = useGravity;
    if (m_state) m_state->ApplySettings();
}

void Rigidbody::SetDetectCollisions(bool detectCollisions) {
    if (detectCollisions == m_detectCollisions) return;
    m_detectCollisions = detectCollisions;
    if (m_state) detail::PhysicsScene::Get().BodyFilterChanged(*m_state);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    m_constraints = constraints;
    if (m_state) m_state->ApplySettings();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    // The continuous modes take effect only for a lone convex shape at the centre of mass; a
    // compound has an inner radius of 0, for which BodyState switches the sweep off.
    m_collisionDetection = mode;
    if (m_state) m_state->ApplySettings();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    detail::BodyState* state = Simulated();
    if (state == nullptr) return;
    btRigidBody& rigid = state->rigid();
    const btVector3 f = detail::ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            rigid.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass, so multiplying first cancels it: 2 m/s² on a 3 kg body
            // is applied as 6 N. VelocityChange does the same with an impulse.
            rigid.applyCentralForce(f * m_mass);
            break;
        case ForceMode::Impulse:
            rigid.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            rigid.applyCentralImpulse(f * m_mass);
            break;
    }
    rigid.activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    detail::BodyState* state = Simulated();
    if (state == nullptr) return;
    btRigidBody& rigid = state->rigid();
    const btVector3 t = detail::ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            rigid.applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // Turning resists by the inertia about each axis, not by the mass alone, so the tensor
            // takes the place of m_mass here.
            rigid.applyTorque(WorldInertiaTimes(rigid, t));
            break;
        case ForceMode::Impulse:
            rigid.applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            rigid.applyTorqueImpulse(WorldInertiaTimes(rigid, t));
            break;
    }
    rigid.activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    detail::BodyState* state = Simulated();
    if (state == nullptr) return;
    btRigidBody& rigid = state->rigid();
    const btVector3 f = detail::ToBt(force);
    // Bullet wants the offset from the centre of mass in world axes, and the body's origin is that
    // centre, not the object's position. A point at (1, 2, 0) with the centre at (0, 2, 0) gives
    // (1, 0, 0).
    const btVector3 arm = detail::ToBt(position) - rigid.getWorldTransform().getOrigin();
    switch (mode) {
        case ForceMode::Force:
            rigid.applyForce(f, arm);
            break;
        case ForceMode::Acceleration:
            // The mass cancels for the straight motion only; the turn still depends on the arm and
            // the inertia.
            rigid.applyForce(f * m_mass, arm);
            break;
        case ForceMode::Impulse:
            rigid.applyImpulse(f, arm);
            break;
        case ForceMode::VelocityChange:
            rigid.applyImpulse(f * m_mass, arm);
            break;
    }
    rigid.activate(true);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
    detail::BodyState* state = Simulated();
    if (state == nullptr) return;
    // The centre of mass stands in until a collider is seen.
    Vector3 nearest = detail::FromBt(state->rigid().getWorldTransform().getOrigin());
    float nearestSq = (nearest - explosionPosition).SqrMagnitude();
    bool onCollider = false;
    for (const detail::ColliderState* child : state->children()) {
        const Vector3 point = child->owner().ClosestPoint(explosionPosition);
        const float distanceSq = (point - explosionPosition).SqrMagnitude();
        // The first collider replaces the centre of mass even when it is farther away; later ones
        // must be nearer.
        if (!onCollider || distanceSq < nearestSq) {
            nearest = point;
            nearestSq = distanceSq;
            onCollider = true;
        }
    }
    const float distance = std::sqrt(nearestSq);
    if (explosionRadius > 0.0f && distance > explosionRadius) return;
    // With force 100 and radius 10, a point 4 m away gets 60.
    const float strength =
        explosionRadius > 0.0f ? explosionForce * (1.0f - distance / explosionRadius) : explosionForce;
    // Only the direction uses the lowered origin; the fall-off above keeps the true distance. A
    // blast at the origin with a modifier of 1 pushes a point at (1, 0, 0) along (1, 1, 0),
    // normalised.
    const Vector3 from = explosionPosition - Vector3::Up() * upwardsModifier;
    Vector3 direction = (nearest - from).Normalized();
    // A point exactly at the lowered origin gives no direction, and the push would vanish.
    if (direction == Vector3::Zero()) direction = Vector3::Up();
    AddForceAtPosition(direction * strength, nearest, mode);
}

}  // namespace engine
