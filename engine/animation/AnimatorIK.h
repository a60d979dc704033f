#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };
inline constexpr int kAvatarIKGoalCount = 4;

// What an IK pass asked of one limb, kept for the IK stand-in to read.
struct AnimatorIKGoalState {
    Vector3 position;  // world, m
    Quaternion rotation = Quaternion::Identity();
    float positionWeight = 0.0f;  // [0, 1]
    float rotationWeight = 0.0f;  // [0, 1]
};

// What an IK pass asked of the head and body.
struct AnimatorLookAtState {
    Vector3 position;          // world, m
    float weight = 0.0f;       // [0, 1], all of the look-at
    float bodyWeight = 0.0f;   // [0, 1]
    float headWeight = 1.0f;   // [0, 1]
    float eyesWeight = 0.0f;   // [0, 1]
    float clampWeight = 0.5f;  // [0, 1]: 0 free, 1 no motion
};

}  // namespace engine
