#pragma once

#include <memory>
#include <span>

#include "engine/math/SeededRandom.h"
#include "game/world/AreaTemplate.h"
#include "game/world/ZoneEncounter.h"

namespace game {

// Draws a place's layout and teams from an area's weighted options. Stateless; every draw comes from the
// generator passed in, in a fixed order, so that one area and one seed always give the same encounter.
class EncounterGenerator {
public:
    // A flow drawn from the area's Maps (none without maps), then an encounter from its Encounters (none
    // without), then the teams. With no area: only Random is set, and there is no team map.
    ZoneEncounter GenerateRandom(const AreaTemplate* area,
                                 std::shared_ptr<engine::SeededRandom> random) const;
    // The given flow and encounter with teams drawn for them.
    ZoneEncounter GenerateConstant(std::shared_ptr<platform::DungeonFlow> flow,
                                   std::shared_ptr<game::Encounter> encounter,
                                   std::shared_ptr<engine::SeededRandom> random) const;
    // Primary, then secondary, boss and misc teams, each drawn from its option list. With
    // OnlyOpposiveTemplates a secondary team of the primary's kind is drawn but not kept. Empty without an
    // encounter.
    UnitTeamMap SampleTeams(const ZoneEncounter& encounter) const;
    // One weighted option: its kind, a drawn limit and a state per follower option (each with a drawn
    // limit). An empty list draws nothing and gives an empty state.
    UnitTeamState SampleTeam(std::span<const UnitSpawnOption> options, const ZoneEncounter& encounter) const;
};

}  // namespace game
