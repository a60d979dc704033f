#pragma once

#include "game/level/StateFlowTask.h"
#include "platform/bt/TaskFields.h"

namespace game {

// Flow action of Map: the menu view (StateFlowTask::RunMenuView) with the world-map state.
class OnMap final : public StateFlowTask {
public:
    platform::SharedGameObject MapState;

    static void Fields(platform::TaskFields<OnMap>& f) {
        f.Add("Level", &OnMap::Level).Add("MapState", &OnMap::MapState);
    }

protected:
    const platform::SharedGameObject& StateObject() const override { return MapState; }
    void Run(LevelController& level) override;
};

}  // namespace game
