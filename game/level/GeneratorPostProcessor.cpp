/*
 * Readies a generated level and puts the player into it. The level controller drives it through
 * hooks: pieces are hidden and the navigation mesh is baked after a generation, then OnPlay tries
 * the placement in play frames until the round's StartTime is set. Placement prefers an authored
 * marker where the zone asks for one and otherwise samples the navigation mesh, so the bake has to
 * come first. SearchRings leaves its centre in spawnCenter, from which SpawnRandom makes its last
 * attempt when no ring point fits.
 */
#include "game/level/GeneratorPostProcessor.h"

#include <array>
#include <cmath>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/CharacterTemplate.h"
#include "game/core/LayerMasks.h"
#include "game/core/LevelMarkers.h"
#include "game/core/WorldMap.h"
#include "game/level/LevelController.h"
#include "game/ui/HUDController.h"
#include "game/world/ExclusionArea.h"
#include "game/world/LevelGenerator.h"
#include "game/world/PlayerDeathPositon.h"
#include "game/world/PlayerStartBoundsPositon.h"
#include "game/world/PlayerStartPositon.h"
#include "game/world/camera/ThirdPersonCamera.h"
#include "platform/analytics/Analytics.h"
#include "platform/dungeon/DungeonGenerator.h"

namespace game {
namespace {

constexpr int kWalkableMask = 1;

// `found` is written only on success, so a caller must not read it after false.
bool SampleWalkable(const engine::Vector3& around, float distance, engine::Vector3& found) {
    engine::NavMeshHit hit;
    if (!engine::NavMesh::SamplePosition(around, hit, distance, kWalkableMask)) return false;
    found = hit.position;
    return true;
}

// Turns the character about the vertical axis toward `point`; a point straight above or below it keeps
// its rotation.
void Face(CharacterControl& character, const engine::Vector3& point) {
    engine::Vector3 direction = point - character.transform().position();
    // Height goes before the length test, so a point straight overhead becomes a zero vector and
    // never reaches LookRotation.
    direction.y = 0.0f;
    if (direction.SqrMagnitude() < 1e-8f) return;
    character.transform().SetRotation(engine::Quaternion::LookRotation(direction));
}

// The move has to come first, because Face measures its direction from where the character stands.
void PlaceFacing(CharacterControl& character, const engine::Vector3& at, const engine::Vector3& lookAt) {
    character.transform().SetPosition(at);
    Face(character, lookAt);
}

void ResetThirdPersonCamera(LevelController& level) {
    if (ThirdPersonCamera* camera = level.ThirdPersonCamera.Get()) camera->ResetCamera();
}

void CloseHudInventory(LevelController& level) {
    if (engine::GameObject* hud = level.Hud.Get())
        if (auto* display = hud->GetComponentInChildren<HUDController>(true))
            display->IsInventoryOpen = false;
}

// The camera's listener is destroyed at once rather than at the end of the frame, so it is gone
// before the player gets one; a player that has one already keeps it.
void MoveAudioListenerTo(LevelController& level, CharacterControl& player) {
    if (engine::Camera* camera = level.MainCamera.Get())
        if (auto* listener = camera->GetComponent<engine::AudioListener>())
            engine::Object::DestroyImmediate(listener);
    if (player.GetComponent<engine::AudioListener>() == nullptr)
        player.gameObject().AddComponent<engine::AudioListener>();
}

}  // namespace

void GeneratorPostProcessor::PostProcess(LevelController& level) {
    ++m_postProcesses;
    if (LevelGenerator* generator = level.Generator.Get()) generator->GenerateNavmesh();
}

void GeneratorPostProcessor::GeneratorPostProcess(LevelController& level) {
    ++m_postProcessSteps;
    CullEnvironment(level);
}

void GeneratorPostProcessor::CullEnvironment(LevelController& level) {
    EnvironmentContainer* environment = EnvironmentContainer::Instance();
    const platform::DungeonGenerator* generator = level.Dungeon();
    const engine::GameObject* root = generator != nullptr ? generator->rootObject() : nullptr;
    if (environment == nullptr || root == nullptr) return;
    std::vector<ExclusionArea*> areas;
    root->GetComponentsInChildren(areas);
    for (const ExclusionArea* area : areas)
        area->FindAndExclude(environment->transform());
}

void GeneratorPostProcessor::OnPlay(LevelController& level) {
    ++m_plays;
    SpawnPlayer(level);
}

void GeneratorPostProcessor::SpawnPlayer(LevelController& level) {
    // Market frames come through OnPlay too but stop here, so the placement waits for a Playing
    // frame.
    if (level.levelState.StartTime != 0.0f || level.GameStatus() != GameStatus::Playing) return;
    const ZoneTemplate* zone = level.CurrentZone();
    platform::Analytics::LogEvent("PlacePlayer", "currentZone", zone ? zone->Name : std::string());

    CharacterControl* player = level.Player.Get();
    if (player != nullptr) MoveAudioListenerTo(level, *player);
    // Set ahead of the player check, so a level without a player logs its error once and does not
    // retry each frame.
    level.levelState.StartTime = engine::Time::time();
    CloseHudInventory(level);
    ResetThirdPersonCamera(level);
    spawnCenter = engine::Vector3();
    SetAlertness(level);
    if (player == nullptr) {
        engine::Log::Error("GeneratorPostProcessor: no player to place in zone '{}'", zone ? zone->Name : "");
        return;
    }

    // SpawnStatic runs only for a zone that asks for it, and its false falls through to the search
    // below.
    const bool placedStatic = zone != nullptr && zone->StaticSpawn && SpawnStatic(level);
    if (!placedStatic) {
        const platform::DungeonGenerator* generator = level.Dungeon();
        const bool generated = generator != nullptr && !generator->tiles().empty();
        const engine::Bounds bounds = generated ? generator->levelBounds() : engine::Bounds();
        const engine::Vector3 centre{bounds.center.x, 0.0f, bounds.center.z};
        // Half the length of the bounds' extents: extents of (40, 0, 30) measure 50 and give a
        // radius of 25. Without tiles the default radius serves.
        const float radius = generated ? bounds.extents.Magnitude() * 0.5f : kDefaultSearchRadius;
        if (zone != nullptr && zone->RandomSpawn) {
            SpawnRandom(level, *player, centre, radius);
        } else {
            SpawnNearCentre(level, *player, centre);
        }
    }
    // Reached even when no search found a place; the player then stays where it stood. The agent
    // is synchronised with the transform before OnPlayerSpawned runs.
    player->SyncNavmeshAgent();
    level.OnPlayerSpawned();
}

bool GeneratorPostProcessor::SpawnStatic(LevelController& level) {
    CharacterControl* player = level.Player.Get();
    if (player == nullptr) return false;
    const WorldMap* map = level.worldMap();
    const bool dead = map != nullptr && map->IsDead;
    engine::GameObject* marker = nullptr;
    engine::GameObject* lookTarget = nullptr;
    if (dead) {
        if (PlayerDeathPositon* death = PlayerDeathPositon::Instance()) {
            marker = &death->gameObject();
            lookTarget = death->LookTarget.Get();
        } else {
            engine::Log::Warning(
                "GeneratorPostProcessor: the level has no death marker; the start marker serves");
        }
    }
    if (marker == nullptr) {
        if (PlayerStartPositon* start = PlayerStartPositon::Instance()) {
            marker = &start->gameObject();
            lookTarget = start->LookTarget.Get();
        }
    }
    if (marker == nullptr) {
        engine::Log::Warning(
            "GeneratorPostProcessor: the level has no start marker; the player is placed by search");
        return false;
    }
    // The marker's position is taken as it is, without a navigation sample, and set before Face,
    // which measures from it.
    player->transform().SetPosition(marker->transform().position());
    if (lookTarget != nullptr) {
        Face(*player, lookTarget->transform().position());
    } else {
        engine::Log::Warning(
            "GeneratorPostProcessor: marker '{}' has no look target; the player keeps its turn",
            marker->name());
        player->transform().SetRotation(marker->transform().rotation());
    }
    return true;
}

void GeneratorPostProcessor::SetAlertness(LevelController& level) const {
    const AggroConfig& aggro = LevelController::Config().AggroConfig;
    const int teams = static_cast<int>(level.Teams.size());
    for (int team = 0; team < teams; ++team) {
        // FindTeam leaves a missing number missing, where FindOrAddTeam would create an empty
        // roster for it.
        TeamStatus* roster = level.FindTeam(team);
        if (roster == nullptr) continue;
        for (std::size_t i = 0; i < roster->Characters.size(); ++i) {
            CharacterControl* character = roster->Characters[i].Get();
            if (character == nullptr) continue;
            if (team == 0) {
                character->SetAggroRange(1.0f);
            } else {
                // ExtraSpawnColliderRadius serves here as a yes or no for the alarmed range; a
                // character without a template gets the default.
                const bool alarmed =
                    character->CharacterTemplate && character->CharacterTemplate->ExtraSpawnColliderRadius;
                character->SetAggroRange(alarmed ? aggro.AggroRangeAlarmed : aggro.AggroRangeDefault);
            }
        }
    }
}

void GeneratorPostProcessor::SpawnRandom(LevelController& level, CharacterControl& player,
                                         const engine::Vector3& centre, float radius) {
    playerSpawnPositions.clear();
    engine::Vector3 fallbackCentre = centre;
    // An authored box replaces the ring search altogether: when its one sample misses, the rings
    // are still skipped and the fallback below uses the centre passed in.
    if (PlayerStartBoundsPositon* box = PlayerStartBoundsPositon::Instance()) {
        engine::Vector3 at;
        if (SampleWalkable(box->SamplePosition(), kSampleDistance, at)) {
            const engine::GameObject* look = box->LookTarget.Get();
            PlaceFacing(player, at, look ? look->transform().position() : centre);
            return;
        }
    } else {
        if (SearchRings(level, player, centre, radius)) return;
        fallbackCentre = spawnCenter;
    }
    const platform::DungeonGenerator* generator = level.Dungeon();
    const engine::Vector3 levelCentre = generator ? generator->reportedCentre() : engine::Vector3();
    engine::Vector3 at;
    // The last attempt, with a wider reach of 5 instead of 3; if it misses too, the player is not
    // moved.
    if (SampleWalkable(levelCentre + fallbackCentre, kFallbackSampleDistance, at))
        PlaceFacing(player, at, fallbackCentre);
}

bool GeneratorPostProcessor::SearchRings(LevelController& level, CharacterControl& player,
                                         const engine::Vector3& centre, float radius) {
    // The level's centre counts as one more member, so the division is defined even without
    // opponents. With a centre at x = 0 and opponents at 10 and 20, the average is 30 / 3 = 10.
    engine::Vector3 sum = centre;
    int count = 1;
    for (const auto& [team, roster] : level.Teams) {
        if (team < 1) continue;
        for (const engine::Handle<CharacterControl>& member : roster.Characters) {
            if (const CharacterControl* character = member.Get()) {
                sum += character->transform().position();
                ++count;
            }
        }
    }
    spawnCenter = sum / static_cast<float>(count);
    spawnPoints.clear();
    std::array<engine::Collider*, 1> overlap{};
    for (int ring = 0; ring < kRings; ++ring) {
        // One turn per ring keeps its ten points evenly spaced. It is drawn from the level's
        // seeded generator, so each ring tried advances that sequence for later users.
        const float baseAngle = static_cast<float>(level.Rnd->NextDouble()) * 360.0f;
        // Rings widen by 0.3 of the base radius: a radius of 20 gives 20, 26, 32 and so on up to
        // 50 for the sixth.
        const float ringRadius = radius * (1.0f + 0.3f * static_cast<float>(ring));
        for (int point = 0; point < kRingPoints; ++point) {
            // Ten steps of 36 degrees close the circle; a yaw of 0 points along +z, as the sine
            // goes to x.
            const float yaw = (static_cast<float>(point) * 36.0f + baseAngle) * engine::Mathf::Deg2Rad;
            const engine::Vector3 candidate =
                spawnCenter + engine::Vector3{std::sin(yaw), 0.0f, std::cos(yaw)} * ringRadius;
            // Trigger colliders count as well, so a perception volume built as a trigger also
            // rejects the point.
            if (engine::Physics::OverlapSphereNonAlloc(candidate, kOpponentClearance, overlap, LayerMasks::AI,
                                                       engine::QueryTriggerInteraction::Collide) > 0) {
                spawnPoints.push_back(candidate);
                continue;
            }
            engine::Vector3 at;
            // A point off the mesh is skipped without being recorded, so spawnPoints holds just
            // those turned down for opponents, 60 at the most.
            if (SampleWalkable(candidate, kSampleDistance, at)) {
                PlaceFacing(player, at, spawnCenter);
                return true;
            }
        }
    }
    return false;
}

void GeneratorPostProcessor::SpawnNearCentre(LevelController& level, CharacterControl& player,
                                             const engine::Vector3& centre) {
    const platform::DungeonGenerator* generator = level.Dungeon();
    const engine::Vector3 around = (generator ? generator->reportedCentre() : engine::Vector3()) + centre;
    // The reach grows around the same point, from 3.0 at the first attempt to 7.5 at the tenth. If
    // all ten miss, the player keeps its place.
    for (int attempt = 0; attempt < 10; ++attempt) {
        engine::Vector3 at;
        if (SampleWalkable(around, kSampleDistance + 0.5f * static_cast<float>(attempt), at)) {
            PlaceFacing(player, at, centre);
            return;
        }
    }
}

}  // namespace game
