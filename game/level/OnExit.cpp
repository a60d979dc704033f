/*
 * Quits through the game manager, which can save first, and falls back to a direct application
 * quit so that leaving works without one.
 */
#include "game/level/OnExit.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/level/GameManager.h"

namespace game {

platform::TaskStatus OnExit::OnUpdate() {
    if (GameManager* manager = GameManager::Instance()) {
        manager->Quit(true);
    } else {
        engine::Log::Error("Game flow: no GameManager to save before quitting; quitting unsaved");
        engine::Application::Quit();
    }
    return platform::TaskStatus::Success;
}

}  // namespace game
