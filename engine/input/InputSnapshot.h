#pragma once

#include <array>
#include <bitset>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

// Axis numbers of a gamepad, as SDL's game controller numbers them.
enum class GamepadAxis : int { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };
inline constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::Count);

struct GamepadState {
    bool connected = false;
    std::bitset<kGamepadButtonCount> buttons;
    // Sticks in [-1, 1] with y positive up; triggers in [0, 1].
    std::array<float, kGamepadAxisCount> axes{};
};

// A finger touching the screen when the source was polled.
struct TouchContact {
    int fingerId = 0;
    Vector2 position;  // pixels from the bottom left
};

// What an input source saw at one poll. Held state, not events: a press and release between two polls must
// be reported as held at one poll and released at the next, so that no press is lost.
struct InputSnapshot {
    std::bitset<kKeyCodeCount> keys;  // keyboard keys only; mouse and gamepad buttons live below
    bool mousePresent = false;
    std::bitset<kMouseButtonCount> mouseButtons;
    Vector2 mousePosition;  // pixels from the bottom left
    Vector2 mouseDelta;     // pixels moved since the last poll, also while the cursor is locked
    Vector2 scrollDelta;    // wheel steps since the last poll; y positive away from the user
    std::array<GamepadState, kGamepadCount> gamepads;
    std::vector<TouchContact> touches;
    bool touchSupported = false;
    std::string typedText;  // UTF-8 text typed since the last poll
};

}  // namespace engine
