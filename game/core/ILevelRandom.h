#pragma once

#include "engine/math/SeededRandom.h"

namespace game {

// The level's seeded generator of content draws, for the folders below the level: the same seed and the
// same order of draws populate a level with the same characters. Offered through Provider<ILevelRandom>.
class ILevelRandom {
public:
    virtual ~ILevelRandom() = default;

    virtual engine::SeededRandom& LevelRnd() = 0;
};

}  // namespace game
