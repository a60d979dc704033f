#pragma once

namespace game {

// What the heads-up display tells the player's input step; offered through Provider<IHudInput>.
class IHudInput {
public:
    virtual ~IHudInput() = default;
    // The display holds the input (a button or panel under the finger).
    virtual bool IsInputControlTaken() const = 0;
    // Refreshes the on-screen joystick from this frame's touches.
    virtual void RefreshJoystick() = 0;
};

}  // namespace game
