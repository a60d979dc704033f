/*
 * Pairs each animator parameter with the hash of its name, so that callers pass a ready integer,
 * as AIControl does with Frenzy in SetBool.
 */
#pragma once

#include "engine/animation/Animator.h"

namespace game {

// The animator parameters a character and its weapons write, hashed once per run.
struct AnimatorParameters {
    // The quoted text is what gets hashed: renaming a member leaves the animator side alone, while
    // changing the string addresses another parameter. KO, Reload and PreAttack hash to the same
    // values as the state tags so named in AnimationTags, but tags are compared and parameters are
    // written.
    int KO = engine::Animator::StringToHash("KO");
    int Crawling = engine::Animator::StringToHash("Crawling");
    int IsInMelee = engine::Animator::StringToHash("IsInMelee");
    int IsBehind = engine::Animator::StringToHash("IsBehind");
    int IsBurning = engine::Animator::StringToHash("IsBurning");
    int Sprint = engine::Animator::StringToHash("Sprint");
    // UpdateAggroStatus writes this one with the same value as the character's Frenzy flag.
    int Frenzy = engine::Animator::StringToHash("Frenzy");
    int IsJumping = engine::Animator::StringToHash("IsJumping");
    int Injured = engine::Animator::StringToHash("Injured");
    int Random = engine::Animator::StringToHash("Random");
    int WalkAimSpeedScale = engine::Animator::StringToHash("WalkAimSpeedScale");
    int Forward = engine::Animator::StringToHash("Forward");
    int Turn = engine::Animator::StringToHash("Turn");
    int UseEnd = engine::Animator::StringToHash("UseEnd");
    int GetUp = engine::Animator::StringToHash("GetUp");
    int CombatTrigger = engine::Animator::StringToHash("CombatTrigger");
    int JumpStart = engine::Animator::StringToHash("JumpStart");
    int Cheering = engine::Animator::StringToHash("Cheering");
    // A parameter hash like the others, not a weapon object or its type.
    int Weapon = engine::Animator::StringToHash("Weapon");
    int WeaponSubType = engine::Animator::StringToHash("WeaponSubType");
    int HipFire = engine::Animator::StringToHash("HipFire");
    int IsLeftHanded = engine::Animator::StringToHash("IsLeftHanded");
    int Reload = engine::Animator::StringToHash("Reload");
    int ReloadManual = engine::Animator::StringToHash("ReloadManual");
    int RateOfFire = engine::Animator::StringToHash("RateOfFire");
    int SwitchWeapon = engine::Animator::StringToHash("SwitchWeapon");
    int Knockback = engine::Animator::StringToHash("Knockback");
    int KnockbackType = engine::Animator::StringToHash("KnockbackType");
    int RandomInt = engine::Animator::StringToHash("RandomInt");
    int Combo = engine::Animator::StringToHash("Combo");
    int PreAttack = engine::Animator::StringToHash("PreAttack");
    int PostAttack = engine::Animator::StringToHash("PostAttack");

    // Use this rather than a new object, whose initialisers would hash each name again.
    static const AnimatorParameters& Get();
};

}  // namespace game
