#pragma once

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorIK.h"
#include "engine/animation/IAnimatorIKHandler.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace game {

// Places one hand (and the look) through the animator's own IK pass: while active, the hand goes fully to
// its hand object's pose and the head looks fully at the look object; while inactive the hand and the look
// are left to the animation. IKControlLeft and IKControlRight name the hand.
class IKControl : public engine::Behaviour, public engine::IAnimatorIKHandler {
public:
    bool ikActive = false;
    engine::Handle<engine::Transform> lookObj;
    engine::Handle<engine::Animator> animator;  // taken at start

    template <class T>
    static void BaseFields(engine::FieldTable<T>& t) {
        t.Add("ikActive", &IKControl::ikActive);
        t.Add("lookObj", &IKControl::lookObj);
    }

    void Start() override;
    void OnAnimatorIK(int layerIndex) override;

protected:
    virtual engine::AvatarIKGoal Goal() const = 0;
    virtual const engine::Transform* HandObject() const = 0;
};

}  // namespace game
