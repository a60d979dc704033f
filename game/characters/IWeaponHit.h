#pragma once

namespace game {

class WeaponControl;

// What a weapon asks of the hit components it owns (its own collider's and its pooled projectiles'); the
// hit component of the combat subsystem implements it.
class IWeaponHit {
public:
    virtual ~IWeaponHit() = default;

    // The component belongs to `weapon`: it takes the weapon's owner and keeps clear of the owner's
    // colliders.
    virtual void Bind(WeaponControl& weapon) = 0;
    // A new swing or shot: no hits yet, fired now (game time) in this frame.
    virtual void StartSwing(float now, int frame) = 0;
};

}  // namespace game
