#pragma once

#include <string>
#include <vector>

#include "engine/assets/JsonRecord.h"
#include "engine/math/Vector3.h"
#include "game/core/IHashCodeVersion.h"
#include "game/core/InventoryItem.h"
#include "game/core/LocationType.h"
#include "game/core/SceneObjectState.h"

namespace game {

// One saved place: a visited city area or a corpse with the dropped inventory.
class Location : public IHashCodeVersion {
public:
    std::string Id;                 // GUID text, given when the place is created
    std::string ParentId;           // the zone template's id for a place saved in a priority-1 area; else ""
    engine::Vector3 WorldPosition;  // WorldMap.Position when saved
    engine::Vector3 LocalPosition;  // the player's world position in the level when saved
    float LevelSeed = 0.0f;         // the level's session seed (an integer 0..1,000,000)
    int Seed = 0;                   // the level seed
    int ZoneId = 0;                 // run-time identity of the zone template
    int AreaId = 0;                 // run-time identity of the area template
    std::string Scene;              // name of the level scene
    game::LocationType LocationType = game::LocationType::Generic;
    std::vector<InventoryItemRef> Inventory;  // a corpse's copy of the inventory at death
    std::vector<SceneObjectState> GameObjects;
    bool Consumable = false;          // removed when the player enters it outside a priority-1 area
    bool DisallowNewObjects = false;  // spawners create nothing while the level's place has it

    static void Fields(engine::RecordFields<Location>& f);

    // Version 3: Id, both positions, LevelSeed, Seed, ZoneId, AreaId and Inventory (in any order); other
    // versions: the positions, LevelSeed and Inventory. ParentId, Scene, LocationType, GameObjects and the
    // two flags never enter it.
    int GetHashCodeWithVersion(int version) const override;
};

}  // namespace game
