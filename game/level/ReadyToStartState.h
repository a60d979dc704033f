#pragma once

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/level/StateBase.h"

namespace game {

// The generated level is ready; also the state that stays current during play (Playing has no state).
class ReadyToStartState final : public StateBase {
public:
    engine::Handle<engine::GameObject> StatusUI;  // the round-result panel

    static void Fields(engine::FieldTable<ReadyToStartState>& t);

    // Both also hide StatusUI.
    void OnEnter() override;
    void OnExit() override;
    // While a player exists the round's clock runs at normal speed.
    void OnLevelUpdate() override;
    // Stores the level and restores a stashed player pose.
    void OnBehaviorTreeUpdate(LevelController& level) override;
};

}  // namespace game
