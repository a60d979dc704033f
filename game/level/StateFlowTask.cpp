/*
 * Common steps for the flow tasks that drive a level state. OnStart finds the state component,
 * OnUpdate obtains the level and passes it to the derived Run, and Run can use the helpers here to
 * bind the player, set the camera and forward the tick to the state.
 */
#include "game/level/StateFlowTask.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/CharacterProfile.h"
#include "game/level/FlowTaskLevel.h"
#include "game/level/LevelController.h"
#include "game/world/camera/ThirdPersonCamera.h"
#include "platform/bt/BehaviorTree.h"

namespace game {

void StateFlowTask::OnStart() {
    // A state already held is kept; the variable is read again only when the handle is empty at a
    // later start.
    if (StateBase) return;
    if (engine::GameObject* object = StateObject().Value().Get())
        StateBase = object->GetComponent<game::StateBase>();
}

platform::TaskStatus StateFlowTask::OnUpdate() {
    if (LevelController* level = FlowTaskLevel(Level, *this, m_reportedLevel)) Run(*level);
    // Success is returned even when no level was found and Run was skipped, so a missing level
    // does not fail the parent.
    return platform::TaskStatus::Success;
}

void StateFlowTask::UpdateState(LevelController& level) {
    if (game::StateBase* state = StateBase.Get()) {
        state->OnBehaviorTreeUpdate(level);
    } else if (!m_reportedState) {
        engine::Log::Error("Game flow '{}': task '{}' has no state object in its '{}' variable",
                           tree().gameObject().name(), name(), StateObject().variableName());
        m_reportedState = true;
    }
}

void StateFlowTask::CheckAndBindPlayer(LevelController& level) {
    level.UpdateGameStatus();
    level.SetActivePlayer();
    level.InitPlayer();
}

void StateFlowTask::RunMenuView(LevelController& level, bool withWorldTables) {
    level.SetViewDistances(LevelController::kNearShadowDistance, LevelController::kNearFarClipPlane);
    CheckAndBindPlayer(level);
    if (withWorldTables) {
        level.InitializeAreas();
        level.InitializeZones();
        ThirdPersonCamera* camera = level.ThirdPersonCamera.Get();
        const CharacterProfile* profile = level.ActiveCharacter().get();
        // The camera setting needs both a camera and an active character; if either is missing,
        // the camera keeps its present configuration.
        if (camera != nullptr && profile != nullptr) camera->ChangeConfig(profile->CameraSetting);
    }
    // The camera is switched off before the state's update, so a state that changes it there has
    // the last word.
    EnableFollowCamera(level, false);
    UpdateState(level);
    level.MoveMixerTo(LevelController::kMenuSnapshot, 0.5f);
}

void StateFlowTask::EnableFollowCamera(LevelController& level, bool enabled) {
    ThirdPersonCamera* camera = level.ThirdPersonCamera.Get();
    if (camera != nullptr && camera->enabled() != enabled) camera->SetEnabled(enabled);
}

}  // namespace game
