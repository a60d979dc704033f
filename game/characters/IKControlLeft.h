/*
 * Supplies the left-hand goal and target object that the base class's IK pass asks for through its
 * two virtual methods.
 */
#pragma once

#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/characters/IKControl.h"

namespace game {

// The animator IK of the left hand.
class IKControlLeft final : public IKControl {
public:
    engine::Handle<engine::Transform> leftHandObj;

    static void Fields(engine::FieldTable<IKControlLeft>& t) {
        BaseFields(t);
        t.Add("leftHandObj", &IKControlLeft::leftHandObj);
    }

protected:
    engine::AvatarIKGoal Goal() const override { return engine::AvatarIKGoal::LeftHand; }
    // While this is null, the active IK pass sets nothing for the hand.
    const engine::Transform* HandObject() const override { return leftHandObj.Get(); }
};

}  // namespace game
