#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace engine {

class Rigidbody;

namespace detail {
class JointState;
}

// A ball-and-socket joint with limits, as between the bones of a ragdoll: it holds the Rigidbody on its own
// object to `connectedBody` (or to its place in the world when that is empty) at `anchor`, and limits the
// turn about `axis` (the twist) and about `swingAxis` and the axis normal to both (the swings). The pose the
// two bodies have when the joint comes into the world is its rest pose. Joined bodies do not collide with
// each other unless enableCollision. The joint is in the world while both bodies are.
class CharacterJoint final : public Component {
public:
    CharacterJoint();
    ~CharacterJoint() override;

    Rigidbody* connectedBody() const { return m_connectedBody.Get(); }
    void SetConnectedBody(Rigidbody* body);
    // Local space of the joint's object (m).
    const Vector3& anchor() const { return m_anchor; }
    void SetAnchor(const Vector3& anchor);
    // Local directions; a zero one, or two parallel ones, fall back to x and y with a warning.
    const Vector3& axis() const { return m_axis; }
    void SetAxis(const Vector3& axis);
    const Vector3& swingAxis() const { return m_swingAxis; }
    void SetSwingAxis(const Vector3& swingAxis);
    // Degrees: twist limits in [-180, 180] with low <= high; swing limits in [0, 180], 0 locks the axis.
    // Bullet keeps the first swing within 85 degrees (a larger value is used as 85).
    float lowTwistLimit() const { return m_lowTwistLimit; }
    float highTwistLimit() const { return m_highTwistLimit; }
    void SetTwistLimits(float low, float high);
    float swing1Limit() const { return m_swing1Limit; }
    float swing2Limit() const { return m_swing2Limit; }
    void SetSwingLimits(float swing1, float swing2);
    bool enableCollision() const { return m_enableCollision; }
    void SetEnableCollision(bool enable);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Fields(FieldTable<CharacterJoint>& t);

private:
    friend class detail::JointState;
    void Changed();

    std::unique_ptr<detail::JointState> m_state;
    Handle<Rigidbody> m_connectedBody;
    Vector3 m_anchor;
    Vector3 m_axis = Vector3::Right();
    Vector3 m_swingAxis = Vector3::Up();
    float m_lowTwistLimit = -20.0f;
    float m_highTwistLimit = 70.0f;
    float m_swing1Limit = 40.0f;
    float m_swing2Limit = 40.0f;
    bool m_enableCollision = false;
};

}  // namespace engine
