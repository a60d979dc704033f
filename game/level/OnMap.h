#pragma once

#include "game/level/StateFlowTask.h"
#include "platform/bt/TaskFields.h"

namespace game {

// Flow action of Map. World map: the near camera view, the outcome check, the map state's flow update, and
// the mixer's menu snapshot.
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
