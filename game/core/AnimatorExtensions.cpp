/*
 * Walks the parameters an animator reports and writes a rest value to each through the call that
 * fits its type. The second method makes the same walk but touches triggers alone.
 */
#include "game/core/AnimatorExtensions.h"

#include "engine/animation/Animator.h"

namespace game {

using engine::AnimatorControllerParameterType;

void AnimatorExtensions::ResetAllAnimatorParameters(engine::Animator& animator) {
    for (const engine::AnimatorControllerParameter& parameter : animator.parameters()) {
        // There is no default case, so a parameter of a type not listed here would be left as it
        // is.
        switch (parameter.type) {
            case AnimatorControllerParameterType::Float:
                animator.SetFloat(parameter.nameHash, 0.0f);
                break;
            case AnimatorControllerParameterType::Int:
                animator.SetInteger(parameter.nameHash, 0);
                break;
            case AnimatorControllerParameterType::Bool:
                animator.SetBool(parameter.nameHash, false);
                break;
            case AnimatorControllerParameterType::Trigger:
                animator.ResetTrigger(parameter.nameHash);
                break;
        }
    }
}

void AnimatorExtensions::ResetAllAnimatorTriggers(engine::Animator& animator) {
    for (const engine::AnimatorControllerParameter& parameter : animator.parameters()) {
        // Skipping the other types lets a caller drop pending triggers without disturbing the
        // floats, integers and bools.
        if (parameter.type == AnimatorControllerParameterType::Trigger)
            animator.ResetTrigger(parameter.nameHash);
    }
}

}  // namespace game
