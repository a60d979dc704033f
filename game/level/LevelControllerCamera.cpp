/*
 * Moves the follow camera in the late step, if one is set, and tells from the dungeon generator's
 * status whether the level is built.
 */
#include "game/level/LevelController.h"
#include "game/world/camera/ThirdPersonCamera.h"
#include "platform/dungeon/DungeonGenerator.h"

namespace game {

void LevelController::LateUpdate() {
    if (game::ThirdPersonCamera* camera = ThirdPersonCamera.Get()) camera->UpdateCamera();
}

bool LevelController::IsLevelGenerated() const {
    const platform::DungeonGenerator* generator = Dungeon();
    return TestMode || generator == nullptr || generator->status() == platform::GenerationStatus::Complete;
}

}  // namespace game
