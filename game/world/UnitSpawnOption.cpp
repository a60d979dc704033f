/*
 * Formats an option's label with the weight as stored, so 12.5 prints "12.5%"; without a character
 * template the name is empty.
 */
#include "game/world/UnitSpawnOption.h"

#include <fmt/format.h>

namespace game {

std::string UnitSpawnOption::ToString() const {
    return fmt::format("{} - {}%", CharacterTemplate ? CharacterTemplate->DisplayName : std::string(),
                       Weight);
}

}  // namespace game
