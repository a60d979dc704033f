#pragma once

#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace platform {

// Where one doorway of a planned tile leads: the other tile and its doorway, both -1 when unused.
struct PlannedConnection {
    int tile = -1;
    int doorway = -1;

    bool operator==(const PlannedConnection&) const = default;
};

// One tile of a planned level, in the generator root's space.
struct PlannedTile {
    int flowTile = 0;  // index in DungeonFlow::tiles()
    int yawSteps = 0;  // turns of 90 degrees about y, 0..3
    engine::Vector3 position;
    engine::Bounds bounds;                       // placement bounds
    std::vector<PlannedConnection> connections;  // one per doorway of the flow tile
    int branch = -1;                             // -1 on the main path, else the branch's number
    int depth = 0;  // main path: tiles from the start; branch: tiles from its main-path tile

    bool operator==(const PlannedTile&) const = default;
};

// Tiles in level order: the main path from start to goal, then each branch in the order it grew.
struct LevelPlan {
    std::vector<PlannedTile> tiles;
    int mainPathLength = 0;
};

}  // namespace platform
