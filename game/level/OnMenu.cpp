#include "game/level/OnMenu.h"

#include "game/level/LevelController.h"

namespace game {

void OnMenu::Run(LevelController& level) {
    level.SetFarClipPlane(LevelController::kNearFarClipPlane);
    level.UpdateGameStatus();
    UpdateState(level);
    level.MoveMixerTo(LevelController::kMenuSnapshot, 0.5f);
}

}  // namespace game
