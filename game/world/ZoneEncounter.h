#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/SeededRandom.h"
#include "game/characters/UnitTeams.h"
#include "game/world/Encounter.h"
#include "platform/dungeon/DungeonFlow.h"

namespace game {

struct UnitTeamState;

// The teams of a place by team.
using UnitTeamMap = std::map<UnitTeams, UnitTeamState>;

// What entering a place drew: the level layout, the encounter and its teams. A value record whose copies
// share the team map and the generator, so that every spawner of a level counts into one map and keeps
// drawing from the level's one sequence. Never saved.
struct ZoneEncounter {
    std::shared_ptr<game::Encounter> Encounter;          // none: no encounter
    std::shared_ptr<platform::DungeonFlow> DungeonFlow;  // none: the generator is handed none
    std::shared_ptr<UnitTeamMap> Teams;                  // none: no team map at all
    std::shared_ptr<engine::SeededRandom> Random;        // the generator that made it

    // The prompt's text: the primary team's description, then " and " and the secondary's; each part only
    // when that team has a template. Empty when neither has.
    std::string GetDescription() const;
};

// One team of a place, or a follower kind of a team: which kind, how many, and how many are out.
struct UnitTeamState {
    std::shared_ptr<CharacterTemplate> Template;  // none: nothing to spawn
    std::vector<UnitTeamState> Members;           // the follower kinds, in option order; empty: none
    int Count = 0;                                // characters spawned so far
    int Limit = 0;                                // how many to spawn; 0 or less: no limit for a team
    // The encounter as it was when the team was drawn, before its team map was made (so no team holds the
    // map that holds it).
    ZoneEncounter Encounter;

    // The count word for Limit, the template's display name in lower case, "s" unless Limit is 1.
    std::string Description() const;
};

}  // namespace game
