#include "engine/physics/detail/BodyState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletWorld.h"
#include "engine/physics/detail/ColliderState.h"
#include "engine/physics/detail/PhysicsScene.h"

namespace engine::detail {
namespace {

constexpr float kFriction = 0.7746f;  // as ColliderState's
// A body sleeps once its kinetic energy per kg stays below this (J/kg) for Bullet's deactivation time (2 s),
// a usual sleep energy for game physics. Bullet compares the speeds with a threshold each: moving, 0.1 m/s;
// turning, what gives that energy about the axis of the body's greatest inertia (a limb jittering as it lies
// still turns at up to a tenth of a radian a second), within Bullet's default of 1 rad/s. Bullet's default
// 0.8 m/s would put slow bodies to sleep mid-motion.
constexpr float kSleepEnergyPerKg = 0.005f;
const float kSleepLinear = std::sqrt(2.0f * kSleepEnergyPerKg);
constexpr float kMaxSleepAngular = 1.0f;
// The inertia of a body without colliders, per kg: a ball of 0.5 m radius.
constexpr float kBareInertiaPerKg = 0.1f;

// Bullet damps by (1 - d)^dt each step; the Rigidbody's drag slows by 1 / (1 + drag·dt) each fixed step.
btScalar BulletDamping(float drag) {
    const float dt = Time::FixedDeltaTime();
    if (drag <= 0.0f || dt <= 0.0f) return 0;
    return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt), 0.0f, 1.0f);
}

// Children's poses in the body come from world poses, whose rounding grows with the distance from the
// origin: micrometres a few metres out. Within that, a child has not moved.
bool NearlyEqual(const btTransform& a, const btTransform& b, const btVector3& worldPlace) {
    const btScalar tolerance = 4e-6f * (1.0f + worldPlace.length());
    return (a.getOrigin() - b.getOrigin()).length2() < tolerance * tolerance &&
           std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) < 1e-7f;
}

btVector3 Factors(RigidbodyConstraints constraints, RigidbodyConstraints x, RigidbodyConstraints y,
                  RigidbodyConstraints z) {
    return {HasAny(constraints, x) ? 0.0f : 1.0f, HasAny(constraints, y) ? 0.0f : 1.0f,
            HasAny(constraints, z) ? 0.0f : 1.0f};
}

}  // namespace

BodyState::BodyState(Rigidbody& owner, PhysicsScene& scene)
    : m_owner(owner),
      m_transform(owner.transform()),
      m_scene(scene),
      m_id(owner.GetInstanceID()),
      m_emptyShape(std::make_unique<btEmptyShape>()) {
    btRigidBody::btRigidBodyConstructionInfo info(owner.mass(), nullptr, m_emptyShape.get());
    m_rigid = std::make_unique<btRigidBody>(info);
    Tag(*m_rigid, m_id, kBodyTag, this);
    m_rigid->setFriction(kFriction);
    m_scene.registry().Add(*this);
}

BodyState* BodyState::Of(const Rigidbody& body) {
    return body.m_state.get();
}

BodyState::~BodyState() {
    LeaveWorld();
    m_scene.registry().Remove(*this);
}

void BodyState::SetWanted(bool want) {
    if (want == m_wanted) return;
    m_wanted = want;
    if (want) {
        m_scene.registry().PutBodyOn(*this);
        m_needsRebuild = true;
        m_scene.sync().AttachmentsChanged(*this);
    } else {
        m_scene.registry().TakeBodyOff(*this);
        LeaveWorld();
    }
}

ShapeGeometry BodyState::DescribeChild(ColliderState& child) const {
    ShapeGeometry geometry = child.Describe();
    if (geometry.kind == ShapeGeometry::Kind::Mesh && !geometry.convex) {
        if (!child.warnedConcave) {
            Log::Warning(
                "MeshCollider on '{}' is not convex, but its Rigidbody on '{}' is dynamic; it collides as "
                "the hull of its mesh",
                child.owner().gameObject().name(), m_owner.gameObject().name());
            child.warnedConcave = true;
        }
        geometry.convex = true;
    }
    return geometry;
}

bool BodyState::dynamic() const {
    return !m_owner.isKinematic();
}

btTransform BodyState::ObjectPose() const {
    return ToBt(m_transform.position(), m_transform.rotation());
}

void BodyState::Invalidate() {
    if (m_inWorld) {
        m_scene.world().Remove(*m_rigid);
        m_inWorld = false;
    }
    m_rigid->setCollisionShape(m_emptyShape.get());
    m_compound.reset();
    m_needsRebuild = true;
    m_scene.registry().MarkChanged();
}

void BodyState::LeaveWorld() {
    m_scene.BodyLeaving(*this);
    Invalidate();
}

void BodyState::Rebuild() {
    Invalidate();
    const btTransform objectPose = ObjectPose();

    // The centre of mass is the children's centres weighted by volume (surfaces count a little each).
    btVector3 centre(0, 0, 0);
    btScalar weight = 0;
    std::vector<ColliderState*> built;
    for (ColliderState* child : m_children) {
        child->geometry = DescribeChild(*child);
        child->BuildShape();
        if (!child->shape.shape) continue;
        const btScalar w = std::max(VolumeOf(child->geometry), 1e-6f);
        centre += ToBt(child->geometry.centre) * w;
        weight += w;
        built.push_back(child);
    }
    const btVector3 centreWorld = weight > 0 ? centre / weight : objectPose.getOrigin();
    const btTransform bodyFrame(objectPose.getRotation(), centreWorld);
    m_centreOfMass = objectPose.inverse() * centreWorld;

    const btTransform toBody = bodyFrame.inverse();
    for (ColliderState* child : built)
        child->localPose = toBody * FrameOf(child->geometry);
    m_innerRadius = 0.0f;
    btCollisionShape* shape = m_emptyShape.get();
    const bool single = built.size() == 1 && built.front()->shape.shape->isConvex() &&
                        NearlyEqual(built.front()->localPose, btTransform::getIdentity(), centreWorld);
    if (single) {
        // A lone convex shape at the centre of mass: the body's own shape, which continuous detection needs.
        built.front()->childIndex = -1;
        built.front()->localPose = btTransform::getIdentity();
        shape = built.front()->shape.shape.get();
        m_innerRadius = InnerRadius(built.front()->geometry);
    } else if (!built.empty()) {
        m_compound = std::make_unique<btCompoundShape>(true, static_cast<int>(built.size()));
        for (ColliderState* child : built) {
            child->childIndex = m_compound->getNumChildShapes();
            m_compound->addChildShape(child->localPose, child->shape.shape.get());
        }
        shape = m_compound.get();
    }
    m_rigid->setCollisionShape(shape);
    m_rigid->setWorldTransform(bodyFrame);
    m_rigid->setInterpolationWorldTransform(bodyFrame);
    ApplySettings();
    seenVersion = m_transform.changeVersion();
    m_needsRebuild = false;
    ++m_revision;
    if (m_wanted) {
        m_scene.world().Add(*m_rigid);
        m_inWorld = true;
    }
}

void BodyState::ApplyMass() {
    if (!dynamic()) {
        m_rigid->setMassProps(0, btVector3(0, 0, 0));
        m_rigid->setCollisionFlags((m_rigid->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                   btCollisionObject::CF_KINEMATIC_OBJECT);
        m_rigid->forceActivationState(DISABLE_DEACTIVATION);
        // Placed anew, it counts as moving into whatever it overlaps.
        m_movedSinceStep = true;
        return;
    }
    const btScalar mass = m_owner.mass();
    btVector3 inertia(mass * kBareInertiaPerKg, mass * kBareInertiaPerKg, mass * kBareInertiaPerKg);
    if (m_rigid->getCollisionShape() != m_emptyShape.get())
        m_rigid->getCollisionShape()->calculateLocalInertia(mass, inertia);
    m_rigid->setMassProps(mass, inertia);
    const float inertiaPerKg = std::max(inertia.x(), std::max(inertia.y(), inertia.z())) / mass;
    m_rigid->setSleepingThresholds(
        kSleepLinear, std::min(kMaxSleepAngular, std::sqrt(2.0f * kSleepEnergyPerKg / inertiaPerKg)));
    m_rigid->setCollisionFlags(m_rigid->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    if (m_rigid->getActivationState() == DISABLE_DEACTIVATION) m_rigid->forceActivationState(ACTIVE_TAG);
    m_rigid->updateInertiaTensor();
}

void BodyState::ApplyContinuousDetection() {
    const bool continuous = m_owner.collisionDetectionMode() != CollisionDetectionMode::Discrete;
    if (!continuous || m_innerRadius <= 0.0f) {
        m_rigid->setCcdMotionThreshold(0);
        m_rigid->setCcdSweptSphereRadius(0);
        return;
    }
    // Sweep once the body moves more than its own inner radius in a step.
    m_rigid->setCcdMotionThreshold(m_innerRadius);
    m_rigid->setCcdSweptSphereRadius(m_innerRadius * 0.9f);
}

void BodyState::ApplySettings() {
    ApplyMass();
    m_rigid->setDamping(BulletDamping(m_owner.drag()), BulletDamping(m_owner.angularDrag()));
    const RigidbodyConstraints constraints = m_owner.constraints();
    m_rigid->setLinearFactor(Factors(constraints, RigidbodyConstraints::FreezePositionX,
                                     RigidbodyConstraints::FreezePositionY,
                                     RigidbodyConstraints::FreezePositionZ));
    m_rigid->setAngularFactor(Factors(constraints, RigidbodyConstraints::FreezeRotationX,
                                      RigidbodyConstraints::FreezeRotationY,
                                      RigidbodyConstraints::FreezeRotationZ));
    if (m_owner.useGravity()) {
        m_rigid->setFlags(m_rigid->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        m_rigid->setGravity(ToBt(m_scene.gravity()));
    } else {
        m_rigid->setFlags(m_rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        m_rigid->setGravity(btVector3(0, 0, 0));
    }
    ApplyContinuousDetection();
}

void BodyState::FollowTransform() {
    const btTransform frame = ObjectPose() * btTransform(btQuaternion::getIdentity(), m_centreOfMass);
    m_rigid->setWorldTransform(frame);
    if (dynamic()) {
        m_rigid->setInterpolationWorldTransform(frame);
        m_rigid->activate(true);
    } else {
        m_movedSinceStep = true;
    }
    m_scene.world().UpdateBounds(*m_rigid);
}

void BodyState::RefreshChildren() {
    const btTransform toBody = m_rigid->getWorldTransform().inverse();
    bool moved = false;
    for (ColliderState* child : m_children) {
        if (!child->shape.shape) continue;
        const ShapeGeometry geometry = DescribeChild(*child);
        if (!SameSize(geometry, child->geometry)) {
            Invalidate();
            return;
        }
        child->geometry = geometry;
        const btTransform local = toBody * FrameOf(geometry);
        if (NearlyEqual(local, child->localPose, m_rigid->getWorldTransform().getOrigin())) continue;
        if (!m_compound) {
            // The lone shape moved off the centre of mass: it becomes a compound.
            Invalidate();
            return;
        }
        child->localPose = local;
        m_compound->updateChildTransform(child->childIndex, local, false);
        moved = true;
    }
    if (moved) {
        m_compound->recalculateLocalAabb();
        m_scene.world().UpdateBounds(*m_rigid);
    }
}

bool BodyState::WriteTransform() {
    if (!m_inWorld || !dynamic() || !m_rigid->isActive()) return false;
    const btTransform pose =
        m_rigid->getWorldTransform() * btTransform(btQuaternion::getIdentity(), -m_centreOfMass);
    m_transform.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    return true;
}

bool BodyState::BeforeStep() {
    if (dynamic()) {
        m_savedLinear = m_rigid->getLinearVelocity();
        m_savedAngular = m_rigid->getAngularVelocity();
        return false;
    }
    const bool resting = !m_movedSinceStep;
    m_movedSinceStep = false;
    return resting;
}

bool BodyState::sleeping() const {
    return m_inWorld && m_rigid->getActivationState() == ISLAND_SLEEPING;
}

btVector3 BodyState::VelocityAt(const btVector3& point) const {
    const bool saved = dynamic();
    const btVector3 linear = saved ? m_savedLinear : m_rigid->getLinearVelocity();
    const btVector3 angular = saved ? m_savedAngular : m_rigid->getAngularVelocity();
    return linear + angular.cross(point - m_rigid->getWorldTransform().getOrigin());
}

}  // namespace engine::detail
