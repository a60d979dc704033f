#pragma once

namespace engine {

// Implemented by a component on an animator's object: after each animation update (and root motion) the
// animator calls OnAnimatorIK once for every layer with an IK pass, in layer order; the handler sets the IK
// goals and the look-at on the animator. A disabled Behaviour is not called.
class IAnimatorIKHandler {
public:
    virtual void OnAnimatorIK(int layerIndex) = 0;

protected:
    ~IAnimatorIKHandler() = default;
};

}  // namespace engine
