/*
 * Converts between humanoid bones and their text names through one table whose positions match the
 * enum values. Going from bone to name is a range-checked array access; going back is a linear
 * search of the same table, so both directions agree.
 */
#include "engine/animation/HumanBodyBones.h"

#include <array>

namespace engine {
namespace {

// Entry i must name the enumerator whose value is i. That is why UpperChest stands last, at 54,
// and not beside Chest at 8: a bone inserted or moved in the enum needs the same change here.
constexpr std::array<std::string_view, kHumanBoneCount> kNames = {
    "Hips",
    "LeftUpperLeg",
    "RightUpperLeg",
    "LeftLowerLeg",
    "RightLowerLeg",
    "LeftFoot",
    "RightFoot",
    "Spine",
    "Chest",
    "Neck",
    "Head",
    "LeftShoulder",
    "RightShoulder",
    "LeftUpperArm",
    "RightUpperArm",
    "LeftLowerArm",
    "RightLowerArm",
    "LeftHand",
    "RightHand",
    "LeftToes",
    "RightToes",
    "LeftEye",
    "RightEye",
    "Jaw",
    "LeftThumbProximal",
    "LeftThumbIntermediate",
    "LeftThumbDistal",
    "LeftIndexProximal",
    "LeftIndexIntermediate",
    "LeftIndexDistal",
    "LeftMiddleProximal",
    "LeftMiddleIntermediate",
    "LeftMiddleDistal",
    "LeftRingProximal",
    "LeftRingIntermediate",
    "LeftRingDistal",
    "LeftLittleProximal",
    "LeftLittleIntermediate",
    "LeftLittleDistal",
    "RightThumbProximal",
    "RightThumbIntermediate",
    "RightThumbDistal",
    "RightIndexProximal",
    "RightIndexIntermediate",
    "RightIndexDistal",
    "RightMiddleProximal",
    "RightMiddleIntermediate",
    "RightMiddleDistal",
    "RightRingProximal",
    "RightRingIntermediate",
    "RightRingDistal",
    "RightLittleProximal",
    "RightLittleIntermediate",
    "RightLittleDistal",
    "UpperChest",
};

}  // namespace

std::string_view HumanBoneName(HumanBodyBones bone) {
    const int index = static_cast<int>(bone);
    // LastBone is 55 and the last valid index is 54, so it fails the upper test.
    if (index < 0 || index >= kHumanBoneCount) return {};
    return kNames[static_cast<size_t>(index)];
}

std::optional<HumanBodyBones> HumanBoneFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<HumanBodyBones>(i);
    }
    return std::nullopt;
}

}  // namespace engine
