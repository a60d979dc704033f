#pragma once

#include "game/core/GameStatus.h"
#include "game/level/SharedLevel.h"
#include "platform/bt/Task.h"
#include "platform/bt/TaskFields.h"

namespace game {

// Flow action: sets the status GameStatus and succeeds; fails when the level is already in it.
class SetGameStatusTask final : public platform::Action {
public:
    SharedLevel Level;
    game::GameStatus GameStatus = game::GameStatus::None;

    static void Fields(platform::TaskFields<SetGameStatusTask>& f);

    platform::TaskStatus OnUpdate() override;

private:
    bool m_reported = false;
};

}  // namespace game
