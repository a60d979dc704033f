#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "platform/ik/detail/SolveMemo.h"

namespace platform {

// How a limb's middle joint (elbow, knee) chooses the side it bends to.
enum class LimbBendModifier {
    Animation = 0,  // as in the pose before IK
    Target = 1,     // turning with the target's rotation
    Parent = 2,     // turning with the first bone's parent, as at SetChain
    Arm = 3,        // downward, as an arm hangs
    Goal = 4,       // toward bendGoal
};

// Analytic two-bone solver (upper arm, forearm, hand): brings the third bone to the target. Runs only when
// Solve is called.
class LimbIK final : public engine::Behaviour {
public:
    engine::Handle<engine::Transform> target;
    float positionWeight = 1.0f;          // 0..1
    float rotationWeight = 1.0f;          // 0..1: the third bone takes the target's rotation
    float maintainRotationWeight = 0.0f;  // 0..1: the third bone keeps its world rotation from before IK
    LimbBendModifier bendModifier = LimbBendModifier::Animation;
    engine::Handle<engine::Transform> bendGoal;
    float bendGoalWeight = 1.0f;  // 0..1, with the Goal modifier: from the animated bend to the goal

    // The three bones in order, and the root they belong to (which gives "down" to the Arm modifier). A null
    // bone leaves the solver without a chain, with a warning.
    void SetChain(engine::Transform* bone1, engine::Transform* bone2, engine::Transform* bone3,
                  engine::Transform* root);
    bool HasChain() const { return m_bone1 && m_bone2 && m_bone3; }

    void Solve();

private:
    engine::Vector3 BendHint(const engine::Vector3& animatedHint,
                             const engine::Quaternion& animatedEnd) const;

    engine::Handle<engine::Transform> m_bone1, m_bone2, m_bone3, m_root;
    engine::Vector3 m_parentLocalHint;  // the bend at SetChain, in the first bone's parent's space
    detail::SolveMemo m_memo;
};

}  // namespace platform
