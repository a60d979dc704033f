#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Every keyboard key the game can name, then the mouse buttons, then the gamepad buttons: any gamepad's
// button n (JoystickButton0..19) and gamepad k's button n (Joystick1Button0 .. Joystick4Button19).
// Gamepad buttons are numbered as SDL's game controller numbers them: 0 A, 1 B, 2 X, 3 Y, 4 back, 5 guide,
// 6 start, 7 left stick, 8 right stick, 9 left shoulder, 10 right shoulder, 11..14 d-pad up, down, left,
// right, 15 misc, 16..19 paddles.
enum class KeyCode : int {
#define ENGINE_KEY(id, name) id,
#include "engine/input/detail/KeyList.inc"
#undef ENGINE_KEY
    Mouse0,
    JoystickButton0 = Mouse0 + 7,
    Joystick1Button0 = JoystickButton0 + 20,
    Count = Joystick1Button0 + 4 * 20,
    None = -1,
};

inline constexpr int kMouseButtonCount = 7;
inline constexpr int kGamepadCount = 4;
inline constexpr int kGamepadButtonCount = 20;
inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// Mouse button 0 left, 1 right, 2 middle, 3..6 extra; None outside 0..6.
KeyCode MouseButtonKey(int button);
// gamepad 0 = any gamepad, 1..4 = that one; None outside the ranges.
KeyCode JoystickButtonKey(int gamepad, int button);

bool IsKeyboardKey(KeyCode key);
// The mouse button 0..6 of a mouse key, or -1.
int MouseButtonOf(KeyCode key);
struct JoystickButtonRef {
    int gamepad = 0;  // 0 = any, 1..4
    int button = 0;   // 0..19
};
std::optional<JoystickButtonRef> JoystickButtonOf(KeyCode key);

// Authored key names, case-insensitive: "a", "7", "left shift", "space", "return", "escape", "up", "f1",
// "mouse 0", "joystick button 3", "joystick 1 button 3". Empty when the name is unknown.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
// The lower-case name KeyCodeFromName reads; "none" for None.
std::string KeyCodeName(KeyCode key);

}  // namespace engine
