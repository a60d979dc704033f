#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/characters/CharacterTemplate.h"
#include "game/characters/UnitTeams.h"
#include "game/world/GeneratorSubscription.h"
#include "game/world/ObjectCreationListItem.h"
#include "game/world/ZoneEncounter.h"
#include "platform/dungeon/GenerationStatus.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class CharacterControl;

// A spawner in a tile of the generated level: creates the characters of one team of the place's encounter,
// or objects from its own weighted list, once the level's generator reports the level complete (or at
// start). Runs once, then deactivates its object. The level is reached through Provider<ISpawnLevel>.
class ObjectCreate final : public engine::Behaviour {
public:
    bool InheritFromEncounter = true;         // a team of the encounter; false: ObjectCreationList
    bool SpawnOnStart = false;                // create at start instead of waiting for the generator
    UnitTeams UnitTeam = UnitTeams::Primary;  // the team spawned, and the team of every created character
    float Chance = 1.0f;  // 0..1, drawn from the encounter's generator: the chance that a team spawn happens
    float Radius = 1.0f;  // m: the list's scatter radius, plus one per entry
    std::shared_ptr<CharacterTemplate> Template;  // when set, the kind of characters created from the list
    std::vector<ObjectCreationListItem> ObjectCreationList;

    static void Fields(engine::FieldTable<ObjectCreate>& t);

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The encounter's team or the list, then this object is deactivated.
    void Create();
    // A copy of the UnitTeam state of the level's encounter, spawned with a copy of the encounter; nothing
    // without a team map, such a team or its template.
    void CreateFromEncounter();
    // Each entry in order, by its chance, scattered around this object.
    void CreateFromList();
    // One character of the team after a chance draw: the leader kind while the team is under its limit,
    // else the first follower kind under its own; counted in the encounter's team map.
    void SpawnTeam(const UnitTeamState& state, const ZoneEncounter& encounter);

    // Objects within this many metres of the navigation mesh can be placed on it.
    static constexpr float kSampleDistance = 3.0f;

private:
    // memberIndex: -1 for the team's leader state, else the follower's index in the leader's Members.
    void SpawnTeamMember(const UnitTeamState& state, const ZoneEncounter& encounter, int memberIndex);
    engine::GameObject* CreateCharacter(const UnitTeamState& state, const engine::Vector3& at,
                                        const engine::Quaternion& rotation);
    void RecordCount(const UnitTeamState& counted, const ZoneEncounter& encounter, int memberIndex) const;
    void OnGenerationStatus(platform::GenerationStatus status);

    GeneratorSubscription m_subscription;
};

}  // namespace game
