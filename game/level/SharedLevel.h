#pragma once

#include "engine/core/Handle.h"
#include "platform/bt/SharedVariable.h"

namespace game {

class LevelController;

// A game-flow tree variable holding the level controller ("Level").
class SharedLevel final : public platform::SharedValue<engine::Handle<LevelController>> {
public:
    using SharedValue::SharedValue;
};

}  // namespace game
