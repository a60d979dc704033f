/*
 * Builds a table from bone transforms to body parts, so that a hit on a bone's transform can be
 * told as arms, legs, torso, groin or head. One of the two Map functions fills it, for a humanoid
 * rig or for authored bones, and each empties it first, so the last call decides.
 */
#include "game/characters/HitBoxTransforms.h"

namespace game {

using engine::HumanBodyBones;

void HitBoxTransforms::MapHumanoid(const engine::Animator& animator) {
    HitBoxPartsMap.clear();
    const struct {
        HumanBodyBones bone;
        HitPart part;
    } bones[] = {
        {HumanBodyBones::LeftUpperArm, HitPart::Arms}, {HumanBodyBones::RightUpperArm, HitPart::Arms},
        {HumanBodyBones::LeftLowerArm, HitPart::Arms}, {HumanBodyBones::RightLowerArm, HitPart::Arms},
        {HumanBodyBones::LeftUpperLeg, HitPart::Legs}, {HumanBodyBones::RightUpperLeg, HitPart::Legs},
        {HumanBodyBones::LeftLowerLeg, HitPart::Legs}, {HumanBodyBones::RightLowerLeg, HitPart::Legs},
        {HumanBodyBones::LeftFoot, HitPart::Legs},     {HumanBodyBones::RightFoot, HitPart::Legs},
        {HumanBodyBones::Chest, HitPart::Torso},       {HumanBodyBones::Spine, HitPart::Torso},
        {HumanBodyBones::Hips, HitPart::Groin},        {HumanBodyBones::Head, HitPart::Head},
    };
    // A rig may lack some of these bones; Map skips a null transform.
    for (const auto& entry : bones)
        Map(animator.GetBoneTransform(entry.bone), entry.part);
}

// The weapon bones are not mapped, so looking them up gives None.
void HitBoxTransforms::MapGeneric(const GenericTransformMappings& mappings) {
    HitBoxPartsMap.clear();
    Map(mappings.ArmL.Get(), HitPart::Arms);
    Map(mappings.ArmR.Get(), HitPart::Arms);
    Map(mappings.LegL.Get(), HitPart::Legs);
    Map(mappings.LegR.Get(), HitPart::Legs);
    Map(mappings.Spine.Get(), HitPart::Torso);
    Map(mappings.Groin.Get(), HitPart::Groin);
    Map(mappings.Head.Get(), HitPart::Head);
}

HitPart HitBoxTransforms::GetHitBoxPart(const engine::Transform& transform) const {
    // Only the exact transform matches; a child of a mapped bone gives None.
    const auto found = HitBoxPartsMap.find(transform.GetInstanceID());
    return found == HitBoxPartsMap.end() ? HitPart::None : found->second;
}

void HitBoxTransforms::Map(const engine::Transform* transform, HitPart part) {
    // A transform mapped twice keeps the later part: one bone authored as both Spine and Groin
    // counts as Groin.
    if (transform != nullptr) HitBoxPartsMap[transform->GetInstanceID()] = part;
}

}  // namespace game
