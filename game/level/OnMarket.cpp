#include "game/level/OnMarket.h"

#include "game/level/LevelController.h"

namespace game {

void OnMarket::Run(LevelController& level) {
    level.UpdateGameStatus();
    UpdateState(level);
}

}  // namespace game
