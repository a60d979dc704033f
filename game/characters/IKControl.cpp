/*
 * Drives the animator's IK weights and targets for one hand and the look, with the subclass
 * choosing the hand and its target object.
 */
#include "game/characters/IKControl.h"

namespace game {

void IKControl::Start() {
    animator = GetComponent<engine::Animator>();
}

void IKControl::OnAnimatorIK(int) {
    engine::Animator* rig = animator.Get();
    if (rig == nullptr) return;
    const engine::AvatarIKGoal goal = Goal();
    // Weights persist on the animator unless overwritten, so inactive passes write zeros.
    if (!ikActive) {
        rig->SetIKPositionWeight(goal, 0.0f);
        rig->SetIKRotationWeight(goal, 0.0f);
        rig->SetLookAtWeight(0.0f);
        return;
    }
    // Look and hand are handled apart: a missing target object skips its own part only.
    if (const engine::Transform* look = lookObj.Get()) {
        rig->SetLookAtWeight(1.0f);
        rig->SetLookAtPosition(look->position());
    }
    if (const engine::Transform* hand = HandObject()) {
        rig->SetIKPositionWeight(goal, 1.0f);
        rig->SetIKRotationWeight(goal, 1.0f);
        rig->SetIKPosition(goal, hand->position());
        rig->SetIKRotation(goal, hand->rotation());
    }
}

}  // namespace game
