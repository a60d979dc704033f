#pragma once

#include "engine/math/Vector3.h"

namespace game {

class Location;

// The world's places a dead player's records need: where the corpse lies and where the player comes back.
// Offered by the level controller through Provider<IRespawnPlaces>.
class IRespawnPlaces {
public:
    virtual ~IRespawnPlaces() = default;

    // Writes the level's part of a corpse place left here: ParentId (the current zone's Id in a City area,
    // else empty), LevelSeed, ZoneId, Seed, AreaId and Scene.
    virtual void FillCorpsePlace(Location& place) const = 0;
    // The survivor-camp area, or with `graveyard` the graveyard area, nearest to `worldPosition` (world-map
    // coordinates) becomes the level's current zone; answers that area's local position. False, changing
    // nothing, when the world has no such area.
    virtual bool MoveToRespawnArea(bool graveyard, const engine::Vector3& worldPosition,
                                   engine::Vector3& areaPosition) = 0;
};

}  // namespace game
