#pragma once

#include <map>

#include "game/characters/TeamStatus.h"

namespace game {

// The rosters of the level's teams, by team number. The level controller offers them through
// Provider<ITeamRosters> while it exists.
class ITeamRosters {
public:
    virtual ~ITeamRosters() = default;

    // nullptr for a team without a roster.
    virtual TeamStatus* FindTeam(int team) = 0;
    // The team's roster, created empty when it has none: the level makes rosters 0 to 3, and a character of
    // any other team gets its roster when it joins.
    virtual TeamStatus& FindOrAddTeam(int team) = 0;
    // Every roster, by team number.
    virtual std::map<int, TeamStatus>& Rosters() = 0;
};

}  // namespace game
