#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/core/IDependencyRegistry.h"
#include "game/core/ILevelStatus.h"

namespace game {

// The base of components that follow the game status. At start they register with the level controller,
// which calls UpdateManaged once a frame, right after the game-flow tree tick, whatever the component's
// object state; they leave the list when destroyed.
class GameDependencyBehavior : public engine::Behaviour {
public:
    void Start() override;
    void OnDestroy() override;

    virtual void UpdateManaged() {}

protected:
    // The level found at start; empty when there was none.
    engine::Handle<ILevelStatus> level;

private:
    engine::Handle<IDependencyRegistry> m_registry;
};

}  // namespace game
