/*
 * Moves the level to the authored status through LevelController::SetGameStatus, using the task
 * result to tell whether a change was requested.
 */
#include "game/level/SetGameStatusTask.h"

#include "game/level/FlowTaskLevel.h"
#include "game/level/LevelController.h"

namespace game {

void SetGameStatusTask::Fields(platform::TaskFields<SetGameStatusTask>& f) {
    f.Add("Level", &SetGameStatusTask::Level).Add("GameStatus", &SetGameStatusTask::GameStatus);
}

platform::TaskStatus SetGameStatusTask::OnUpdate() {
    LevelController* level = FlowTaskLevel(Level, *this, m_reported);
    // A missing level gives the same Failure as an unchanged status, so the parent cannot tell
    // them apart.
    if (level == nullptr || level->GameStatus() == GameStatus) return platform::TaskStatus::Failure;
    level->SetGameStatus(GameStatus);
    return platform::TaskStatus::Success;
}

}  // namespace game
