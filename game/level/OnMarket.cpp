/*
 * Binds the player, then updates the market state, which aims the camera itself, and keeps the
 * follow camera off.
 */
#include "game/level/OnMarket.h"

#include "game/level/LevelController.h"

namespace game {

void OnMarket::Run(LevelController& level) {
    CheckAndBindPlayer(level);
    UpdateState(level);
    EnableFollowCamera(level, false);
}

}  // namespace game
