#pragma once

#include <vector>

#include "game/core/GameStatus.h"
#include "game/level/SharedLevel.h"
#include "platform/bt/Task.h"
#include "platform/bt/TaskFields.h"

namespace game {

// Flow condition: success when the level's status is one of GameStatuses (failure otherwise, and without a
// level); Not inverts the answer.
class GameStatusTask final : public platform::Conditional {
public:
    SharedLevel Level;
    std::vector<GameStatus> GameStatuses;
    bool Not = false;

    static void Fields(platform::TaskFields<GameStatusTask>& f);

    platform::TaskStatus OnUpdate() override;

private:
    bool m_reported = false;
};

}  // namespace game
