#pragma once

namespace game {

// Precedence of zone markers on the world map; City places are saved. Stored as these numbers.
enum class AreaPriority {
    None = 0,
    City = 1,
    SpecialEncounter = 2,
    Graveyard = 3,
};

}  // namespace game
