#pragma once

#include <memory>
#include <unordered_map>

#include "engine/core/FieldTable.h"
#include "game/characters/IUnitRelations.h"
#include "game/combat/FactionManagerConfig.h"
#include "game/combat/TeamRelation.h"
#include "game/combat/TeamWarning.h"
#include "game/combat/UnitRelation.h"
#include "game/core/ComponentSingleton.h"

namespace game {

class CharacterControl;

// The scene's relations between teams. Members of one team are friends; two teams take the relation the
// faction table gives for the factions of the first two of their members that meet, and keep it for the
// level (only damage changes it, from Neutral to Hostle). Offers IUnitRelations while it exists.
class FactionManager final : public ComponentSingleton<FactionManager>, public IUnitRelations {
public:
    std::shared_ptr<FactionManagerConfig> Config;  // authored; without one every pair of teams is hostile
    std::unordered_map<TeamRelation, UnitRelation, TeamRelationHash> TeamRelations;
    std::unordered_map<TeamRelation, TeamWarning, TeamRelationHash> TeamWarnings;  // nothing adds to it

    static void Fields(engine::FieldTable<FactionManager>& t);

    void Awake() override;

    // Forgets every team-pair relation and warning, so a new level starts from the faction table again.
    void Initialize();
    // Friend for one team; else the pair's cached relation, looked up in the faction table (and cached) on
    // first use.
    UnitRelation GetUnitRelation(const CharacterControl& a, const CharacterControl& b);
    // Sets the relation of the two characters' teams; nothing for one team.
    void SetTeamRelation(const CharacterControl& a, const CharacterControl& b, UnitRelation unitRelation);
    // Has no effect: warnings between teams are not kept.
    void AddTeamWarning(const CharacterControl& from, const CharacterControl& to);
    // The faction table's relation of the two factions, in either order; Hostle for a pair it lacks.
    UnitRelation TableRelation(const UnitFactionTuple& factions) const;

    bool IsHostile(const CharacterControl& of, const CharacterControl& toward) override {
        return GetUnitRelation(of, toward) == UnitRelation::Hostle;
    }
};

}  // namespace game
