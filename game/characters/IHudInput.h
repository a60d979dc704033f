#pragma once

namespace game {

class CharacterControl;

// What the heads-up display tells the player's input step; offered through Provider<IHudInput>.
class IHudInput {
public:
    virtual ~IHudInput() = default;
    // The display holds the input (a button or panel under the pointer).
    virtual bool IsInputControlTaken() const = 0;
    // The keyboard's and gamepad's action buttons of this frame, for the player.
    virtual void UpdateJoystick(CharacterControl& player) = 0;
};

}  // namespace game
