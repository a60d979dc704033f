/*
 * Runs the shared menu view, passing true where OnMap passes false.
 */
#include "game/level/OnMenu.h"

namespace game {

void OnMenu::Run(LevelController& level) {
    RunMenuView(level, true);
}

}  // namespace game
