/*
 * Reads the controller afresh from the shared variable on each call, so one assigned later is
 * still found. The caller owns the reported flag; nothing here clears it, so later losses stay
 * silent.
 */
#include "game/level/FlowTaskLevel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/level/LevelController.h"
#include "platform/bt/BehaviorTree.h"

namespace game {

LevelController* FlowTaskLevel(const SharedLevel& level, const platform::Task& task, bool& reported) {
    LevelController* controller = level.Value().Get();
    if (controller == nullptr && !reported) {
        engine::Log::Error("Game flow '{}': task '{}' has no level controller in its Level variable",
                           task.tree().gameObject().name(), task.name());
        reported = true;
    }
    return controller;
}

}  // namespace game
