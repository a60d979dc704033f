/*
 * Holds the settings of a limited ball joint and passes their changes to a JointState, which is
 * given this component and the physics scene. The state exists from Awake on; enabling and
 * disabling only tell it whether the joint is wanted. Setters store first and notify second, so
 * the state finds the new values when it reads them.
 */
#include "engine/physics/CharacterJoint.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/JointState.h"
#include "engine/physics/detail/PhysicsScene.h"

namespace engine {

CharacterJoint::CharacterJoint() = default;

// Defined here, where JointState is a complete type, because unique_ptr needs the full type to
// delete it and the header only forward-declares it.
CharacterJoint::~CharacterJoint() = default;

void CharacterJoint::Awake() {
    m_state = std::make_unique<detail::JointState>(*this, detail::PhysicsScene::Get());
}

void CharacterJoint::OnEnable() {
    if (m_state) m_state->SetWanted(true);
}

void CharacterJoint::OnDisable() {
    if (m_state) m_state->SetWanted(false);
}

void CharacterJoint::Fields(FieldTable<CharacterJoint>& t) {
    t.Add("connectedBody", &CharacterJoint::m_connectedBody);
    t.Add("anchor", &CharacterJoint::m_anchor);
    t.Add("axis", &CharacterJoint::m_axis);
    t.Add("swingAxis", &CharacterJoint::m_swingAxis);
    t.Add("lowTwistLimit", &CharacterJoint::m_lowTwistLimit).Range(-180.0, 180.0);
    t.Add("highTwistLimit", &CharacterJoint::m_highTwistLimit).Range(-180.0, 180.0);
    t.Add("swing1Limit", &CharacterJoint::m_swing1Limit).Range(0.0, 180.0);
    t.Add("swing2Limit", &CharacterJoint::m_swing2Limit).Range(0.0, 180.0);
    t.Add("enableCollision", &CharacterJoint::m_enableCollision);
}

void CharacterJoint::Changed() {
    // Before Awake there is no state to tell, and a setting simply waits in its field.
    if (m_state) m_state->SettingsChanged();
}

void CharacterJoint::SetConnectedBody(Rigidbody* body) {
    m_connectedBody = body;
    Changed();
}

void CharacterJoint::SetAnchor(const Vector3& anchor) {
    m_anchor = anchor;
    Changed();
}

void CharacterJoint::SetAxis(const Vector3& axis) {
    m_axis = axis;
    Changed();
}

void CharacterJoint::SetSwingAxis(const Vector3& swingAxis) {
    m_swingAxis = swingAxis;
    Changed();
}

void CharacterJoint::SetTwistLimits(float low, float high) {
    // Clamping comes before the order check, so the warning shows the clamped values: (200, -30)
    // becomes (180, -30) and is stored as -30 and 180.
    low = std::clamp(low, -180.0f, 180.0f);
    high = std::clamp(high, -180.0f, 180.0f);
    if (low > high) {
        Log::Warning("CharacterJoint on '{}': low twist limit {} is above the high one {}; swapped",
                     gameObject().name(), low, high);
        std::swap(low, high);
    }
    m_lowTwistLimit = low;
    m_highTwistLimit = high;
    Changed();
}

void CharacterJoint::SetSwingLimits(float swing1, float swing2) {
    m_swing1Limit = std::clamp(swing1, 0.0f, 180.0f);
    m_swing2Limit = std::clamp(swing2, 0.0f, 180.0f);
    Changed();
}

void CharacterJoint::SetEnableCollision(bool enable) {
    m_enableCollision = enable;
    Changed();
}

}  // namespace engine
