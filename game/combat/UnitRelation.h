#pragma once

namespace game {

// How two characters stand to each other; stored as these numbers.
enum class UnitRelation {
    Hostle = 0,
    Neutral = 1,
    Friend = 2,
};

}  // namespace game
