/*
 * Keeps one Bullet constraint in step with a joint component and the two bodies it ties. The
 * setters record what is wanted and mark the registry changed; a later Sync compares the bodies
 * and revisions noted at the last build with the present ones, and on a difference detaches and
 * builds anew. The rest pose outlives such a rebuild, and a change of settings drops it.
 */
#include "engine/physics/detail/JointState.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodyState.h"
#include "engine/physics/detail/BulletWorld.h"
#include "engine/physics/detail/PhysicsScene.h"

namespace engine::detail {
namespace {

// Bullet's six-axis joint needs its middle (first swing) angle inside +-90 degrees.
constexpr float kMaxFirstSwing = 85.0f;

btTransform PoseOf(const Transform& transform) {
    return ToBt(transform.position(), transform.rotation());
}

}  // namespace

JointState::JointState(CharacterJoint& owner, PhysicsScene& scene) : m_owner(owner), m_scene(scene) {
    m_scene.registry().Add(*this);
}

JointState::~JointState() {
    Detach();
    m_scene.registry().Remove(*this);
}

void JointState::SetWanted(bool want) {
    m_wanted = want;
    if (!want) Detach();
    m_scene.registry().MarkChanged();
}

// The old constraint keeps working until the next Sync, which m_dirty stops from returning early.
// With m_haveRest cleared, Build then measures the rest pose again from the transforms of that
// moment.
void JointState::SettingsChanged() {
    m_dirty = true;
    m_haveRest = false;
    m_scene.registry().MarkChanged();
}

void JointState::Detach() {
    // Bullet's world holds a plain pointer to the constraint, so it must be taken out before the
    // reset below frees it.
    if (m_constraint) m_scene.world().dynamics().removeConstraint(m_constraint.get());
    m_constraint.reset();
    m_bodyA = m_bodyB = nullptr;
}

void JointState::Sync() {
    if (!m_wanted) {
        Detach();
        return;
    }
    // Detach clears the bodies together with the constraint, so m_bodyA can be read whenever there
    // is a constraint. A null m_bodyB means the joint was built against the world, and then there
    // is no second revision to compare.
    if (m_constraint && !m_dirty && m_bodyA->inWorld() && m_revisionA == m_bodyA->revision() &&
        (m_bodyB == nullptr || (m_bodyB->inWorld() && m_revisionB == m_bodyB->revision()))) {
        return;
    }
    Detach();
    const Rigidbody* ownBody = m_owner.GetComponent<Rigidbody>();
    BodyState* own = ownBody != nullptr ? BodyState::Of(*ownBody) : nullptr;
    if (own == nullptr) {
        // Sync comes here again on each run while the body is lacking, so the error is logged once
        // in the life of this state.
        if (!m_reportedNoBody) {
            Log::Error("CharacterJoint on '{}' has no Rigidbody on its object; it holds nothing",
                       m_owner.gameObject().name());
            m_reportedNoBody = true;
        }
        return;
    }
    const Rigidbody* connectedBody = m_owner.connectedBody();
    BodyState* connected = connectedBody != nullptr ? BodyState::Of(*connectedBody) : nullptr;
    // A connected body that is named but not in the world has to be waited for: Build would take a
    // null one as a joint to the world. No constraint exists at this point, so the next Sync tries
    // again.
    if (!own->inWorld() || (connectedBody != nullptr && (connected == nullptr || !connected->inWorld())))
        return;
    Build(*own, connected);
}

btTransform JointState::JointFrame() const {
    const Transform& transform = m_owner.transform();
    Vector3 axis = transform.TransformDirection(m_owner.axis()).Normalized();
    Vector3 swing = transform.TransformDirection(m_owner.swingAxis());
    // Takes away the part of swing that lies along axis, to make the two perpendicular: axis
    // (1,0,0) with swing (1,1,0) gives (0,1,0). Parallel directions leave nothing over, which the
    // test below is for.
    swing = (swing - axis * Vector3::Dot(swing, axis)).Normalized();
    if (axis == Vector3::Zero() || swing == Vector3::Zero()) {
        Log::Warning(
            "CharacterJoint on '{}': axis and swingAxis must be two different directions; using x and y",
            m_owner.gameObject().name());
        axis = transform.right();
        swing = transform.up();
    }
    const Vector3 normal = Vector3::Cross(axis, swing);
    // btMatrix3x3 takes its values row by row, so the three directions become its columns: x is
    // the twist axis, y the first swing axis and z their normal. The order of the angular limits
    // in Build relies on this.
    const btMatrix3x3 basis(axis.x, swing.x, normal.x, axis.y, swing.y, normal.y, axis.z, swing.z, normal.z);
    return btTransform(basis, ToBt(transform.TransformPoint(m_owner.anchor())));
}

void JointState::Build(BodyState& own, BodyState* connected) {
    const btTransform joint = JointFrame();
    const btTransform inOwn = own.rigid().getWorldTransform().inverse() * joint;
    if (connected != nullptr) {
        const btTransform connectedPose = PoseOf(connected->owner().transform());
        // Stored against the object's transform and turned into the rigid body's frame only below,
        // so it still holds if a rebuilt body sits differently in its object. On a rebuild a bent
        // joint therefore keeps measuring its angles from the first pose, not from the bent one.
        if (!m_haveRest) m_restInConnected = connectedPose.inverse() * joint;
        const btTransform inConnected =
            connected->rigid().getWorldTransform().inverse() * (connectedPose * m_restInConnected);
        m_constraint = std::make_unique<btGeneric6DofSpring2Constraint>(own.rigid(), connected->rigid(),
                                                                        inOwn, inConnected, RO_XYZ);
    } else {
        m_constraint = std::make_unique<btGeneric6DofSpring2Constraint>(own.rigid(), inOwn, RO_XYZ);
    }
    m_haveRest = true;

    // The limit is used on both sides of the rest pose, so a swing1 of 100 is cut to 85 and allows
    // -85 to 85 degrees.
    const float swing1 = std::min(m_owner.swing1Limit(), kMaxFirstSwing) * Mathf::Deg2Rad;
    const float swing2 = m_owner.swing2Limit() * Mathf::Deg2Rad;
    m_constraint->setLinearLowerLimit(btVector3(0, 0, 0));
    m_constraint->setLinearUpperLimit(btVector3(0, 0, 0));
    // Authored limits may come swapped; Bullet would read a low above the high as no limit at all.
    const float lowTwist = std::min(m_owner.lowTwistLimit(), m_owner.highTwistLimit()) * Mathf::Deg2Rad;
    const float highTwist = std::max(m_owner.lowTwistLimit(), m_owner.highTwistLimit()) * Mathf::Deg2Rad;
    m_constraint->setAngularLowerLimit(btVector3(lowTwist, -swing1, -swing2));
    m_constraint->setAngularUpperLimit(btVector3(highTwist, swing1, swing2));
    // Bullet's second argument disables collisions between the linked bodies, hence the negation.
    m_scene.world().dynamics().addConstraint(m_constraint.get(), !m_owner.enableCollision());

    m_bodyA = &own;
    m_bodyB = connected;
    m_revisionA = own.revision();
    m_revisionB = connected != nullptr ? connected->revision() : 0;
    m_dirty = false;
}

}  // namespace engine::detail
