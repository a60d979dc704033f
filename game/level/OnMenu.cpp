#include "game/level/OnMenu.h"

namespace game {

void OnMenu::Run(LevelController& level) {
    RunMenuView(level);
}

}  // namespace game
