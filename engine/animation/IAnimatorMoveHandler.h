#pragma once

namespace engine {

// Implemented by a component on an animator's object to take over root motion: after each animation update
// the animator calls OnAnimatorMove instead of moving the object itself (whatever applyRootMotion says); the
// handler reads Animator::deltaPosition() and deltaRotation() and places the object. A disabled Behaviour
// does not take over.
class IAnimatorMoveHandler {
public:
    virtual void OnAnimatorMove() = 0;

protected:
    ~IAnimatorMoveHandler() = default;
};

}  // namespace engine
