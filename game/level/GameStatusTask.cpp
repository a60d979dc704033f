/*
 * Lets a flow tree branch on the level's status, using a plain membership test.
 */
#include "game/level/GameStatusTask.h"

#include <algorithm>

#include "game/level/FlowTaskLevel.h"
#include "game/level/LevelController.h"

namespace game {

void GameStatusTask::Fields(platform::TaskFields<GameStatusTask>& f) {
    f.Add("Level", &GameStatusTask::Level).Add("GameStatuses", &GameStatusTask::GameStatuses);
    f.Add("Not", &GameStatusTask::Not);
}

platform::TaskStatus GameStatusTask::OnUpdate() {
    const LevelController* level = FlowTaskLevel(Level, *this, m_reported);
    if (level == nullptr) return platform::TaskStatus::Failure;
    const bool listed = std::ranges::find(GameStatuses, level->GameStatus()) != GameStatuses.end();
    // Comparing the two flags does the inverting: with an empty list and Not set, a found level
    // gives Success.
    return listed != Not ? platform::TaskStatus::Success : platform::TaskStatus::Failure;
}

}  // namespace game
