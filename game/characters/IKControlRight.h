/*
 * Supplies the right-hand goal and target object that the base class's IK pass asks for through
 * its two virtual methods.
 */
#pragma once

#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/characters/IKControl.h"

namespace game {

// The animator IK of the right hand.
class IKControlRight final : public IKControl {
public:
    engine::Handle<engine::Transform> rightHandObj;

    static void Fields(engine::FieldTable<IKControlRight>& t) {
        BaseFields(t);
        t.Add("rightHandObj", &IKControlRight::rightHandObj);
    }

protected:
    engine::AvatarIKGoal Goal() const override { return engine::AvatarIKGoal::RightHand; }
    // While this is null, the active IK pass sets nothing for the hand.
    const engine::Transform* HandObject() const override { return rightHandObj.Get(); }
};

}  // namespace game
