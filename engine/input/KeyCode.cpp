/*
 * Maps key codes to and from mouse buttons, gamepad buttons and authored names. It rests on the
 * layout of the enum, one unbroken run of keyboard keys, mouse buttons, any-gamepad buttons and
 * then the buttons of each gamepad, so that conversions are plain offsets from the start of a
 * block. Name parsing ends in the same range-checked constructors that code uses, so a name cannot
 * produce a code outside its block.
 */
#include "engine/input/KeyCode.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace engine {
namespace {

constexpr int kMouseFirst = static_cast<int>(KeyCode::Mouse0);
constexpr int kAnyJoystickFirst = static_cast<int>(KeyCode::JoystickButton0);
constexpr int kJoystickFirst = static_cast<int>(KeyCode::Joystick1Button0);

// Built from the same list as the enum, so a key's value is also the index of its name. Names here
// must be lower case, since lookup compares them with lowered text.
constexpr std::array kKeyboardNames = {
#define ENGINE_KEY(id, name) std::string_view(name),
#include "engine/input/detail/KeyList.inc"
#undef ENGINE_KEY
};
static_assert(kKeyboardNames.size() == static_cast<size_t>(kMouseFirst));

std::string Lower(std::string_view text) {
    std::string out(text);
    // Taken as unsigned char because tolower is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Reads a whole decimal number from the start of text; the rest of text is left in text.
std::optional<int> TakeNumber(std::string_view& text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Fails on no digits and on overflow, leaving text as it was. A minus sign is accepted, so
    // callers rely on the later range check to refuse -1.
    if (ec != std::errc() || end == text.data()) return std::nullopt;
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    return value;
}

bool TakePrefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

}  // namespace

KeyCode MouseButtonKey(int button) {
    if (button < 0 || button >= kMouseButtonCount) return KeyCode::None;
    return static_cast<KeyCode>(kMouseFirst + button);
}

KeyCode JoystickButtonKey(int gamepad, int button) {
    if (gamepad < 0 || gamepad > kGamepadCount || button < 0 || button >= kGamepadButtonCount)
        return KeyCode::None;
    if (gamepad == 0) return static_cast<KeyCode>(kAnyJoystickFirst + button);
    // Gamepad 2, button 3 lies 1 * 20 + 3 = 23 codes after Joystick1Button0.
    return static_cast<KeyCode>(kJoystickFirst + (gamepad - 1) * kGamepadButtonCount + button);
}

bool IsKeyboardKey(KeyCode key) {
    const int k = static_cast<int>(key);
    return k >= 0 && k < kMouseFirst;
}

int MouseButtonOf(KeyCode key) {
    const int k = static_cast<int>(key);
    return k >= kMouseFirst && k < kAnyJoystickFirst ? k - kMouseFirst : -1;
}

std::optional<JoystickButtonRef> JoystickButtonOf(KeyCode key) {
    const int k = static_cast<int>(key);
    if (k >= kAnyJoystickFirst && k < kJoystickFirst) return JoystickButtonRef{0, k - kAnyJoystickFirst};
    if (k >= kJoystickFirst && k < kKeyCodeCount) {
        const int offset = k - kJoystickFirst;
        // Undoes JoystickButtonKey: offset 43 gives gamepad 43 / 20 + 1 = 3 and button 43 % 20 =
        // 3.
        return JoystickButtonRef{offset / kGamepadButtonCount + 1, offset % kGamepadButtonCount};
    }
    return std::nullopt;
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    const std::string lower = Lower(name);
    for (size_t i = 0; i < kKeyboardNames.size(); ++i)
        if (kKeyboardNames[i] == lower) return static_cast<KeyCode>(i);

    std::string_view rest = lower;
    if (TakePrefix(rest, "mouse ")) {
        const auto button = TakeNumber(rest);
        // The number must end the name, so "mouse 1x" is refused.
        if (!button || !rest.empty()) return std::nullopt;
        const KeyCode key = MouseButtonKey(*button);
        return key == KeyCode::None ? std::nullopt : std::optional(key);
    }
    if (TakePrefix(rest, "joystick ")) {
        int gamepad = 0;
        if (!TakePrefix(rest, "button ")) {
            const auto number = TakeNumber(rest);
            if (!number || !TakePrefix(rest, " button ")) return std::nullopt;
            gamepad = *number;
            // Gamepad 0 means any gamepad to JoystickButtonKey, and that is written without a
            // number, so "joystick 0 button 3" is refused.
            if (gamepad < 1) return std::nullopt;
        }
        const auto button = TakeNumber(rest);
        if (!button || !rest.empty()) return std::nullopt;
        const KeyCode key = JoystickButtonKey(gamepad, *button);
        return key == KeyCode::None ? std::nullopt : std::optional(key);
    }
    return std::nullopt;
}

std::string KeyCodeName(KeyCode key) {
    if (IsKeyboardKey(key)) return std::string(kKeyboardNames[static_cast<size_t>(key)]);
    if (const int button = MouseButtonOf(key); button >= 0) return "mouse " + std::to_string(button);
    if (const auto joystick = JoystickButtonOf(key)) {
        if (joystick->gamepad == 0) return "joystick button " + std::to_string(joystick->button);
        return "joystick " + std::to_string(joystick->gamepad) + " button " +
               std::to_string(joystick->button);
    }
    return "none";
}

}  // namespace engine
