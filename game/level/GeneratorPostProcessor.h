#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class CharacterControl;
class LevelController;

// The level controller's service for what follows a generation: the navigation bake, the hiding of
// environment pieces inside exclusion areas, and, in the first Playing frame of each level, the placement of
// the player (by the zone's start markers, a spawn box or a ring search around the opponents) with the
// opponents' alertness ranges set at the same moment.
class GeneratorPostProcessor {
public:
    engine::Vector3 spawnCenter;                        // the centre of the last ring search
    std::vector<engine::Vector3> spawnPoints;           // ring points rejected because opponents stood there
    std::vector<engine::Vector3> playerSpawnPositions;  // emptied at each random placement

    // Distances (m) of the placement's navigation samples, and the clearance a ring point needs from the
    // opponents' perception spheres.
    static constexpr float kSampleDistance = 3.0f;
    static constexpr float kFallbackSampleDistance = 5.0f;
    static constexpr float kOpponentClearance = 1.0f;
    static constexpr int kRings = 6;
    static constexpr int kRingPoints = 10;
    // Half the extent of the level assumed when nothing was generated (m).
    static constexpr float kDefaultSearchRadius = 60.0f;

    // After a generation completed, before the status moves on to ReadyToStart: bakes the navigation mesh.
    void PostProcess(LevelController& level);
    // The generator's own post-processing step, registered by the level at start: CullEnvironment.
    void GeneratorPostProcess(LevelController& level);
    // Hides the environment's pieces inside the generated level's exclusion areas.
    void CullEnvironment(LevelController& level);
    // Every Playing and Market frame: SpawnPlayer.
    void OnPlay(LevelController& level);
    // Once per level (while the round's StartTime is 0, in Playing): analytics, the audio listener, the
    // round's start, the opponents' alertness, the player's place, then the level's OnPlayerSpawned.
    void SpawnPlayer(LevelController& level);
    // On the death marker when the world map is marked dead, else on the start marker, facing the marker's
    // look target. False, with a warning, when the scene has neither marker.
    bool SpawnStatic(LevelController& level);

    // How often each hook ran, for the level's log and tests.
    int postProcessSteps() const { return m_postProcessSteps; }
    int postProcesses() const { return m_postProcesses; }
    int plays() const { return m_plays; }

private:
    void SetAlertness(LevelController& level) const;
    void SpawnRandom(LevelController& level, CharacterControl& player, const engine::Vector3& centre,
                     float radius);
    // True when the player was placed on a ring point; spawnCenter is the search's centre either way.
    bool SearchRings(LevelController& level, CharacterControl& player, const engine::Vector3& centre,
                     float radius);
    void SpawnNearCentre(LevelController& level, CharacterControl& player, const engine::Vector3& centre);

    int m_postProcessSteps = 0;
    int m_postProcesses = 0;
    int m_plays = 0;
};

}  // namespace game
