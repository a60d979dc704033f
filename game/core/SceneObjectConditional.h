#pragma once

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/core/ConditionalAction.h"
#include "game/core/GameDependencyBehavior.h"

namespace game {

// Shows or hides its object (or switches one component) while another object is active in the hierarchy.
class SceneObjectConditional final : public GameDependencyBehavior {
public:
    engine::Handle<engine::GameObject> SceneObject;  // the watched object; a missing one counts as inactive
    ConditionalAction Action = ConditionalAction::Disable;
    engine::Handle<engine::Behaviour> Behaviour;  // empty: switch this component's own object

    static void Fields(engine::FieldTable<SceneObjectConditional>& t);

    void UpdateManaged() override;
};

}  // namespace game
