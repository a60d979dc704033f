#pragma once

#include <memory>
#include <vector>

#include "engine/assets/JsonRecord.h"
#include "game/core/Location.h"

namespace game {

// A character's world clock and saved places.
class WorldState {
public:
    float TotalTimeInMinutes = 0.0f;  // game minutes since the character began; time of day is this mod 1440
    std::vector<std::shared_ptr<Location>> Locations;

    static void Fields(engine::RecordFields<WorldState>& f);

    // The places' versioned hashes in any order, minus a fixed constant.
    int GetHashCode(int version) const;
};

}  // namespace game
