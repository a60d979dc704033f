#pragma once

#include <span>

#include "game/core/EnumEntry.h"

namespace game {

// What a conditional does while its condition holds: switch its target off (Disable) or on (Enable).
enum class ConditionalAction {
    Disable = 0,
    Enable = 1,
};

std::span<const EnumEntry<ConditionalAction>> EnumEntries(ConditionalAction);

// on = match for Enable, not match for Disable.
inline bool ConditionalTargetState(ConditionalAction action, bool match) {
    return action == ConditionalAction::Enable ? match : !match;
}

}  // namespace game
