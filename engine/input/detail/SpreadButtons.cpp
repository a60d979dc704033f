/*
 * Sorts each held KeyCode into the snapshot's keyboard, mouse or gamepad bits; it only sets bits,
 * so flags already in the snapshot stay.
 */
#include "engine/input/detail/SpreadButtons.h"

namespace engine::detail {

void SpreadButtons(const std::bitset<kKeyCodeCount>& held, InputSnapshot& out) {
    for (int k = 0; k < kKeyCodeCount; ++k) {
        if (!held.test(static_cast<size_t>(k))) continue;
        const auto key = static_cast<KeyCode>(k);
        if (IsKeyboardKey(key)) {
            out.keys.set(static_cast<size_t>(k));
        } else if (const int button = MouseButtonOf(key); button >= 0) {
            out.mouseButtons.set(static_cast<size_t>(button));
        } else if (const auto pad = JoystickButtonOf(key)) {
            // Gamepads count from 1 and slots from 0, so gamepad 3 fills slot 2, while 0 shares
            // slot 0 with gamepad 1.
            const size_t slot = static_cast<size_t>(pad->gamepad == 0 ? 0 : pad->gamepad - 1);
            out.gamepads[slot].buttons.set(static_cast<size_t>(pad->button));
        }
    }
}

}  // namespace engine::detail
