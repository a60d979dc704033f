/*
 * GenerateRandom and GenerateConstant settle the layout and the encounter first, then let
 * SampleTeams fill the team map through one SampleTeam call per role. The draws all advance the
 * one generator carried in the ZoneEncounter, so adding, removing or reordering a draw changes the
 * later results for the same seed.
 */
#include "game/world/EncounterGenerator.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "game/core/MathExtensions.h"

namespace game {
namespace {

// Both ends included; a Max below Min is raised to it.
int DrawLimit(const IntRange& limit, engine::SeededRandom& random) {
    return random.Range(limit.Min, std::max(limit.Min, limit.Max));
}

// The options must not be empty, since the sampled index is used unchecked; callers test for that
// first. The result refers into the given vector.
template <class Option>
const Option& Pick(const std::vector<Option>& options, engine::SeededRandom& random) {
    return options[static_cast<std::size_t>(MathExtensions::Sample(options, random))];
}

}  // namespace

ZoneEncounter EncounterGenerator::GenerateRandom(const AreaTemplate* area,
                                                 std::shared_ptr<engine::SeededRandom> random) const {
    ZoneEncounter result;
    result.Random = std::move(random);
    if (area == nullptr) return result;
    // Both picks use the generator directly, so an area with maps or encounters needs a non-null
    // one.
    if (!area->Maps.empty()) result.DungeonFlow = Pick(area->Maps, *result.Random).Flow;
    if (!area->Encounters.empty()) result.Encounter = Pick(area->Encounters, *result.Random).Encounter;
    // SampleTeams runs before Teams is assigned, so the encounter it gives to each team has no
    // team map yet.
    result.Teams = std::make_shared<UnitTeamMap>(SampleTeams(result));
    return result;
}

ZoneEncounter EncounterGenerator::GenerateConstant(std::shared_ptr<platform::DungeonFlow> flow,
                                                   std::shared_ptr<game::Encounter> encounter,
                                                   std::shared_ptr<engine::SeededRandom> random) const {
    ZoneEncounter result;
    result.Random = std::move(random);
    result.DungeonFlow = std::move(flow);
    result.Encounter = std::move(encounter);
    result.Teams = std::make_shared<UnitTeamMap>(SampleTeams(result));
    return result;
}

UnitTeamMap EncounterGenerator::SampleTeams(const ZoneEncounter& encounter) const {
    UnitTeamMap teams;
    const game::Encounter* authored = encounter.Encounter.get();
    if (authored == nullptr) return teams;
    UnitTeamState primary = SampleTeam(authored->PrimaryUnits, encounter);
    UnitTeamState secondary = SampleTeam(authored->SecondaryUnits, encounter);
    // Compared before the moves below, which may leave both states without their kind.
    const bool sameKind = primary.Template == secondary.Template;
    teams[UnitTeams::Primary] = std::move(primary);
    // A dropped secondary team leaves no entry in the map, whereas an empty option list still
    // leaves an empty one. Its draws are already spent, so the boss and misc draws do not depend
    // on whether it is kept.
    if (!(authored->OnlyOpposiveTemplates && sameKind)) teams[UnitTeams::Secondary] = std::move(secondary);
    teams[UnitTeams::Boss] = SampleTeam(authored->Bosses, encounter);
    teams[UnitTeams::Misc] = SampleTeam(authored->MiscUnits, encounter);
    return teams;
}

UnitTeamState EncounterGenerator::SampleTeam(std::span<const UnitSpawnOption> options,
                                             const ZoneEncounter& encounter) const {
    UnitTeamState state;
    if (options.empty()) return state;
    // Tested after the empty list, which needs no generator and so reports no error.
    if (encounter.Random == nullptr) {
        engine::Log::Error("EncounterGenerator: the encounter has no random generator; no team is drawn");
        return state;
    }
    engine::SeededRandom& random = *encounter.Random;
    const UnitSpawnOption& option =
        options[static_cast<std::size_t>(MathExtensions::Sample(options, random))];
    state.Template = option.CharacterTemplate;
    state.Limit = DrawLimit(option.Limit, random);
    // Followers are not weighted against each other: each member of the chosen option joins, in
    // list order. Their own TeamMembers are not followed any deeper.
    for (const UnitSpawnOption& member : option.TeamMembers) {
        UnitTeamState follower;
        follower.Template = member.CharacterTemplate;
        follower.Limit = DrawLimit(member.Limit, random);
        follower.Encounter = encounter;
        state.Members.push_back(std::move(follower));
    }
    state.Encounter = encounter;
    return state;
}

}  // namespace game
