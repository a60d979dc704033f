#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputSnapshot.h"
#include "engine/input/KeyCode.h"

namespace engine {

// A virtual button: held while any of its keys (keyboard, mouse or gamepad buttons) is held.
struct VirtualButton {
    std::string name;
    std::vector<KeyCode> keys;
    std::string description;  // what the game does with it, for the help text; may be empty

    bool operator==(const VirtualButton&) const = default;
};

enum class MouseAxis { None, X, Y, ScrollWheel };

// A virtual axis in [-1, 1] from keys, a gamepad axis and the mouse. The source of largest magnitude wins.
struct VirtualAxis {
    std::string name;
    std::vector<KeyCode> negativeKeys;
    std::vector<KeyCode> positiveKeys;
    float sensitivity = 3.0f;  // units per second toward a held key's -1 or 1
    float gravity = 3.0f;      // units per second back to 0 once no key is held
    bool snap = true;          // a key of the other sign starts from 0 at once
    std::optional<GamepadAxis> gamepadAxis;
    int gamepad = 0;         // 0 = any gamepad (the largest deflection), 1..4 = that one
    float deadZone = 0.19f;  // stick deflection below this reads 0; the rest is rescaled to 0..1
    bool invert = false;     // for the gamepad axis
    MouseAxis mouseAxis = MouseAxis::None;
    float mouseScale = 0.1f;  // value per pixel moved, or per wheel step; not clamped
    std::string description;  // what the game does with it, for the help text; may be empty

    bool operator==(const VirtualAxis&) const = default;
};

// The names that GetButton and GetAxis know, read from content/Input/InputMap.json.
struct InputMap {
    std::vector<VirtualButton> buttons;
    std::vector<VirtualAxis> axes;

    const VirtualButton* FindButton(std::string_view name) const;
    const VirtualAxis* FindAxis(std::string_view name) const;

    // The mapping the game ships with; also what a missing or unreadable map file falls back to.
    static InputMap Default();
    // Reads the JSON form. Bad entries and fields are logged with `file`, the entry and the field, and
    // skipped or defaulted; unreadable text gives Default().
    static InputMap Parse(std::string_view jsonText, std::string_view file);
    static InputMap Load(const std::filesystem::path& path);

    bool operator==(const InputMap&) const = default;
};

}  // namespace engine
