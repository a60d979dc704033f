#pragma once

namespace game {

// The teams of a level, by roster number. Stored as these numbers.
enum class UnitTeams {
    Player = 0,
    Primary = 1,
    Secondary = 2,
    Boss = 3,
    Misc = 4,
};

}  // namespace game
