#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "platform/ik/BipedReferences.h"
#include "platform/ik/detail/SolveMemo.h"

namespace platform {

class BipedIKModifier;

// Where a biped solver should bring a hand (or the body). positionOffset is a world offset (m) added by the
// next Solve only, then cleared, so that modifiers (recoil, hit reaction) add theirs every frame.
struct IKEffector {
    engine::Handle<engine::Transform> target;
    float positionWeight = 0.0f;  // 0..1: from the pose before IK to the target's position
    float rotationWeight = 0.0f;  // 0..1: from the pose before IK to the target's rotation (hands)
    engine::Vector3 positionOffset;
};

// A full-body solver for a humanoid: brings the hands to their effectors with two-bone solves, moves the
// body by its effector and, when a hand cannot reach, pulls the body toward it. Bones come from `references`,
// or when those are unset from the humanoid Animator on the same object. Runs only when Solve is called.
class BipedIK final : public engine::Behaviour {
public:
    int iterations = 2;           // passes of the body pull, >= 1
    float positionWeight = 1.0f;  // 0..1, scales every effector's weight
    float bodyPull = 0.5f;  // 0..1: each pass, the share of the hands' shortfall left that the body moves
    IKEffector leftHand, rightHand, body;
    BipedReferences references;

    // Runs the modifiers bound to it (in binding order), then solves. Does nothing, with one warning, without
    // the arms of a rig.
    void Solve();

private:
    friend class BipedIKModifier;
    bool FindReferences();
    void MoveBody(engine::Transform& pelvis, float weight);
    void PullBody(engine::Transform& pelvis, float weight);
    void SolveHand(const BipedLimb& arm, IKEffector& effector, float weight);

    std::vector<engine::Handle<BipedIKModifier>> m_modifiers;
    std::vector<engine::Handle<BipedIKModifier>> m_running;  // those of the current solve, kept allocated
    bool m_warnedNoRig = false;
    detail::SolveMemo m_memo;
};

}  // namespace platform
