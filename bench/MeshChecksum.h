#pragma once

// A checksum of a baked navigation mesh over every array of every tile, so that a bench shows whether a
// change to the bake changed its result.
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/detail/BakedNavMesh.h"

namespace bench {

inline std::uint32_t MeshChecksum(const engine::NavMeshData& data) {
    std::uint32_t hash = 2166136261u;  // FNV-1a over the bytes
    const auto add = [&](const void* bytes, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            hash ^= static_cast<const unsigned char*>(bytes)[i];
            hash *= 16777619u;
        }
    };
    const auto addArray = [&](const auto& values) { add(values.data(), values.size() * sizeof(values[0])); };
    if (!data.baked()) return hash;
    for (const engine::detail::BakedTile& tile : data.baked()->tiles) {
        const int header[] = {tile.x, tile.y, tile.maxVertsPerPoly, tile.vertexCount, tile.polyCount};
        add(header, sizeof(header));
        add(tile.bmin, sizeof(tile.bmin));
        add(tile.bmax, sizeof(tile.bmax));
        addArray(tile.vertices);
        addArray(tile.polys);
        addArray(tile.areas);
        addArray(tile.detailMeshes);
        addArray(tile.detailVertices);
        addArray(tile.detailTriangles);
    }
    return hash;
}

}  // namespace bench
