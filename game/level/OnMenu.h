#pragma once

#include "game/level/StateFlowTask.h"
#include "platform/bt/TaskFields.h"

namespace game {

// Flow action of Menu. Main menu: the near camera view of the menu, the outcome check (which outside play
// only counts the live teams), the menu state's flow update, and the mixer's menu snapshot.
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
