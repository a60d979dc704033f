#pragma once

#include "game/level/StateFlowTask.h"
#include "platform/bt/TaskFields.h"

namespace game {

// Flow action of Menu: the menu view (StateFlowTask::RunMenuView) with the menu state.
class OnMenu final : public StateFlowTask {
public:
    platform::SharedGameObject MenuState;

    static void Fields(platform::TaskFields<OnMenu>& f) {
        f.Add("Level", &OnMenu::Level).Add("MenuState", &OnMenu::MenuState);
    }

protected:
    const platform::SharedGameObject& StateObject() const override { return MenuState; }
    void Run(LevelController& level) override;
};

}  // namespace game
