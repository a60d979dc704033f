#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace game {

class LevelController;

// The base of components that follow the game status. At start they register with the level controller,
// which calls UpdateManaged once a frame, right after the game-flow tree tick, whatever the component's
// object state; they leave the list when destroyed.
class GameDependencyBehavior : public engine::Behaviour {
public:
    void Start() override;
    void OnDestroy() override;

    virtual void UpdateManaged() {}

protected:
    // The level controller found at start; empty when there was none.
    engine::Handle<LevelController> level;
};

}  // namespace game
