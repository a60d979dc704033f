/*
 * Stands in for real devices by collecting scripted changes between polls and handing them out as
 * a snapshot. Keys, mouse buttons and gamepad buttons share one set indexed by key code, and
 * touches have their own. Poll drains mouse movement, scrolling and typed text, while positions,
 * stick values and connections persist until changed.
 */
#include "engine/input/ScriptedInputSource.h"

#include <cassert>
#include <utility>

#include "engine/core/Log.h"
#include "engine/input/detail/SpreadButtons.h"

namespace engine {
namespace {

size_t Index(KeyCode key) {
    return static_cast<size_t>(key);
}

// The gamepad slot 0..3 a gamepad button key presses: any gamepad's button goes to the first.
size_t PadSlot(const JoystickButtonRef& ref) {
    return static_cast<size_t>(ref.gamepad == 0 ? 0 : ref.gamepad - 1);
}

}  // namespace

void ScriptedInputSource::PressKey(KeyCode key) {
    // None is -1 and has no place in the set.
    assert(key != KeyCode::None);
    if (MouseButtonOf(key) >= 0) m_mousePresent = true;
    if (const auto pad = JoystickButtonOf(key)) {
        m_connected[PadSlot(*pad)] = true;
        // An any-gamepad code becomes gamepad 1's own code, JoystickButton3 turning into
        // Joystick1Button3. ReleaseKey makes the same change, or it would release a different
        // entry than was pressed.
        key = JoystickButtonKey(static_cast<int>(PadSlot(*pad)) + 1, pad->button);
    }
    m_keys.Press(Index(key));
}

void ScriptedInputSource::ReleaseKey(KeyCode key) {
    assert(key != KeyCode::None);
    if (const auto pad = JoystickButtonOf(key))
        key = JoystickButtonKey(static_cast<int>(PadSlot(*pad)) + 1, pad->button);
    m_keys.Release(Index(key));
}

void ScriptedInputSource::TapKey(KeyCode key) {
    PressKey(key);
    ReleaseKey(key);
}

bool ScriptedInputSource::TapButton(std::string_view virtualButton, const InputMap& map) {
    const VirtualButton* button = map.FindButton(virtualButton);
    if (!button || button->keys.empty()) {
        Log::Error("Input script: no virtual button '{}' with a key to press", virtualButton);
        return false;
    }
    TapKey(button->keys.front());
    return true;
}

void ScriptedInputSource::SetMousePosition(Vector2 position) {
    m_mousePresent = true;
    // Adds up across calls, so two moves before a poll report their whole distance.
    m_mouseDelta += position - m_mousePosition;
    m_mousePosition = position;
}

void ScriptedInputSource::Scroll(Vector2 steps) {
    m_mousePresent = true;
    m_scroll += steps;
}

void ScriptedInputSource::ConnectGamepad(int gamepad, bool connected) {
    assert(gamepad >= 1 && gamepad <= kGamepadCount);
    const size_t slot = static_cast<size_t>(gamepad - 1);
    m_connected[slot] = connected;
    // Unplugging also centres the axes and releases the buttons, so nothing from before shows when
    // the gamepad is connected again.
    if (connected) return;
    m_axes[slot] = {};
    for (int b = 0; b < kGamepadButtonCount; ++b)
        m_keys.Release(Index(JoystickButtonKey(gamepad, b)));
}

void ScriptedInputSource::SetGamepadAxis(int gamepad, GamepadAxis axis, float value) {
    assert(gamepad >= 1 && gamepad <= kGamepadCount);
    const size_t slot = static_cast<size_t>(gamepad - 1);
    m_connected[slot] = true;
    m_axes[slot][static_cast<size_t>(axis)] = value;
}

void ScriptedInputSource::BeginTouch(int fingerId, Vector2 position) {
    m_touches.Down(fingerId, position);
}
void ScriptedInputSource::MoveTouch(int fingerId, Vector2 position) {
    m_touches.Move(fingerId, position);
}
void ScriptedInputSource::EndTouch(int fingerId) {
    m_touches.Up(fingerId);
}

int ScriptedInputSource::Tap(Vector2 position) {
    // A fresh id for each tap keeps two taps before the same poll apart as separate touches.
    const int finger = m_nextTapFinger++;
    m_touches.Down(finger, position);
    m_touches.Up(finger);
    return finger;
}

void ScriptedInputSource::Poll(InputSnapshot& out) {
    // Starts from an empty snapshot so nothing from the caller's last poll remains; the steps
    // below then fill it in.
    out = InputSnapshot{};
    detail::SpreadButtons(m_keys.Poll(), out);
    for (size_t p = 0; p < out.gamepads.size(); ++p) {
        out.gamepads[p].connected = m_connected[p];
        out.gamepads[p].axes = m_axes[p];
    }
    out.mousePresent = m_mousePresent;
    out.mousePosition = m_mousePosition;
    // Movement is handed out once and reset, otherwise the next frame would report it again.
    out.mouseDelta = std::exchange(m_mouseDelta, Vector2::Zero());
    out.scrollDelta = std::exchange(m_scroll, Vector2::Zero());
    out.touches = m_touches.Poll();
    out.touchSupported = true;
    out.typedText = std::exchange(m_typed, std::string());
}

}  // namespace engine
