#pragma once

#include "platform/bt/Task.h"

namespace game {

// Flow action of Exit: the game manager quits with a forced save (without a manager the application quits
// unsaved, saying so). Ends with success.
class OnExit final : public platform::Action {
public:
    platform::TaskStatus OnUpdate() override;
};

}  // namespace game
