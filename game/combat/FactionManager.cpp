/*
 * Answers how two teams stand to each other and remembers the answer. GetUnitRelation tries the
 * shared team, then the TeamRelations cache, then the authored table through TableRelation;
 * SetTeamRelation overwrites the cache alone, so Initialize brings the table's answers back.
 */
#include "game/combat/FactionManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/CharacterTemplate.h"
#include "game/core/Provider.h"

namespace game {
namespace {

// A character without a template has a null faction, which TableRelation treats as hostile.
std::shared_ptr<UnitFaction> FactionOf(const CharacterControl& character) {
    return character.CharacterTemplate != nullptr ? character.CharacterTemplate->Fraction : nullptr;
}

TeamRelation TeamsOf(const CharacterControl& a, const CharacterControl& b) {
    return {a.StaticFields.Team, b.StaticFields.Team};
}

}  // namespace

void FactionManager::Fields(engine::FieldTable<FactionManager>& t) {
    t.Add("Config", &FactionManager::Config);
}

void FactionManager::Awake() {
    Provider<IUnitRelations>::Set(*this);
    if (Config == nullptr)
        engine::Log::Warning("FactionManager '{}': no faction table (Config); every two teams are hostile",
                             gameObject().name());
}

void FactionManager::Initialize() {
    TeamRelations.clear();
    TeamWarnings.clear();
}

UnitRelation FactionManager::GetUnitRelation(const CharacterControl& a, const CharacterControl& b) {
    if (a.StaticFields.Team == b.StaticFields.Team) return UnitRelation::Friend;
    const TeamRelation teams = TeamsOf(a, b);
    if (const auto cached = TeamRelations.find(teams); cached != TeamRelations.end()) return cached->second;
    const UnitRelation relation = TableRelation({FactionOf(a), FactionOf(b)});
    // Caching by team means that members of other factions who meet later do not alter the pair's
    // relation.
    TeamRelations.emplace(teams, relation);
    return relation;
}

void FactionManager::SetTeamRelation(const CharacterControl& a, const CharacterControl& b,
                                     UnitRelation unitRelation) {
    // GetUnitRelation answers Friend for one team before it reads the cache, so an entry here
    // would have no effect.
    if (a.StaticFields.Team == b.StaticFields.Team) return;
    TeamRelations.insert_or_assign(TeamsOf(a, b), unitRelation);
}

void FactionManager::AddTeamWarning(const CharacterControl& /*from*/, const CharacterControl& /*to*/) {}

UnitRelation FactionManager::TableRelation(const UnitFactionTuple& factions) const {
    if (Config == nullptr || factions.First == nullptr || factions.Second == nullptr)
        return UnitRelation::Hostle;
    // TryGet returns null for an unlisted pair, which becomes Hostle.
    const UnitRelation* relation = Config->Relations.TryGet(factions);
    return relation != nullptr ? *relation : UnitRelation::Hostle;
}

}  // namespace game
