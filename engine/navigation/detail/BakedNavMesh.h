#pragma once

#include <cstdint>
#include <vector>

namespace engine::detail {

// One tile of Recast output, kept as plain arrays so that Detour tile data can be made again whenever the
// off-mesh links stored in the tile change. Layouts are those of rcPolyMesh and rcPolyMeshDetail.
struct BakedTile {
    int x = 0;  // grid cell, see NavGrid.h
    int y = 0;
    float bmin[3] = {};
    float bmax[3] = {};
    float cellSize = 0.0f;
    float cellHeight = 0.0f;
    float walkableHeight = 0.0f;  // metres
    float walkableRadius = 0.0f;
    float walkableClimb = 0.0f;
    int maxVertsPerPoly = 0;
    int vertexCount = 0;
    int polyCount = 0;
    std::vector<uint16_t> vertices;  // cells, 3 per vertex
    std::vector<uint16_t> polys;     // 2 * maxVertsPerPoly per polygon
    std::vector<uint8_t> areas;      // the game's area per polygon
    std::vector<uint32_t> detailMeshes;
    std::vector<float> detailVertices;
    std::vector<uint8_t> detailTriangles;
};

struct BakedNavMesh {
    std::vector<BakedTile> tiles;  // in grid order: z, then x
};

}  // namespace engine::detail
