#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "game/world/NavmeshBaker.h"
#include "platform/dungeon/DungeonGenerator.h"
#include "platform/dungeon/GenerationStatus.h"

namespace game {

// The level generator: the dungeon generator on the same object with the game's hooks. It records the
// dungeon generator's status, loads the zone's scene content before a generation, and rebakes the
// navigation once a level is built.
//
// A zone's scene content is the blueprint "Levels/<scene name>" (content/Levels/<scene name>.json), made
// under the level's SceneContainer.
class LevelGenerator final : public engine::Behaviour {
public:
    engine::Handle<game::NavmeshBaker> NavmeshBaker;  // none: the navigation is not rebaked
    bool IsTest = false;                              // skips the settling wait after a scene is loaded
    // The dungeon generator's last reported status.
    platform::GenerationStatus Status = platform::GenerationStatus::NotStarted;

    static constexpr float kSceneSettleSeconds = 0.5f;

    static void Fields(engine::FieldTable<LevelGenerator>& t);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The dungeon generator on this object (looked for again while none was found); nullptr when there is
    // none, which Start logs.
    platform::DungeonGenerator* Dungeon() {
        HookDungeon();
        return m_dungeon.Get();
    }

    // Starts generating with the flow and seed already set on the dungeon generator, when this object is
    // active.
    void GenerateRandom();
    // Makes `sceneName`'s content the level's scene instance (none for an empty name), then runs `action`.
    // A call made while an earlier one is under way replaces it; the earlier action does not run.
    void LoadScene(const std::string& sceneName, std::function<void()> action = {});
    // Clears the previous bake and bakes the navigation surfaces under the scene's NavmeshRoot, or under the
    // generated level's root when the scene has none.
    void GenerateNavmesh();

    // The scene whose content now exists; empty when none.
    const std::string& sceneName() const;
    engine::GameObject* sceneInstance() const { return m_sceneInstance.Get(); }

private:
    // Finds the dungeon generator and follows its status; false when there is none.
    bool HookDungeon();
    engine::Routine SceneRoutine(std::string sceneName, std::function<void()> action);

    engine::Handle<platform::DungeonGenerator> m_dungeon;
    engine::EventToken m_statusToken{};
    engine::RoutineHandle m_sceneRoutine;
    engine::Handle<engine::GameObject> m_sceneInstance;
    std::string m_sceneName;
};

}  // namespace game
