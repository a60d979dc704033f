/*
 * Turns successive input snapshots and a map of named buttons and axes into the answers a game
 * reads during one frame. Advance moves the last snapshot back, stores the new one, then derives
 * the virtual button flags, the smoothed key part of the axes and the touch list; the queries read
 * that state. Plain keys are compared across the two snapshots on demand, while virtual buttons
 * keep their own pair of flags. SetMap sizes the arrays that Advance fills, so their indices
 * follow the map, and down and up last exactly as long as one Advance.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

// The value of larger magnitude; a on a tie.
float Stronger(float a, float b) {
    // The strict comparison gives a tie to a, so the order of arguments matters: keys at 1 passed
    // before a stick at -1 give 1.
    return std::fabs(b) > std::fabs(a) ? b : a;
}

float ApplyDeadZone(float value, float deadZone) {
    const float magnitude = std::fabs(value);
    if (magnitude < deadZone) return 0.0f;
    // Rescales the range beyond the zone so the output grows from 0 at its edge instead of
    // jumping. With a zone of 0.2, -0.6 gives (0.6 - 0.2) / 0.8 = 0.5, then -0.5 with the sign
    // restored.
    return std::copysign(std::min(1.0f, (magnitude - deadZone) / (1.0f - deadZone)), value);
}

}  // namespace

void InputState::SetMap(InputMap map) {
    m_map = std::move(map);
    // The state arrays are indexed by position in the map, so they restart with it; old entries
    // would describe other buttons and axes.
    m_buttonHeld.assign(m_map.buttons.size(), 0);
    m_buttonWasHeld.assign(m_map.buttons.size(), 0);
    m_axisValue.assign(m_map.axes.size(), 0.0f);
    m_warned.clear();
}

void InputState::Advance(const InputSnapshot& now, float unscaledDt) {
    // The shift comes first because key edges compare these two snapshots, and everything below
    // reads the new m_now.
    m_previous = std::move(m_now);
    m_now = now;
    for (size_t i = 0; i < m_map.buttons.size(); ++i) {
        const auto& keys = m_map.buttons[i].keys;
        // Saved before the overwrite. The flag covers the whole button, so with two keys bound,
        // pressing the second while the first is held gives no new down, and up waits for the last
        // key.
        m_buttonWasHeld[i] = m_buttonHeld[i];
        m_buttonHeld[i] = std::any_of(keys.begin(), keys.end(), [&](KeyCode k) { return Held(m_now, k); });
    }
    for (size_t i = 0; i < m_map.axes.size(); ++i) {
        const VirtualAxis& axis = m_map.axes[i];
        float& value = m_axisValue[i];
        const float raw = KeyRaw(axis);
        // Zero means no key is held or both directions cancel out; either way the value falls back
        // at the gravity rate.
        if (raw == 0.0f) {
            value = Mathf::MoveTowards(value, 0.0f, axis.gravity * unscaledDt);
        } else {
            // A negative product means the value and the keys point opposite ways. With snap,
            // turning left from 0.8 starts at 0 instead of first working off the 0.8.
            if (axis.snap && value * raw < 0.0f) value = 0.0f;
            value = Mathf::MoveTowards(value, raw, axis.sensitivity * unscaledDt);
        }
    }
    UpdateTouches();
}

void InputState::UpdateTouches() {
    // Matching by finger id against last frame's list is what turns bare contacts into phases and
    // deltas.
    std::vector<Touch> previous = std::move(m_touches);
    m_touches.clear();
    auto find = [&previous](int id) {
        return std::find_if(previous.begin(), previous.end(),
                            [id](const Touch& t) { return t.fingerId == id; });
    };
    // Fingers already down keep their order; lifted ones report Ended once; new ones follow.
    for (const Touch& old : previous) {
        // An ended touch has had its one frame and is dropped. If its id is down again, the second
        // loop adds it as a new touch.
        if (old.phase == TouchPhase::Ended || old.phase == TouchPhase::Canceled) continue;
        const auto contact = std::find_if(m_now.touches.begin(), m_now.touches.end(),
                                          [&](const TouchContact& c) { return c.fingerId == old.fingerId; });
        Touch touch = old;
        if (contact == m_now.touches.end()) {
            touch.phase = TouchPhase::Ended;
            // The position stays at the last known one, as a lifted finger has no contact to read.
            touch.deltaPosition = Vector2::Zero();
        } else {
            touch.deltaPosition = contact->position - old.position;
            touch.position = contact->position;
            const bool moved = touch.deltaPosition.x != 0.0f || touch.deltaPosition.y != 0.0f;
            touch.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        m_touches.push_back(touch);
    }
    for (const TouchContact& contact : m_now.touches) {
        const auto old = find(contact.fingerId);
        // The first loop has already carried this finger over; adding it here would list it twice.
        if (old != previous.end() && old->phase != TouchPhase::Ended && old->phase != TouchPhase::Canceled)
            continue;
        m_touches.push_back(Touch{contact.fingerId, contact.position, Vector2::Zero(), TouchPhase::Began});
    }
}

const Touch& InputState::GetTouch(int index) const {
    assert(index >= 0 && index < touchCount());
    return m_touches[static_cast<size_t>(index)];
}

bool InputState::Held(const InputSnapshot& s, KeyCode key) {
    // The code ranges do not overlap, so one branch at most applies, and None (-1) falls through
    // to false.
    if (IsKeyboardKey(key)) return s.keys.test(static_cast<size_t>(key));
    if (const int button = MouseButtonOf(key); button >= 0)
        return s.mouseButtons.test(static_cast<size_t>(button));
    if (const auto joystick = JoystickButtonOf(key)) {
        const auto pressed = [&](const GamepadState& pad) {
            return pad.connected && pad.buttons.test(static_cast<size_t>(joystick->button));
        };
        // Gamepad numbers start at 1 and the array at 0; number 0 asks all connected gamepads.
        if (joystick->gamepad > 0) return pressed(s.gamepads[static_cast<size_t>(joystick->gamepad - 1)]);
        return std::any_of(s.gamepads.begin(), s.gamepads.end(), pressed);
    }
    return false;
}

bool InputState::AnyHeld(const InputSnapshot& s) const {
    if (s.keys.any() || s.mouseButtons.any()) return true;
    return std::any_of(s.gamepads.begin(), s.gamepads.end(),
                       [](const GamepadState& pad) { return pad.connected && pad.buttons.any(); });
}

bool InputState::anyKey() const {
    return AnyHeld(m_now);
}

bool InputState::anyKeyDown() const {
    // Tests the codes one by one, so a new press counts even while another key stays held.
    for (int k = 0; k < kKeyCodeCount; ++k)
        if (GetKeyDown(static_cast<KeyCode>(k))) return true;
    return false;
}

void InputState::WarnUnknown(std::string_view kind, std::string_view name) const {
    const std::string key = std::string(kind) + ":" + std::string(name);
    // insert tells whether the entry is new, so a query repeated each frame logs once. The kind is
    // part of the entry, which keeps a button and an axis of the same name apart.
    if (m_warned.insert(key).second)
        Log::Error("Input: no {} named '{}'; it reads as not pressed", kind, name);
}

std::optional<KeyCode> InputState::KeyByName(std::string_view name) const {
    const auto key = KeyCodeFromName(name);
    if (!key) WarnUnknown("key", name);
    return key;
}

bool InputState::GetKey(std::string_view name) const {
    const auto key = KeyByName(name);
    return key && GetKey(*key);
}

bool InputState::GetKeyDown(std::string_view name) const {
    const auto key = KeyByName(name);
    return key && GetKeyDown(*key);
}

bool InputState::GetKeyUp(std::string_view name) const {
    const auto key = KeyByName(name);
    return key && GetKeyUp(*key);
}

int InputState::ButtonIndex(std::string_view name) const {
    for (size_t i = 0; i < m_map.buttons.size(); ++i)
        if (m_map.buttons[i].name == name) return static_cast<int>(i);
    WarnUnknown("virtual button", name);
    return -1;
}

int InputState::AxisIndex(std::string_view name) const {
    for (size_t i = 0; i < m_map.axes.size(); ++i)
        if (m_map.axes[i].name == name) return static_cast<int>(i);
    WarnUnknown("axis", name);
    return -1;
}

bool InputState::GetButton(std::string_view name) const {
    const int i = ButtonIndex(name);
    return i >= 0 && m_buttonHeld[static_cast<size_t>(i)];
}

bool InputState::GetButtonDown(std::string_view name) const {
    const int i = ButtonIndex(name);
    return i >= 0 && m_buttonHeld[static_cast<size_t>(i)] && !m_buttonWasHeld[static_cast<size_t>(i)];
}

bool InputState::GetButtonUp(std::string_view name) const {
    const int i = ButtonIndex(name);
    return i >= 0 && !m_buttonHeld[static_cast<size_t>(i)] && m_buttonWasHeld[static_cast<size_t>(i)];
}

float InputState::KeyRaw(const VirtualAxis& axis) const {
    const auto any = [this](const std::vector<KeyCode>& keys) {
        return std::any_of(keys.begin(), keys.end(), [this](KeyCode k) { return Held(m_now, k); });
    };
    // Both directions held give 1 - 1 = 0.
    return (any(axis.positiveKeys) ? 1.0f : 0.0f) - (any(axis.negativeKeys) ? 1.0f : 0.0f);
}

float InputState::OtherSources(const VirtualAxis& axis) const {
    float value = 0.0f;
    if (axis.gamepadAxis) {
        const auto read = [&](const GamepadState& pad) {
            if (!pad.connected) return 0.0f;
            const float v = ApplyDeadZone(pad.axes[static_cast<size_t>(*axis.gamepadAxis)], axis.deadZone);
            // The inversion applies to the gamepad alone; the mouse can be turned round by a
            // negative mouseScale.
            return axis.invert ? -v : v;
        };
        if (axis.gamepad > 0)
            value = read(m_now.gamepads[static_cast<size_t>(axis.gamepad - 1)]);
        else
            for (const GamepadState& pad : m_now.gamepads)
                value = Stronger(value, read(pad));
    }
    switch (axis.mouseAxis) {
        case MouseAxis::X:
            // Mouse movement has no dead zone and is not limited to -1..1, so a fast move can
            // outweigh keys and stick.
            value = Stronger(value, m_now.mouseDelta.x * axis.mouseScale);
            break;
        case MouseAxis::Y:
            value = Stronger(value, m_now.mouseDelta.y * axis.mouseScale);
            break;
        case MouseAxis::ScrollWheel:
            value = Stronger(value, m_now.scrollDelta.y * axis.mouseScale);
            break;
        case MouseAxis::None:
            break;
    }
    return value;
}

float InputState::GetAxis(std::string_view name) const {
    const int i = AxisIndex(name);
    if (i < 0) return 0.0f;
    const VirtualAxis& axis = m_map.axes[static_cast<size_t>(i)];
    // The larger magnitude wins rather than the sum: keys at 0.4 and a stick at -0.7 give -0.7.
    return Stronger(m_axisValue[static_cast<size_t>(i)], OtherSources(axis));
}

float InputState::GetAxisRaw(std::string_view name) const {
    const int i = AxisIndex(name);
    if (i < 0) return 0.0f;
    const VirtualAxis& axis = m_map.axes[static_cast<size_t>(i)];
    return Stronger(KeyRaw(axis), OtherSources(axis));
}

}  // namespace engine
