#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/input/InputMap.h"
#include "engine/input/InputSource.h"
#include "engine/input/detail/LatchedButtons.h"
#include "engine/input/detail/LatchedTouches.h"

namespace engine {

// Input written by a test or a --script run. A change shows at the next poll (the next frame's Input phase).
// Releasing something pressed since the last poll keeps it held for that poll, so Tap... calls read as down
// for one frame and up the next.
class ScriptedInputSource final : public InputSource {
public:
    void Poll(InputSnapshot& out) override;

    // Keyboard keys, mouse buttons and gamepad buttons alike (a gamepad button of "any gamepad" presses
    // gamepad 1's).
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    void TapKey(KeyCode key);
    // Taps the first key the map gives the virtual button; false, logged, when it has none or is unknown.
    bool TapButton(std::string_view virtualButton, const InputMap& map);

    void SetMousePosition(Vector2 position);  // pixels from the bottom left; counts as mouse movement
    void PressMouseButton(int button) { PressKey(MouseButtonKey(button)); }
    void ReleaseMouseButton(int button) { ReleaseKey(MouseButtonKey(button)); }
    void Scroll(Vector2 steps);

    // gamepad 1..4; pressing a button or moving an axis connects it.
    void ConnectGamepad(int gamepad, bool connected);
    void PressGamepadButton(int gamepad, int button) { PressKey(JoystickButtonKey(gamepad, button)); }
    void ReleaseGamepadButton(int gamepad, int button) { ReleaseKey(JoystickButtonKey(gamepad, button)); }
    void SetGamepadAxis(int gamepad, GamepadAxis axis, float value);

    void BeginTouch(int fingerId, Vector2 position);
    void MoveTouch(int fingerId, Vector2 position);
    void EndTouch(int fingerId);
    // A new finger down at the next poll and lifted at the one after; returns its finger id.
    int Tap(Vector2 position);

    void TypeText(std::string_view utf8) { m_typed += utf8; }

private:
    detail::LatchedButtons<kKeyCodeCount> m_keys;
    detail::LatchedTouches m_touches;
    bool m_mousePresent = false;
    Vector2 m_mousePosition, m_mouseDelta, m_scroll;
    std::array<bool, kGamepadCount> m_connected{};
    std::array<std::array<float, kGamepadAxisCount>, kGamepadCount> m_axes{};
    std::string m_typed;
    int m_nextTapFinger = 1000;
};

}  // namespace engine
