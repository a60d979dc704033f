#pragma once

#include "game/level/SharedLevel.h"
#include "platform/bt/Task.h"

namespace game {

class LevelController;

// The level controller a game-flow task works on; nullptr, with one error per task naming it, while its
// "Level" variable holds none.
LevelController* FlowTaskLevel(const SharedLevel& level, const platform::Task& task, bool& reported);

}  // namespace game
