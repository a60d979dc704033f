#pragma once

#include <unordered_map>

#include "game/combat/TeamRelation.h"
#include "game/combat/UnitRelation.h"
#include "game/core/ComponentSingleton.h"

namespace game {

// The scene's relations between teams: a per-level cache of team-pair relations over the faction table.
class FactionManager final : public ComponentSingleton<FactionManager> {
public:
    std::unordered_map<TeamRelation, UnitRelation, TeamRelationHash> TeamRelations;

    // Forgets every team-pair relation, so a new level starts from the faction table again.
    void Initialize() { TeamRelations.clear(); }
};

}  // namespace game
