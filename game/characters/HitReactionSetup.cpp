/*
 * Binds a hit-reaction solver to the rig of the character that shares its parent. Awake does this
 * once through OnChangeCharacter, which can be called again after a character swap to replace the
 * links. Bones are looked up through the character's animator, and a bone that cannot be found
 * leaves a null link.
 */
#include "game/characters/HitReactionSetup.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/characters/CharacterControl.h"
#include "platform/ik/BipedIK.h"

namespace game {
namespace {

// Null when there is no animator, the rig lacks the bone, or the bone carries no collider.
engine::Collider* BoneCollider(const engine::Animator* animator, engine::HumanBodyBones bone) {
    engine::Transform* transform = animator != nullptr ? animator->GetBoneTransform(bone) : nullptr;
    return transform != nullptr ? transform->GetComponent<engine::Collider>() : nullptr;
}

}  // namespace

void HitReactionSetup::Fields(engine::FieldTable<HitReactionSetup>& t) {
    t.Add("hitForce", &HitReactionSetup::hitForce);
}

void HitReactionSetup::Awake() {
    OnChangeCharacter();
}

void HitReactionSetup::OnChangeCharacter() {
    const engine::Transform* parent = transform().parent();
    CharacterControl* character =
        parent != nullptr ? parent->gameObject().GetComponentInChildren<CharacterControl>(true) : nullptr;
    // Leaving here keeps the links of an earlier binding untouched.
    if (character == nullptr) return;
    characterControl = character;
    hitReaction = GetComponent<platform::HitReaction>();
    // The character gets its links before the solver is checked, so without a solver its
    // HitReaction is an empty handle.
    character->HitReactionSetup = this;
    character->HitReaction = hitReaction;
    platform::HitReaction* reaction = hitReaction.Get();
    if (reaction == nullptr) return;
    const engine::Animator* animator = character->Animator();
    for (platform::EffectorHitPoint& point : reaction->effectorHitPoints)
        point.collider = BoneCollider(animator, point.bone);
    for (platform::BoneHitPoint& point : reaction->boneHitPoints) {
        point.collider = BoneCollider(animator, point.bone);
        for (platform::BoneLink& link : point.links)
            link.transform = animator != nullptr ? animator->GetBoneTransform(link.bone) : nullptr;
    }
    reaction->SetIK(character->GetComponent<platform::BipedIK>());
}

}  // namespace game
