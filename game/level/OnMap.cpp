#include "game/level/OnMap.h"

#include "game/level/LevelController.h"

namespace game {

void OnMap::Run(LevelController& level) {
    level.SetFarClipPlane(LevelController::kNearFarClipPlane);
    level.UpdateGameStatus();
    UpdateState(level);
    level.MoveMixerTo(LevelController::kMenuSnapshot, 0.5f);
}

}  // namespace game
