/*
 * Builds the shared table of state tag hashes on the first call and returns that same table
 * afterwards.
 */
#include "game/characters/AnimationTags.h"

#include "engine/animation/Animator.h"

namespace game {

const AnimationTags& AnimationTags::Get() {
    using engine::Animator;
    // Values are matched to members by position, so this order must follow the struct's; a swap
    // would still compile.
    static const AnimationTags tags{
        Animator::StringToHash("Grounded"), Animator::StringToHash("Grounded_K"),
        Animator::StringToHash("Melee"),    Animator::StringToHash("Jump"),
        Animator::StringToHash("Fire"),     Animator::StringToHash("PreAttack"),
        Animator::StringToHash("Throw"),    Animator::StringToHash("Reload"),
        Animator::StringToHash("Use"),      Animator::StringToHash("Death"),
        Animator::StringToHash("Victory"),  Animator::StringToHash("Hit"),
        Animator::StringToHash("KO"),       Animator::StringToHash("Idle"),
    };
    return tags;
}

}  // namespace game
