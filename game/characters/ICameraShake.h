#pragma once

namespace game {

// The camera's shake, for hits and shots; offered by the camera through Provider<ICameraShake>.
class ICameraShake {
public:
    virtual ~ICameraShake() = default;
    // Shakes by `amount` (the camera's own units) for `duration` seconds.
    virtual void ShakeCamera(float amount, float duration) = 0;
};

}  // namespace game
