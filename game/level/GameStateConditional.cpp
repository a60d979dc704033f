/*
 * Drives a target behaviour from the level's status: each managed update tests the current status
 * against a set and applies the configured action to the outcome.
 */
#include "game/level/GameStateConditional.h"

#include "engine/ui/CanvasGroup.h"
#include "game/core/ConditionalTarget.h"
#include "game/ui/LoadingScreen.h"

namespace game {

void GameStateConditional::Fields(engine::FieldTable<GameStateConditional>& t) {
    t.Add("GameStatuses", &GameStateConditional::GameStatuses);
    t.Add("Action", &GameStateConditional::Action);
    t.Add("Behaviour", &GameStateConditional::Behaviour);
    t.Add("waitForLoadingScreen", &GameStateConditional::waitForLoadingScreen);
}

void GameStateConditional::Start() {
    GameDependencyBehavior::Start();
    // Copied once at start, so later edits to GameStatuses have no effect.
    gameStatuses.insert(GameStatuses.begin(), GameStatuses.end());
}

void GameStateConditional::UpdateManaged() {
    ILevelStatus* controller = level.Get();
    if (!enabled() || controller == nullptr) return;
    const bool match = gameStatuses.count(controller->GameStatus()) > 0;
    // Until the loading screen is fully shown, the target keeps its previous state.
    if (waitForLoadingScreen && !LoadingScreen::IsFullyShown(LoadingScreen::Instance())) return;
    SetConditionalTarget(*this, Behaviour.Get(), ConditionalTargetState(Action, match));
}

}  // namespace game
