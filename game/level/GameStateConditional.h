#pragma once

#include <set>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "game/core/ConditionalAction.h"
#include "game/core/GameDependencyBehavior.h"
#include "game/core/GameStatus.h"

namespace game {

// Shows or hides its object (or switches one component) by the game status. It keeps being updated while
// its own object is inactive, so it can switch that object back on; nothing happens while it is disabled.
class GameStateConditional final : public GameDependencyBehavior {
public:
    std::vector<GameStatus> GameStatuses;  // the statuses to match
    ConditionalAction Action = ConditionalAction::Disable;
    engine::Handle<engine::Behaviour> Behaviour;  // empty: switch this component's own object
    bool waitForLoadingScreen = true;             // change only while the loading cover is fully shown

    static void Fields(engine::FieldTable<GameStateConditional>& t);

    void Start() override;
    void UpdateManaged() override;

private:
    std::set<GameStatus> gameStatuses;
};

}  // namespace game
