#pragma once

#include "game/level/StateFlowTask.h"
#include "platform/bt/TaskFields.h"

namespace game {

// Flow action of ReadyToStart. Begin play: the far camera view, the player no longer floating, the ready
// state's flow update (which restores a stashed pose), the population logged, status Playing, and the mixer's
// default snapshot.
class OnReadyToStart final : public StateFlowTask {
public:
    platform::SharedGameObject ReadyToStartState;

    static void Fields(platform::TaskFields<OnReadyToStart>& f) {
        f.Add("Level", &OnReadyToStart::Level).Add("ReadyToStartState", &OnReadyToStart::ReadyToStartState);
    }

protected:
    const platform::SharedGameObject& StateObject() const override { return ReadyToStartState; }
    void Run(LevelController& level) override;
};

}  // namespace game
