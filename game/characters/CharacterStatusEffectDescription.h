#pragma once

#include "game/core/TransformSnapshot.h"

namespace game {

// One active status effect on a character.
struct CharacterStatusEffectDescription {
    float Duration = 0.0f;  // s
    TransformSnapshot Source;
    int CraftAnimationOptionOverride = 0;  // crafting animation option
};

}  // namespace game
