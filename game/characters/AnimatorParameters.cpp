#include "game/characters/AnimatorParameters.h"

#include "engine/animation/Animator.h"

namespace game {

const AnimatorParameters& AnimatorParameters::Get() {
    using engine::Animator;
    static const AnimatorParameters parameters{
        Animator::StringToHash("KO"),
        Animator::StringToHash("Crawling"),
        Animator::StringToHash("IsInMelee"),
        Animator::StringToHash("IsBehind"),
        Animator::StringToHash("IsBurning"),
        Animator::StringToHash("Sprint"),
        Animator::StringToHash("Frenzy"),
        Animator::StringToHash("IsJumping"),
        Animator::StringToHash("Injured"),
        Animator::StringToHash("Random"),
        Animator::StringToHash("WalkAimSpeedScale"),
        Animator::StringToHash("Forward"),
        Animator::StringToHash("Turn"),
        Animator::StringToHash("UseEnd"),
        Animator::StringToHash("GetUp"),
        Animator::StringToHash("CombatTrigger"),
        Animator::StringToHash("JumpStart"),
        Animator::StringToHash("Cheering"),
    };
    return parameters;
}

}  // namespace game
