#pragma once

namespace game {

class GameDependencyBehavior;

// The list of status dependants that the level updates once a frame. The level controller offers it
// through Provider<IDependencyRegistry> while it exists.
class IDependencyRegistry {
public:
    virtual ~IDependencyRegistry() = default;

    // A dependant already in the list is not added again.
    virtual void AddDependency(GameDependencyBehavior& dependant) = 0;
    virtual void RemoveDependency(GameDependencyBehavior& dependant) = 0;
};

}  // namespace game
