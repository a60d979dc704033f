/*
 * Hides the round-result panel on entering and on leaving, so a result does not stay on screen
 * across rounds, and keeps the round's clock at normal speed.
 */
#include "game/level/ReadyToStartState.h"

#include "game/level/LevelController.h"

namespace game {
namespace {

void Hide(const engine::Handle<engine::GameObject>& panel) {
    if (engine::GameObject* object = panel.Get()) object->SetActive(false);
}

}  // namespace

void ReadyToStartState::Fields(engine::FieldTable<ReadyToStartState>& t) {
    BaseFields(t);
    t.Add("StatusUI", &ReadyToStartState::StatusUI);
}

void ReadyToStartState::OnEnter() {
    StateBase::OnEnter();
    Hide(StatusUI);
}

void ReadyToStartState::OnExit() {
    StateBase::OnExit();
    Hide(StatusUI);
}

void ReadyToStartState::OnLevelUpdate() {
    LevelController* level = LevelController::Instance();
    // Written on every update, so another speed set during play lasts no longer than the next one.
    if (level != nullptr && level->Player) level->levelState.FastforwardTime = 1.0f;
}

void ReadyToStartState::OnBehaviorTreeUpdate(LevelController& level) {
    // The base call stores the level before RestorePlayerData, which is given no level as an
    // argument.
    StateBase::OnBehaviorTreeUpdate(level);
    RestorePlayerData();
}

}  // namespace game
