/*
 * Spawns characters or objects around this object, then switches the object off. Start either
 * creates at once or subscribes to the generation status and waits for Complete; Create then draws
 * from the level's encounter or from the authored list. On the encounter path SpawnTeamMember
 * picks leader or follower, CreateCharacter makes it, and RecordCount writes the raised count into
 * the encounter's team map. Spawners reading that same map thus share its limits, and each takes
 * the next free place. Created objects are handed to the level, when there is one, so that they go
 * with the zone.
 */
#include "game/world/ObjectCreate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMesh.h"
#include "game/characters/CharacterControl.h"
#include "game/core/Location.h"
#include "game/core/Provider.h"
#include "game/world/ISpawnLevel.h"

namespace game {
namespace {

constexpr int kWalkableMask = 1;

// The engine's random point in the unit sphere, flattened and scaled: a horizontal offset within `radius`.
engine::Vector3 ScatterOffset(float radius) {
    const engine::Vector3 point = engine::Random::InsideUnitSphere();
    return {point.x * radius, 0.0f, point.z * radius};
}

engine::Quaternion Yaw(int degrees) {
    return engine::Quaternion::Euler(0.0f, static_cast<float>(degrees), 0.0f);
}

}  // namespace

void ObjectCreate::Fields(engine::FieldTable<ObjectCreate>& t) {
    t.Add("InheritFromEncounter", &ObjectCreate::InheritFromEncounter);
    t.Add("SpawnOnStart", &ObjectCreate::SpawnOnStart);
    t.Add("UnitTeam", &ObjectCreate::UnitTeam);
    t.Add("Chance", &ObjectCreate::Chance).Range(0.0, 1.0);
    t.Add("Radius", &ObjectCreate::Radius).Min(0.0);
    t.Add("Template", &ObjectCreate::Template);
    t.Add("ObjectCreationList", &ObjectCreate::ObjectCreationList);
}

void ObjectCreate::Start() {
    if (SpawnOnStart) {
        Create();
        return;
    }
    // The callback holds a handle instead of `this`, so a status that arrives after this component
    // is gone finds null and does nothing.
    engine::Handle<ObjectCreate> self(this);
    m_subscription.Subscribe(*this, "ObjectCreate", [self](platform::GenerationStatus status) {
        if (ObjectCreate* spawner = self.Get()) spawner->OnGenerationStatus(status);
    });
}

void ObjectCreate::OnDisable() {
    m_subscription.Unsubscribe();
}

void ObjectCreate::OnDestroy() {
    m_subscription.Unsubscribe();
}

void ObjectCreate::OnGenerationStatus(platform::GenerationStatus status) {
    if (status != platform::GenerationStatus::Complete) return;
    const ISpawnLevel* level = Provider<ISpawnLevel>::Get();
    const Location* place = level ? level->SpawnLocation() : nullptr;
    // Without a level or a location, spawning is allowed. This check belongs to the status path
    // only; SpawnOnStart goes straight to Create.
    if (place != nullptr && place->DisallowNewObjects) {
        gameObject().SetActive(false);
        return;
    }
    Create();
}

void ObjectCreate::Create() {
    if (InheritFromEncounter) {
        CreateFromEncounter();
    } else {
        CreateFromList();
    }
    // Runs whatever came of the spawning, so a failed chance or a missing spot on the mesh is not
    // tried again. Going inactive also leads to OnDisable, which ends the subscription.
    gameObject().SetActive(false);
}

void ObjectCreate::CreateFromEncounter() {
    const ISpawnLevel* level = Provider<ISpawnLevel>::Get();
    if (level == nullptr) {
        engine::Log::Error("ObjectCreate '{}': no level to take the encounter from", gameObject().name());
        return;
    }
    const ZoneEncounter& encounter = level->SpawnEncounter();
    if (encounter.Teams == nullptr) return;
    const auto team = encounter.Teams->find(UnitTeam);
    if (team == encounter.Teams->end() || team->second.Template == nullptr) return;
    // Passes copies because RecordCount overwrites the map entry that `team` refers to. The copied
    // encounter still points to the same team map and generator, so counts and draws reach the
    // level's own.
    SpawnTeam(UnitTeamState(team->second), ZoneEncounter(encounter));
}

void ObjectCreate::SpawnTeam(const UnitTeamState& state, const ZoneEncounter& encounter) {
    SpawnTeamMember(state, encounter, -1);
}

// `memberIndex` is -1 for the leader, otherwise the follower's position in the leader's Members;
// RecordCount uses it to find where the count belongs.
void ObjectCreate::SpawnTeamMember(const UnitTeamState& state, const ZoneEncounter& encounter,
                                   int memberIndex) {
    if (encounter.Random == nullptr || encounter.Teams == nullptr) {
        engine::Log::Error("ObjectCreate '{}': the encounter has no generator or team map; nothing spawned",
                           gameObject().name());
        return;
    }
    // Chance 1 always passes: the draw is below 1.
    if (Chance < encounter.Random->NextDouble()) return;

    // For the leader a Limit of 0 or less means no limit, and followers are then not reached. With
    // Limit 1 and followers limited to 2 and 1, successive successful spawns give the leader, the
    // first follower twice, then the second once; after that nothing is spawned.
    if (state.Limit <= 0 || state.Count < state.Limit) {
        engine::NavMeshHit hit;
        const engine::Vector3 around = transform().position() + ScatterOffset(1.0f);
        // Leaving here, or after a failed creation below, records no count, so the place stays
        // open for another spawner.
        if (!engine::NavMesh::SamplePosition(around, hit, kSampleDistance, kWalkableMask)) return;
        const engine::Quaternion rotation = Yaw(encounter.Random->Range(-180, 179));
        if (CreateCharacter(state, hit.position, rotation) == nullptr) return;
        UnitTeamState counted = state;
        ++counted.Count;
        RecordCount(counted, encounter, memberIndex);
        return;
    }
    for (std::size_t i = 0; i < state.Members.size(); ++i) {
        const UnitTeamState& member = state.Members[i];
        // Here a Limit of 0 means none at all, unlike for the leader. A follower that passes has a
        // positive limit with room left, so the nested call takes the spawning branch and goes no
        // deeper.
        if (member.Count < member.Limit) {
            // The nested call draws against Chance again: at Chance 0.5 a follower passes both
            // draws about one time in four.
            SpawnTeamMember(member, encounter, static_cast<int>(i));
            return;
        }
    }
}

engine::GameObject* ObjectCreate::CreateCharacter(const UnitTeamState& state, const engine::Vector3& at,
                                                  const engine::Quaternion& rotation) {
    if (state.Template == nullptr || state.Template->Blueprint == nullptr) {
        engine::Log::Error(
            "ObjectCreate '{}': team {} has a kind without a blueprint ('{}'); nothing spawned",
            gameObject().name(), static_cast<int>(UnitTeam),
            state.Template ? state.Template->path() : std::string("none"));
        return nullptr;
    }
    engine::GameObject* created = state.Template->Blueprint->Instantiate(at, rotation);
    if (created == nullptr) return nullptr;
    // Like the list's objects, a team's characters go with the zone, not into the next level.
    if (ISpawnLevel* level = Provider<ISpawnLevel>::Get()) level->AddUnparentedObject(*created);
    // The search includes inactive children. An object without a character is still returned, so
    // it counts towards the limit.
    if (auto* character = created->GetComponentInChildren<CharacterControl>(true)) {
        character->CharacterTemplate = state.Template;
        character->StaticFields.Team = static_cast<int>(UnitTeam);
    } else {
        engine::Log::Error(
            "ObjectCreate '{}': blueprint '{}' has no character; it stays without a kind or team",
            gameObject().name(), state.Template->Blueprint->path());
    }
    return created;
}

// A follower's count goes back into the leader's list, so that the next follower kind gets its turn once
// this one is full.
void ObjectCreate::RecordCount(const UnitTeamState& counted, const ZoneEncounter& encounter,
                               int memberIndex) const {
    UnitTeamMap& teams = *encounter.Teams;
    if (memberIndex < 0) {
        // Replaces the whole entry, follower list included, with the raised copy; anything written
        // to the entry after that copy was taken would be lost.
        teams[UnitTeam] = counted;
        return;
    }
    const auto leader = teams.find(UnitTeam);
    // The cast is sound only because negative indices have returned above.
    if (leader == teams.end() || static_cast<std::size_t>(memberIndex) >= leader->second.Members.size()) {
        engine::Log::Error("ObjectCreate '{}': team {} lost its follower list; the follower is not counted",
                           gameObject().name(), static_cast<int>(UnitTeam));
        return;
    }
    leader->second.Members[static_cast<std::size_t>(memberIndex)] = counted;
}

void ObjectCreate::CreateFromList() {
    // The area widens by 1 m per list entry, whether or not the entry ends up spawning: Radius 2
    // with three entries scatters within 5 m.
    const float radius = Radius + static_cast<float>(ObjectCreationList.size());
    ISpawnLevel* level = Provider<ISpawnLevel>::Get();
    for (const ObjectCreationListItem& entry : ObjectCreationList) {
        const engine::Vector3 offset = ScatterOffset(radius);
        if (engine::Random::Value() > entry.Chance) continue;
        if (entry.Object == nullptr) continue;
        const engine::Vector3 at = transform().position() + offset;
        engine::GameObject* created = nullptr;
        // These objects keep the exact scattered position and no rotation. The others are moved
        // onto the mesh and turned at random, or dropped when no mesh lies within kSampleDistance.
        if (entry.IgnoreNavmesh) {
            created = entry.Object->Instantiate(at, engine::Quaternion::Identity());
        } else {
            engine::NavMeshHit hit;
            if (!engine::NavMesh::SamplePosition(at, hit, kSampleDistance, kWalkableMask)) continue;
            created = entry.Object->Instantiate(hit.position, Yaw(engine::Random::Range(-180, 180)));
        }
        if (created == nullptr) continue;
        if (level != nullptr) {
            level->AddUnparentedObject(*created);
        } else {
            engine::Log::Warning("ObjectCreate '{}': no level to hand '{}' to; it outlives the zone",
                                 gameObject().name(), created->name());
        }
        // A list entry need not be a character, so finding none is no error here. With no Template
        // set the blueprint's own kind stays, while the team is assigned either way.
        if (auto* character = created->GetComponentInChildren<CharacterControl>(true)) {
            if (Template != nullptr) character->CharacterTemplate = Template;
            character->StaticFields.Team = static_cast<int>(UnitTeam);
        }
    }
}

}  // namespace game
