#pragma once

#include <cstdint>
#include <vector>

namespace engine::detail {

// World-space triangles for a bake, each with the area it gives the surface on top of it. A triangle faces
// up (may be walked on) when its corners run clockwise seen from above, as in the engine's meshes.
struct TriangleSoup {
    std::vector<float> vertices;  // x, y, z per vertex, metres
    std::vector<int> indices;     // three per triangle
    std::vector<uint8_t> areas;   // one per triangle, 0..kAreaCount-1

    int VertexCount() const { return static_cast<int>(vertices.size() / 3); }
    int TriangleCount() const { return static_cast<int>(areas.size()); }
    bool Empty() const { return areas.empty(); }

    int AddVertex(float x, float y, float z) {
        vertices.insert(vertices.end(), {x, y, z});
        return VertexCount() - 1;
    }
    void AddTriangle(int a, int b, int c, uint8_t area) {
        indices.insert(indices.end(), {a, b, c});
        areas.push_back(area);
    }
};

}  // namespace engine::detail
