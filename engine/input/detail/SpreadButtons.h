#pragma once

#include <bitset>

#include "engine/input/InputSnapshot.h"

namespace engine::detail {

// Writes held flags indexed by KeyCode into the snapshot's keyboard, mouse and gamepad fields. A gamepad
// button of "any gamepad" counts as gamepad 1's.
void SpreadButtons(const std::bitset<kKeyCodeCount>& held, InputSnapshot& out);

}  // namespace engine::detail
