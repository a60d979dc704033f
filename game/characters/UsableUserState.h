#pragma once

namespace game {

// What a usable object asks of the character using it.
struct UsableUserState {
    bool NeedFacing = false;  // the user must turn toward the object first
};

}  // namespace game
