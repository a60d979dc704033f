/*
 * Starts a level: it reuses the one already built for the current seed or has a new one generated
 * behind the loading cover. OnUpdate only decides and subscribes; the building happens later in
 * GenerateLevel, called by the cover, and GenerateRandom follows once the scene has loaded. The
 * generator's seed links the two paths, as GenerateLevel writes it and OnUpdate compares against
 * it.
 */
#include "game/level/OnStart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/level/FlowTaskLevel.h"
#include "game/level/LevelController.h"
#include "game/ui/LoadingScreen.h"
#include "game/world/LevelGenerator.h"
#include "game/world/camera/ThirdPersonCamera.h"
#include "platform/dungeon/DungeonGenerator.h"

namespace game {
namespace {

void HideIfActive(engine::GameObject* object) {
    if (object != nullptr && object->activeSelf()) object->SetActive(false);
}

engine::GameObject* ObjectOf(const engine::Handle<engine::Button>& button) {
    engine::Button* found = button.Get();
    return found != nullptr ? &found->gameObject() : nullptr;
}

}  // namespace

platform::TaskStatus OnStart::OnUpdate() {
    LevelController* level = FlowTaskLevel(Level, *this, m_reported);
    if (level == nullptr) return platform::TaskStatus::Success;
    HideIfActive(ObjectOf(level->Continue));
    HideIfActive(level->StatusLabel.Get());
    HideIfActive(ObjectOf(level->Revive));

    const platform::DungeonGenerator* generator = level->Generator ? level->Generator->Dungeon() : nullptr;
    // The status is left as it is, so a later run can pick up from here once the generation has
    // ended.
    if (generator != nullptr && generator->isGenerating()) return platform::TaskStatus::Success;
    const int seed = level->CurrentSeed();
    // Entered from the main menu, the place's encounter has not been drawn by the world map.
    if (!level->HasEncounterFor(level->CurrentArea.get(), seed))
        level->GenerateEncounter(level->CurrentArea, seed);
    level->SetGameStatus(GameStatus::Loading);
    // Seed 0 never counts as built. With a current seed of 7, a generator seed of 7 goes straight
    // on to ReadyToStart, while 5 waits for the cover. Loading is set before this check, so both
    // paths pass through it.
    if (seed != 0 && generator != nullptr && seed == generator->seed) {
        level->SetGameStatus(GameStatus::ReadyToStart);
        return platform::TaskStatus::Success;
    }
    LoadingScreen* cover = level->LoadingScreen.Get();
    if (cover == nullptr) {
        engine::Log::Error("Game flow: no loading screen to wait for; the level of seed {} is not generated",
                           seed);
        return platform::TaskStatus::Success;
    }
    // The callback runs later, when the controller may be gone; the handle is looked up again
    // then, where a raw pointer could dangle.
    const engine::Handle<LevelController> handle(level);
    cover->OnLoadingScreenFull.Subscribe(*level, [handle] {
        if (LevelController* current = handle.Get()) GenerateLevel(*current);
    });
    return platform::TaskStatus::Success;
}

void OnStart::GenerateLevel(LevelController& level) {
    platform::DungeonGenerator* generator = level.Generator ? level.Generator->Dungeon() : nullptr;
    if (generator == nullptr) {
        engine::Log::Error("LevelController '{}': no level generator; the level of seed {} cannot be built",
                           level.gameObject().name(), level.CurrentSeed());
        return;
    }
    if (ThirdPersonCamera* camera = level.ThirdPersonCamera.Get()) camera->ResetForwardRotation();
    // The seed is read again here and not carried over from OnUpdate, so a change made while the
    // cover was closing counts. It has to be set before GenerateRandom runs.
    generator->seed = level.CurrentSeed();
    level.ClearZone();
    // Loading finishes through a callback, so the generator is held by handle for the same reason
    // as the controller in OnUpdate.
    const engine::Handle<LevelGenerator> levelGenerator(level.Generator);
    level.Generator->LoadScene(level.CurrentScene(), [levelGenerator] {
        if (LevelGenerator* loaded = levelGenerator.Get()) loaded->GenerateRandom();
    });
}

}  // namespace game
