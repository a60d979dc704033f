#pragma once

#include <string>
#include <vector>

#include "engine/navigation/detail/BakedNavMesh.h"
#include "engine/navigation/detail/TriangleSoup.h"

namespace engine::detail {

struct BakeConfig {
    float agentRadius = 0.5f;    // metres
    float agentHeight = 2.0f;    // metres
    float agentClimb = 0.4f;     // metres, the highest step walked up or down
    float maxSlope = 45.0f;      // degrees from horizontal
    float cellSize = 0.0f;       // metres; 0 picks half the agent radius
    float minRegionArea = 2.0f;  // square metres; smaller islands are dropped
};

struct BakeResult {
    BakedNavMesh mesh;
    std::vector<std::string> errors;  // what Recast refused, one line each; tiles that failed are left out
};

// Rasterises the soup once per grid tile it touches (with a border so that tiles join), and keeps every tile
// that ends with walkable polygons. Deterministic: the same soup and config give the same tiles.
BakeResult BakeNavMesh(const TriangleSoup& soup, const BakeConfig& config);

}  // namespace engine::detail
