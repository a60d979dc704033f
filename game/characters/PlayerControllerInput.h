#pragma once

#include "engine/math/Vector2.h"

namespace game {

// The player's finger state. Screen points are pixels from the bottom left.
struct PlayerControllerInput {
    engine::Vector2 MoveStartPosition;  // last sample of the move finger
    engine::Vector2 LookStartPosition;  // last sample of the look finger
    engine::Vector2 ScopePosition;      // last sample of a scope drag; zero means none yet
    int MoveFinger = -1;                // finger id of the left-half touch; -1 none
    int LookFinger = -1;                // finger id of the right-half touch; -1 none
    bool ScopeMoveLook = false;         // the move finger steers the scope
};

}  // namespace game
