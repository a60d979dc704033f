#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace game {

// The player's camera as characters use it; offered by the camera through Provider<ICharacterCamera>.
class ICharacterCamera {
public:
    virtual ~ICharacterCamera() = default;
    // The camera's yaw applied to forward x `forward` + right x `right`, times `scale` (m), on the ground.
    virtual engine::Vector3 TransformDirection(float forward, float right, float scale) const = 0;
    // The camera's forward on the ground plane, unit length.
    virtual engine::Vector3 PlanarForward() const = 0;
    // Re-centres the manual look behind the character.
    virtual void ResetManualLookY() = 0;
    // The bounds are on screen.
    virtual bool IsVisible(const engine::Bounds& bounds) const = 0;

    // The current camera configuration.
    virtual bool NoAutoForward() const = 0;
    virtual bool RotateCharacterToMoveVector() const = 0;
    virtual float SmoothNoTarget() const = 0;
    virtual float SmoothRelaxed() const = 0;
    virtual float SmoothManualAim() const = 0;
    virtual float CameraShakeScale() const = 0;
};

}  // namespace game
