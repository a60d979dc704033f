/*
 * Polls the watched object on each managed update and hands the resulting state to
 * SetConditionalTarget, keeping no record of the previous state.
 */
#include "game/core/SceneObjectConditional.h"

#include "game/core/ConditionalTarget.h"

namespace game {

void SceneObjectConditional::Fields(engine::FieldTable<SceneObjectConditional>& t) {
    t.Add("SceneObject", &SceneObjectConditional::SceneObject);
    t.Add("Action", &SceneObjectConditional::Action);
    t.Add("Behaviour", &SceneObjectConditional::Behaviour);
}

void SceneObjectConditional::UpdateManaged() {
    if (!enabled()) return;
    const engine::GameObject* watched = SceneObject.Get();
    // Switching off a parent of the watched object also makes this false.
    const bool match = watched != nullptr && watched->activeInHierarchy();
    SetConditionalTarget(*this, Behaviour.Get(), ConditionalTargetState(Action, match));
}

}  // namespace game
