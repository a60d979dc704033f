#include "game/core/GameDependencyBehavior.h"

#include "engine/core/Log.h"
#include "game/core/LevelController.h"

namespace game {

void GameDependencyBehavior::Start() {
    level = LevelController::Instance();
    if (!level) {
        engine::Log::Error("'{}' {}: no LevelController in the scene; it will not be updated",
                           gameObject().name(), type().name());
        return;
    }
    level->DependencyBehaviors.push_back(engine::Handle<GameDependencyBehavior>(this));
}

void GameDependencyBehavior::OnDestroy() {
    if (LevelController* controller = level.Get())
        std::erase(controller->DependencyBehaviors, engine::Handle<GameDependencyBehavior>(this));
}

}  // namespace game
