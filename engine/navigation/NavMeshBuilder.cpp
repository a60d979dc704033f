/*
 * Turns boxes and triangle meshes into one world-space triangle soup and bakes it. Settings are
 * range-checked first, then all sources are scanned for their lowest point, which the writer needs
 * before the first source because it drops box faces lying at that height. Each source then sets
 * the area and winding for its own triangles, and one found broken leaves no vertices or triangles
 * behind. Errors from the bake are logged, and whatever mesh came out is still wrapped and
 * returned.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/Log.h"
#include "engine/navigation/detail/NavGrid.h"
#include "engine/navigation/detail/RecastBaker.h"

namespace engine {
namespace {

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Replaces a bad value instead of clamping it: an agentRadius of 60 becomes the default 0.5, not
// 50. NaN fails both comparisons and so gets the fallback too.
float Checked(std::string_view owner, const char* field, float value, float min, float max, float fallback) {
    if (value >= min && value <= max) return value;
    Log::Warning("{}: NavMesh build setting {} = {} is outside {}..{}; using {}", owner, field, value, min,
                 max, fallback);
    return fallback;
}

detail::BakeConfig ConfigOf(const NavMeshBuildSettings& s, std::string_view owner) {
    const NavMeshBuildSettings d;
    detail::BakeConfig c;
    c.agentRadius = Checked(owner, "agentRadius", s.agentRadius, 0.01f, 50.0f, d.agentRadius);
    c.agentHeight = Checked(owner, "agentHeight", s.agentHeight, 0.05f, 100.0f, d.agentHeight);
    c.agentClimb = Checked(owner, "stepHeight", s.stepHeight, 0.0f, 50.0f, d.stepHeight);
    c.maxSlope = Checked(owner, "maxSlope", s.maxSlope, 0.0f, 90.0f, d.maxSlope);
    // Zero is inside the range on purpose, since it asks for an automatic grid size.
    c.cellSize = Checked(owner, "voxelSize", s.voxelSize, 0.0f, 10.0f, d.voxelSize);
    c.minRegionArea = Checked(owner, "minRegionArea", s.minRegionArea, 0.0f, 1e6f, d.minRegionArea);
    return c;
}

// A box's corner (bits: 1 = +x, 2 = +y, 4 = +z) in world space.
Vector3 BoxCorner(const NavMeshBuildSource& box, int corner) {
    // For size (2, 4, 6), corner 5 (bits 1 and 4) is (1, -2, 3) before the transform.
    const Vector3 h = box.size * 0.5f;
    return box.transform.MultiplyPoint3x4(
        {corner & 1 ? h.x : -h.x, corner & 2 ? h.y : -h.y, corner & 4 ? h.z : -h.z});
}

// The height of the lowest point of all the sources (m); +infinity when there is none.
float LowestPoint(std::span<const NavMeshBuildSource> sources) {
    // As the first argument of std::min, this value survives a comparison with NaN, so a broken
    // coordinate does not spoil the result.
    float lowest = std::numeric_limits<float>::infinity();
    for (const NavMeshBuildSource& source : sources) {
        if (source.shape == NavMeshBuildSourceShape::Box) {
            for (int i = 0; i < 8; ++i)
                lowest = std::min(lowest, BoxCorner(source, i).y);
            continue;
        }
        for (const Vector3& local : source.vertices)
            lowest = std::min(lowest, source.transform.MultiplyPoint3x4(local).y);
    }
    return lowest;
}

// Appends sources to a soup it only refers to, so the soup must outlive it. m_flip and m_area
// belong to the source being added and are set before its triangles. Soup vertices are a flat run
// of floats, three per vertex, hence the factors of 3 below.
class SoupWriter {
public:
    // A box face lying flat at `ground` (the lowest point of the bake) has nothing under it to block, and
    // on top of it only its own box: it is left out, which saves rasterising the floor slabs twice.
    SoupWriter(detail::TriangleSoup& soup, std::string_view owner, float ground)
        : m_soup(soup), m_owner(owner), m_ground(ground) {}

    void Add(const NavMeshBuildSource& source, int index) {
        int area = source.area;
        if (area < 0 || area >= detail::kAreaCount) {
            Log::Warning("{}: NavMesh source {} has area {}, outside 0..{}; using 0 (walkable)", m_owner,
                         index, area, detail::kAreaCount - 1);
            area = 0;
        }
        // A mirroring transform turns clockwise faces anticlockwise.
        m_flip = source.transform.Determinant() < 0.0f;
        m_area = static_cast<uint8_t>(area);
        if (source.shape == NavMeshBuildSourceShape::Box)
            AddBox(source, index);
        else
            AddMesh(source, index);
    }

private:
    void AddBox(const NavMeshBuildSource& source, int index) {
        int v[8];
        for (int i = 0; i < 8; ++i) {
            const Vector3 world = BoxCorner(source, i);
            if (!Finite(world)) {
                Log::Warning("{}: NavMesh source {} (a box) has a corner that is not a number; left out",
                             m_owner, index);
                // Takes back the corners already added: if corner 5 is the bad one, five corners
                // or 15 floats go. No triangle refers to them yet.
                m_soup.vertices.resize(m_soup.vertices.size() - 3 * static_cast<size_t>(i));
                return;
            }
            v[i] = m_soup.AddVertex(world.x, world.y, world.z);
        }
        // Corner bits: 1 = +x, 2 = +y, 4 = +z. Each face clockwise seen from outside.
        Quad(v[2], v[6], v[7], v[3]);  // top
        Quad(v[0], v[1], v[5], v[4]);  // bottom
        Quad(v[0], v[2], v[3], v[1]);  // -z
        Quad(v[4], v[5], v[7], v[6]);  // +z
        Quad(v[0], v[4], v[6], v[2]);  // -x
        Quad(v[1], v[3], v[7], v[5]);  // +x
    }

    void AddMesh(const NavMeshBuildSource& source, int index) {
        const int count = static_cast<int>(source.vertices.size());
        if (source.indices.size() % 3 != 0)
            Log::Warning("{}: NavMesh source {} has {} indices, not a multiple of 3; the last {} are ignored",
                         m_owner, index, source.indices.size(), source.indices.size() % 3);
        // All indices are checked before the first vertex is added, so a rejection here has
        // nothing to undo.
        for (int i : source.indices) {
            if (i < 0 || i >= count) {
                Log::Warning("{}: NavMesh source {} has index {} outside its {} vertices; left out", m_owner,
                             index, i, count);
                return;
            }
        }
        // Source indices count from its own first vertex; this shifts them into the soup. With 8
        // vertices already there, index 2 becomes 10.
        const int first = m_soup.VertexCount();
        for (const Vector3& local : source.vertices) {
            const Vector3 world = source.transform.MultiplyPoint3x4(local);
            if (!Finite(world)) {
                Log::Warning("{}: NavMesh source {} has a vertex that is not a number; left out", m_owner,
                             index);
                // Cuts back to the size before this source; its triangles are added only after all
                // vertices pass.
                m_soup.vertices.resize(3 * static_cast<size_t>(first));
                return;
            }
            m_soup.AddVertex(world.x, world.y, world.z);
        }
        // Stops before an incomplete triple: 7 indices give triangles at 0 and 3, and the last
        // index is unused. Adding to t instead of subtracting from the unsigned size avoids
        // wrapping round on an empty list.
        for (size_t t = 0; t + 2 < source.indices.size(); t += 3)
            Triangle(first + source.indices[t], first + source.indices[t + 1], first + source.indices[t + 2]);
    }

    // Takes corners in order round the face and splits along a-c, so both triangles keep the
    // face's winding. All four corners must be on the ground to skip it; a tilted box resting on
    // an edge keeps its faces.
    void Quad(int a, int b, int c, int d) {
        if (OnGround(a) && OnGround(b) && OnGround(c) && OnGround(d)) return;
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    bool OnGround(int vertex) const {
        // The + 1 picks y out of x, y, z; the tolerance absorbs rounding from the transform.
        return m_soup.vertices[3 * static_cast<size_t>(vertex) + 1] <= m_ground + kGroundTolerance;
    }
    void Triangle(int a, int b, int c) {
        // Swapping two corners reverses the winding, which undoes the mirroring.
        if (m_flip)
            m_soup.AddTriangle(a, c, b, m_area);
        else
            m_soup.AddTriangle(a, b, c, m_area);
    }

    static constexpr float kGroundTolerance = 1e-4f;  // m

    detail::TriangleSoup& m_soup;
    std::string_view m_owner;
    const float m_ground;
    bool m_flip = false;
    uint8_t m_area = 0;
};

}  // namespace

NavMeshData NavMeshBuilder::BuildNavMeshData(const NavMeshBuildSettings& settings,
                                             std::span<const NavMeshBuildSource> sources,
                                             std::string_view owner) {
    const detail::BakeConfig config = ConfigOf(settings, owner);
    detail::TriangleSoup soup;
    SoupWriter writer(soup, owner, LowestPoint(sources));
    for (size_t i = 0; i < sources.size(); ++i)
        writer.Add(sources[i], static_cast<int>(i));
    detail::BakeResult result = detail::BakeNavMesh(soup, config);
    for (const std::string& error : result.errors)
        Log::Error("{}: NavMesh bake: {}", owner, error);
    return NavMeshData(std::make_shared<const detail::BakedNavMesh>(std::move(result.mesh)));
}

}  // namespace engine
