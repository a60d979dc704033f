#pragma once

#include <array>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {
class Animator;
}

namespace platform {

// The bones of a humanoid rig that the biped solvers use. A limb is usable when all three of its bones are
// set.
struct BipedLimb {
    engine::Handle<engine::Transform> upper;
    engine::Handle<engine::Transform> middle;
    engine::Handle<engine::Transform> end;

    bool IsSet() const { return upper && middle && end; }
};

struct BipedReferences {
    engine::Handle<engine::Transform> pelvis;
    BipedLimb leftArm, rightArm, leftLeg, rightLeg;

    // From the humanoid bones of `animator` (Hips; upper arm, lower arm, hand; upper leg, lower leg, foot).
    static BipedReferences FromAnimator(const engine::Animator& animator);
    bool HasArms() const { return leftArm.IsSet() && rightArm.IsSet(); }
};

}  // namespace platform
