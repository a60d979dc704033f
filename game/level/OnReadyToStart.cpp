/*
 * Hands a ready level over to play in a single run, setting up view, player and camera before the
 * status turns to Playing.
 */
#include "game/level/OnReadyToStart.h"

#include "game/characters/CharacterControl.h"
#include "game/level/LevelController.h"

namespace game {

void OnReadyToStart::Run(LevelController& level) {
    level.SetViewDistances(LevelController::kPlayShadowDistance, LevelController::kPlayFarClipPlane);
    if (CharacterControl* player = level.Player.Get()) {
        player->Flags.IsFloating = false;
        // Test mode comes here without a generated level, so the player is placed now; the navmesh
        // agent is synced after the move, to match the new position.
        if (level.TestMode) {
            player->transform().SetPosition(player->Fields.startPosition);
            player->SyncNavmeshAgent();
        }
    }
    UpdateState(level);
    EnableFollowCamera(level, true);
    level.LogPopulation();
    level.SetGameStatus(GameStatus::Playing);
    level.MoveMixerTo(LevelController::kDefaultSnapshot, 1.0f);
}

}  // namespace game
