#pragma once

#include <array>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/HumanBodyBones.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "platform/ik/AimIK.h"
#include "platform/ik/BipedIK.h"
#include "platform/ik/Grounder.h"
#include "platform/ik/LimbIK.h"
#include "platform/ik/LookAtIK.h"
#include "platform/ik/Recoil.h"

namespace game {

class CharacterControl;

// Head and spine bone positions after the last solve; zero until the first.
struct IKPositions {
    engine::Vector3 Head, Spine;
};

// One humanoid bone and the rig's transform for it (none where the rig lacks it).
struct CharacterBoneReference {
    engine::Handle<engine::Transform> Transform;
    engine::HumanBodyBones Bone = engine::HumanBodyBones::Hips;
};

// The character's inverse-kinematics driver: holds the solvers of the character's object and runs them
// once late in each frame, after the animation, by the switches and weights its character sets.
class CharacterIK final : public engine::Behaviour {
public:
    engine::Handle<CharacterControl> owner;
    engine::Handle<engine::Animator> animator;
    engine::Handle<platform::AimIK> aimIK;
    engine::Handle<platform::LimbIK> leftHandIK;
    engine::Handle<platform::BipedIK> bipedIK;
    engine::Handle<platform::Grounder> grounder;
    engine::Handle<platform::LookAtIK> lookAtIk;
    engine::Handle<platform::Recoil> recoil;

    bool ikActive = false;  // master switch of the late solve
    bool lookIkActive = false, aimIKActive = false, bipedIKActive = false, groundIkActive = false,
         leftIkActive = false;
    bool ikSync = false;         // the left hand follows the aim weight
    float ikGoalAmmount = 0.0f;  // left-hand weight goal during a hand-driven reload; 0 = full weight
    engine::Handle<engine::Transform> leftHandTarget;
    engine::Vector3 leftHandTargetPosition;
    engine::Quaternion leftHandTargetRotation;
    engine::Vector3 lookTarget, lookGizmo;  // the look point and the default look point
    engine::Handle<engine::Transform> lookObj;
    bool HandRotationActive = false;
    engine::HumanBodyBones HandRotationBone = engine::HumanBodyBones::RightHand;
    engine::Handle<engine::Transform> HandRotationTransform;
    IKPositions AfterIKPositions;
    std::vector<CharacterBoneReference> BonesReferences;  // the humanoid bone table, by UpdateBoneRefs

    static constexpr int kAimChainLength = 6;  // spine, chest, upper chest, shoulder, upper arm, hand

    // The aim solver's chain from the character's six aim bones (a bone the rig lacks is left out), rooted at
    // `root`; every bone weighs 0 until set.
    void SetAimChain(const std::array<engine::Handle<engine::Transform>, kAimChainLength>& bones,
                     engine::Transform* root);
    // The weight of the chain bone at `position` of the six; nothing for a bone the rig lacks.
    void SetAimBoneWeight(int position, float weight);

    // The look solver's position weight; 0 without a look solver.
    float LookWeight() const;
    void SetLookWeight(float weight);

    void Awake() override;
    void LateUpdate() override;
    // The late solve: the switched-on solvers in their fixed order, then the after-solve positions.
    void UpdateIK();
    // Rebuilds BonesReferences: every humanoid bone, in order, with the animator's transform for it.
    void UpdateBoneRefs();

private:
    std::array<int, kAimChainLength> m_aimChainIndex{-1, -1, -1,
                                                     -1, -1, -1};  // solver index of each position
};

}  // namespace game
