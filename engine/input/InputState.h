#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputMap.h"
#include "engine/input/InputSnapshot.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

// What the game reads about input in one frame, derived from two successive snapshots: held state, what went
// down or up since the last frame (true for exactly that one frame), smoothed axes and touch phases.
class InputState {
public:
    // The map's buttons and axes start released and at 0.
    void SetMap(InputMap map);
    const InputMap& map() const { return m_map; }

    // Takes the poll of a new frame; unscaledDt (s, >= 0) moves the smoothed axes.
    void Advance(const InputSnapshot& now, float unscaledDt);

    bool GetKey(KeyCode key) const { return Held(m_now, key); }
    bool GetKeyDown(KeyCode key) const { return Held(m_now, key) && !Held(m_previous, key); }
    bool GetKeyUp(KeyCode key) const { return !Held(m_now, key) && Held(m_previous, key); }
    // By authored name ("left shift"); an unknown name reads false and is logged once.
    bool GetKey(std::string_view name) const;
    bool GetKeyDown(std::string_view name) const;
    bool GetKeyUp(std::string_view name) const;
    // Any keyboard key, mouse button or gamepad button held.
    bool anyKey() const;
    bool anyKeyDown() const;

    // Virtual buttons of the map; an unknown name reads false and is logged once.
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    // Smoothed by sensitivity and gravity for keys; an unknown name reads 0 and is logged once.
    float GetAxis(std::string_view name) const;
    // Keys give -1, 0 or 1 with no smoothing; the stick and mouse as for GetAxis.
    float GetAxisRaw(std::string_view name) const;

    bool GetMouseButton(int button) const { return GetKey(MouseButtonKey(button)); }
    bool GetMouseButtonDown(int button) const { return GetKeyDown(MouseButtonKey(button)); }
    bool GetMouseButtonUp(int button) const { return GetKeyUp(MouseButtonKey(button)); }
    bool mousePresent() const { return m_now.mousePresent; }
    Vector2 mousePosition() const { return m_now.mousePosition; }
    Vector2 mouseDelta() const { return m_now.mouseDelta; }
    Vector2 mouseScrollDelta() const { return m_now.scrollDelta; }

    // Fingers down this frame plus those lifted since the last frame (phase Ended, for this frame only),
    // in the order they touched.
    const std::vector<Touch>& touches() const { return m_touches; }
    int touchCount() const { return static_cast<int>(m_touches.size()); }
    // Index 0..touchCount()-1 (asserted).
    const Touch& GetTouch(int index) const;
    bool touchSupported() const { return m_now.touchSupported; }

    // Text typed since the last frame (UTF-8).
    const std::string& inputString() const { return m_now.typedText; }
    const GamepadState& gamepad(int index) const { return m_now.gamepads.at(static_cast<size_t>(index)); }

private:
    static bool Held(const InputSnapshot& s, KeyCode key);
    bool AnyHeld(const InputSnapshot& s) const;
    int ButtonIndex(std::string_view name) const;
    int AxisIndex(std::string_view name) const;
    std::optional<KeyCode> KeyByName(std::string_view name) const;
    void WarnUnknown(std::string_view kind, std::string_view name) const;
    float KeyRaw(const VirtualAxis& axis) const;
    float OtherSources(const VirtualAxis& axis) const;
    void UpdateTouches();

    InputMap m_map;
    InputSnapshot m_now;
    InputSnapshot m_previous;
    std::vector<char> m_buttonHeld;  // per map button, this frame and the last
    std::vector<char> m_buttonWasHeld;
    std::vector<float> m_axisValue;  // smoothed key part per map axis
    std::vector<Touch> m_touches;
    mutable std::set<std::string, std::less<>> m_warned;
};

}  // namespace engine
