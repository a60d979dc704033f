/*
 * Builds the plain-text list of controls out of an input map. ControlsText goes through the map's
 * buttons and then its axes, KeyList and AxisInputs turn the bindings of each into words, and Line
 * sets them out in columns. Both of those name a single key through KeyLabel, so a gamepad button
 * reads the same wherever it is bound. A fixed block about mouse and touch closes the text.
 */
#include "app/ControlsText.h"

#include <array>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/input/InputMap.h"
#include "engine/input/KeyCode.h"

namespace app {
namespace {

// A gamepad button's name as printed on it, in SDL's game-controller numbering.
constexpr std::array<std::string_view, engine::kGamepadButtonCount> kPadButtons = {"A",
                                                                                   "B",
                                                                                   "X",
                                                                                   "Y",
                                                                                   "Back",
                                                                                   "Guide",
                                                                                   "Start",
                                                                                   "left stick",
                                                                                   "right stick",
                                                                                   "left shoulder",
                                                                                   "right shoulder",
                                                                                   "d-pad up",
                                                                                   "d-pad down",
                                                                                   "d-pad left",
                                                                                   "d-pad right",
                                                                                   "misc",
                                                                                   "paddle 1",
                                                                                   "paddle 2",
                                                                                   "paddle 3",
                                                                                   "paddle 4"};
// An entry is picked by the numeric value of an axis's gamepadAxis, so the order must follow that
// enum. Too many names would not compile, but too few would, leaving empty labels at the end.
constexpr std::array<std::string_view, engine::kGamepadAxisCount> kPadAxes = {
    "left stick left/right", "left stick down/up", "right stick left/right",
    "right stick down/up",   "left trigger",       "right trigger"};

// Gamepad 0 gets no suffix: its button 0 reads "gamepad A", while button 0 of gamepad 2 reads
// "gamepad A of gamepad 2".
std::string KeyLabel(engine::KeyCode key) {
    if (const auto pad = engine::JoystickButtonOf(key)) {
        // The button number is used as an index without a check, so JoystickButtonOf must give one
        // below kGamepadButtonCount.
        const std::string name = fmt::format("gamepad {}", kPadButtons[static_cast<size_t>(pad->button)]);
        return pad->gamepad == 0 ? name : fmt::format("{} of gamepad {}", name, pad->gamepad);
    }
    return engine::KeyCodeName(key);
}

// The mouse's buttons are left out: the game gives them their own roles (below).
std::string KeyList(const std::vector<engine::KeyCode>& keys) {
    // A button bound to mouse buttons alone ends up with an empty list; its line still shows the
    // action and the name.
    std::vector<std::string> labels;
    for (const engine::KeyCode key : keys)
        if (engine::MouseButtonOf(key) < 0) labels.push_back(KeyLabel(key));
    return fmt::format("{}", fmt::join(labels, ", "));
}

std::string AxisInputs(const engine::VirtualAxis& axis) {
    std::vector<std::string> parts;
    // Keys are paired by position, so the second negative key goes with the second positive one.
    // The loop ends with the shorter list: three negative and two positive keys give two pairs.
    for (size_t i = 0; i < axis.negativeKeys.size() && i < axis.positiveKeys.size(); ++i)
        parts.push_back(KeyLabel(axis.negativeKeys[i]) + "/" + KeyLabel(axis.positiveKeys[i]));
    // This asks whether an axis is set, not what its value is, so axis 0 is listed too.
    if (axis.gamepadAxis)
        parts.push_back(fmt::format("gamepad {}", kPadAxes[static_cast<size_t>(*axis.gamepadAxis)]));
    switch (axis.mouseAxis) {
        case engine::MouseAxis::X:
            parts.emplace_back("mouse left/right");
            break;
        case engine::MouseAxis::Y:
            parts.emplace_back("mouse down/up");
            break;
        case engine::MouseAxis::ScrollWheel:
            parts.emplace_back("mouse wheel");
            break;
        case engine::MouseAxis::None:
            break;
    }
    return fmt::format("{}", fmt::join(parts, ", "));
}

// The action is padded to 36 columns so that the inputs line up: "Jump" gets 32 spaces after it. A
// longer action is not cut but pushes its inputs to the right.
std::string Line(std::string_view action, std::string_view inputs, std::string_view name) {
    return fmt::format("  {:<36} {}  ({})\n", action, inputs, name);
}

}  // namespace

// An entry whose description is empty is left out, which is how a map keeps a binding from being
// shown.
std::string ControlsText(const engine::InputMap& map) {
    std::string text = "controls (content/Input/InputMap.json):\n";
    for (const engine::VirtualButton& button : map.buttons)
        if (!button.description.empty()) text += Line(button.description, KeyList(button.keys), button.name);
    for (const engine::VirtualAxis& axis : map.axes)
        if (!axis.description.empty()) text += Line(axis.description, AxisInputs(axis), axis.name);
    // None of this comes from the map, so it has to be edited by hand when those controls change.
    text +=
        "  mouse: drag with the left button to look, hold the right button to fire, drag with the middle\n"
        "         button to move; click the on-screen buttons\n"
        "  touch: drag on the left half of the screen to move, on the right half to look; tap a point to\n"
        "         walk there; tap the on-screen buttons\n";
    return text;
}

}  // namespace app
