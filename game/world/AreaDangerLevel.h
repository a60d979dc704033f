#pragma once

namespace game {

// Random encounters while travelling happen only in Warning and Danger zones.
enum class AreaDangerLevel {
    Normal = 0,
    Warning = 1,
    Danger = 2,
};

}  // namespace game
