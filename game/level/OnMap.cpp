/*
 * Runs the shared menu view, passing false where OnMenu passes true.
 */
#include "game/level/OnMap.h"

namespace game {

void OnMap::Run(LevelController& level) {
    RunMenuView(level, false);
}

}  // namespace game
