#include "engine/navigation/detail/RecastBaker.h"

#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/navigation/detail/NavGrid.h"

namespace engine::detail {
namespace {

class ErrorContext final : public rcContext {
public:
    explicit ErrorContext(std::vector<std::string>& errors) : rcContext(true), m_errors(errors) {}
    std::string prefix;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) m_errors.push_back(prefix + std::string(msg, static_cast<size_t>(len)));
    }

private:
    std::vector<std::string>& m_errors;
};

struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Recast's area ids: 0 means solid but not walkable; the game's area a is a + 1 so that every walkable area
// survives the erosion and region passes. Geometry marked not walkable is rasterised with the highest id,
// so that it wins where its top merges with a floor just below it, and is made solid after the filters that
// would let walkable ground flow over it.
constexpr unsigned char kMarkedNotWalkable = RC_WALKABLE_AREA;
unsigned char RecastArea(uint8_t area) {
    return area == kNotWalkableArea ? kMarkedNotWalkable : area + 1;
}

void SolidifyMarked(rcHeightfield& hf) {
    for (int i = 0; i < hf.width * hf.height; ++i)
        for (rcSpan* s = hf.spans[i]; s; s = s->next)
            if (s->area == kMarkedNotWalkable) s->area = RC_NULL_AREA;
}

// Whole cells: a value that is an exact multiple up to rounding noise must not gain a cell.
int CeilCells(float metres, float cell) {
    return static_cast<int>(std::ceil(metres / cell - 1e-4f));
}
int FloorCells(float metres, float cell) {
    return static_cast<int>(std::floor(metres / cell + 1e-4f));
}

struct Grid {
    float cellSize = 0.0f;
    float cellHeight = 0.0f;
    int cellsPerTile = 0;
    int walkableHeight = 0;  // cells
    int walkableClimb = 0;
    int walkableRadius = 0;
    int border = 0;
};

Grid MakeGrid(const BakeConfig& config) {
    Grid g;
    const float wanted = config.cellSize > 0.0f ? config.cellSize : config.agentRadius / 2.0f;
    // A multiple of 16 cells per 32 m tile makes the cell height (half a cell) divide one metre.
    const int sixteens = static_cast<int>(std::lround(kTileWidth / std::max(wanted, 0.01f) / 16.0f));
    g.cellsPerTile = 16 * std::clamp(sixteens, 1, 64);
    g.cellSize = kTileWidth / static_cast<float>(g.cellsPerTile);
    g.cellHeight = g.cellSize * 0.5f;
    g.walkableHeight = std::max(3, CeilCells(config.agentHeight, g.cellHeight));
    g.walkableClimb = std::max(0, FloorCells(config.agentClimb, g.cellHeight));
    g.walkableRadius = std::max(0, CeilCells(config.agentRadius, g.cellSize));
    g.border = g.walkableRadius + 3;
    return g;
}

// Per-triangle Recast areas, with slopes above the limit made solid.
std::vector<unsigned char> TriangleAreas(const TriangleSoup& soup, float maxSlope) {
    const float minUp = std::cos(std::clamp(maxSlope, 0.0f, 90.0f) * 3.14159265f / 180.0f);
    std::vector<unsigned char> out(static_cast<size_t>(soup.TriangleCount()));
    for (int t = 0; t < soup.TriangleCount(); ++t) {
        const float* a = &soup.vertices[3 * soup.indices[3 * t]];
        const float* b = &soup.vertices[3 * soup.indices[3 * t + 1]];
        const float* c = &soup.vertices[3 * soup.indices[3 * t + 2]];
        float n[3];
        const float e0[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const float e1[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        rcVcross(n, e0, e1);
        const float length = std::sqrt(rcVdot(n, n));
        const bool walkable = length > 0.0f && n[1] / length > minUp;
        out[t] = walkable ? RecastArea(soup.areas[t]) : RC_NULL_AREA;
    }
    return out;
}

struct TriangleBounds {
    float minX, minZ, maxX, maxZ;
};

struct FarEdges {
    float x, z;  // m
};

std::vector<TriangleBounds> BoundsOf(const TriangleSoup& soup) {
    std::vector<TriangleBounds> out(static_cast<size_t>(soup.TriangleCount()));
    for (int t = 0; t < soup.TriangleCount(); ++t) {
        TriangleBounds b{1e30f, 1e30f, -1e30f, -1e30f};
        for (int k = 0; k < 3; ++k) {
            const float* v = &soup.vertices[3 * soup.indices[3 * t + k]];
            b.minX = std::min(b.minX, v[0]), b.maxX = std::max(b.maxX, v[0]);
            b.minZ = std::min(b.minZ, v[2]), b.maxZ = std::max(b.maxZ, v[2]);
        }
        out[t] = b;
    }
    return out;
}

class TileBaker {
public:
    TileBaker(const TriangleSoup& soup, const BakeConfig& config, std::vector<std::string>& errors)
        : m_soup(soup),
          m_config(config),
          m_grid(MakeGrid(config)),
          m_areas(TriangleAreas(soup, config.maxSlope)),
          m_bounds(BoundsOf(soup)),
          m_context(errors) {
        rcCalcBounds(soup.vertices.data(), soup.VertexCount(), m_min, m_max);
        // Recast puts a surface at the next whole cell above it. With the cells counted from world y = 0,
        // shifted up by a hair against rounding (taken off again in Store), surfaces at a multiple of the
        // cell height stay exact.
        const float ch = m_grid.cellHeight;
        m_nudge = 1e-3f * ch;
        m_min[1] = (std::floor(m_min[1] / ch) - 1.0f) * ch + m_nudge;
        // Room above the highest surface for the agent to stand.
        m_max[1] += config.agentHeight;
    }

    const float* Min() const { return m_min; }
    const float* Max() const { return m_max; }

    // False when the tile holds no walkable polygon or a Recast step failed (logged in errors).
    bool Bake(int tx, int tz, BakedTile& out) {
        m_context.prefix = "tile (" + std::to_string(tx) + ", " + std::to_string(tz) + "): ";
        const Grid& g = m_grid;
        rcConfig cfg{};
        cfg.cs = g.cellSize;
        cfg.ch = g.cellHeight;
        cfg.walkableSlopeAngle = m_config.maxSlope;
        cfg.walkableHeight = g.walkableHeight;
        cfg.walkableClimb = g.walkableClimb;
        cfg.walkableRadius = g.walkableRadius;
        cfg.maxEdgeLen = static_cast<int>(12.0f / g.cellSize);
        cfg.maxSimplificationError = 1.3f;
        cfg.minRegionArea = static_cast<int>(m_config.minRegionArea / (g.cellSize * g.cellSize));
        cfg.mergeRegionArea = 400;
        cfg.maxVertsPerPoly = 6;
        cfg.tileSize = g.cellsPerTile;
        cfg.borderSize = g.border;
        cfg.width = cfg.height = g.cellsPerTile + 2 * g.border;
        cfg.detailSampleDist = 6.0f * g.cellSize;
        cfg.detailSampleMaxError = g.cellHeight;
        const float pad = static_cast<float>(g.border) * g.cellSize;
        cfg.bmin[0] = static_cast<float>(tx) * kTileWidth - pad;
        cfg.bmin[1] = m_min[1];
        cfg.bmin[2] = static_cast<float>(tz) * kTileWidth - pad;
        cfg.bmax[0] = static_cast<float>(tx + 1) * kTileWidth + pad;
        cfg.bmax[1] = m_max[1];
        cfg.bmax[2] = static_cast<float>(tz + 1) * kTileWidth + pad;

        const FarEdges geometry = SelectTriangles(cfg, tx, tz);
        if (m_tileIndices.empty()) return false;
        // The stages work on the cells up to the far edges of the geometry only.
        const float tileMaxX = cfg.bmax[0], tileMaxZ = cfg.bmax[2];
        const int width = Needed(cfg.bmin[0], cfg.width, geometry.x);
        const int height = Needed(cfg.bmin[2], cfg.height, geometry.z);
        if (width < cfg.width)
            cfg.width = width, cfg.bmax[0] = cfg.bmin[0] + static_cast<float>(width) * cfg.cs;
        if (height < cfg.height)
            cfg.height = height, cfg.bmax[2] = cfg.bmin[2] + static_cast<float>(height) * cfg.cs;

        std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
        if (!solid || !rcCreateHeightfield(&m_context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                           cfg.cs, cfg.ch))
            return Fail("could not make the heightfield");
        if (!rcRasterizeTriangles(&m_context, m_soup.vertices.data(), m_soup.VertexCount(),
                                  m_tileIndices.data(), m_tileAreas.data(),
                                  static_cast<int>(m_tileAreas.size()), *solid, cfg.walkableClimb))
            return Fail("could not rasterise the triangles");
        rcFilterLowHangingWalkableObstacles(&m_context, cfg.walkableClimb, *solid);
        SolidifyMarked(*solid);
        rcFilterLedgeSpans(&m_context, cfg.walkableHeight, cfg.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&m_context, cfg.walkableHeight, *solid);

        std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact(rcAllocCompactHeightfield());
        if (!compact ||
            !rcBuildCompactHeightfield(&m_context, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
            return Fail("could not compact the heightfield");
        solid.reset();
        if (!rcErodeWalkableArea(&m_context, cfg.walkableRadius, *compact)) return Fail("could not erode");
        if (!rcBuildDistanceField(&m_context, *compact)) return Fail("could not build the distance field");
        if (!rcBuildRegions(&m_context, *compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
            return Fail("could not build regions");

        std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
        if (!contours ||
            !rcBuildContours(&m_context, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
            return Fail("could not trace contours");
        if (contours->nconts == 0) return false;
        std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polys(rcAllocPolyMesh());
        if (!polys || !rcBuildPolyMesh(&m_context, *contours, cfg.maxVertsPerPoly, *polys))
            return Fail("could not build polygons");
        if (polys->npolys == 0) return false;
        // The tile's bounds without its border as Recast works them out over the whole grid.
        polys->bmax[0] = tileMaxX - pad;
        polys->bmax[2] = tileMaxZ - pad;
        if (polys->npolys > kMaxPolysPerTile)
            return Fail("has " + std::to_string(polys->npolys) + " polygons, more than the " +
                        std::to_string(kMaxPolysPerTile) + " a tile may hold");
        std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
        if (!detail || !rcBuildPolyMeshDetail(&m_context, *polys, *compact, cfg.detailSampleDist,
                                              cfg.detailSampleMaxError, *detail))
            return Fail("could not build the height detail");

        Store(tx, tz, cfg, *polys, *detail, out);
        return true;
    }

private:
    // The triangles that reach into the tile with its border; where the farthest of them ends along x and z.
    // None when no walkable triangle reaches into the tile itself, a cell round it included: without walkable
    // ground inside it, a tile holds no polygon.
    FarEdges SelectTriangles(const rcConfig& cfg, int tx, int tz) {
        m_tileIndices.clear();
        m_tileAreas.clear();
        FarEdges far{-1e30f, -1e30f};
        const float cs = m_grid.cellSize;
        const float minX = static_cast<float>(tx) * kTileWidth - cs, maxX = minX + kTileWidth + 2.0f * cs;
        const float minZ = static_cast<float>(tz) * kTileWidth - cs, maxZ = minZ + kTileWidth + 2.0f * cs;
        bool walkable = false;
        for (int t = 0; t < m_soup.TriangleCount(); ++t) {
            const TriangleBounds& b = m_bounds[t];
            if (b.maxX < cfg.bmin[0] || b.minX > cfg.bmax[0] || b.maxZ < cfg.bmin[2] || b.minZ > cfg.bmax[2])
                continue;
            walkable = walkable || (m_areas[t] != RC_NULL_AREA && b.maxX >= minX && b.minX <= maxX &&
                                    b.maxZ >= minZ && b.minZ <= maxZ);
            m_tileIndices.insert(m_tileIndices.end(), &m_soup.indices[3 * t], &m_soup.indices[3 * t] + 3);
            m_tileAreas.push_back(m_areas[t]);
            far = {std::max(far.x, b.maxX), std::max(far.z, b.maxZ)};
        }
        if (!walkable) m_tileIndices.clear(), m_tileAreas.clear();
        return far;
    }

    // How many of the `cells` along one axis of the tile's grid, counted from `origin`, the stages need
    // for geometry that ends at `hi` (m): those it touches, then the border and two cells more (one against
    // rounding), so that the border strip Recast paints along the grid's far edge, the tile edge it marks
    // for joining there and the neighbours its filters look at all fall on empty cells, as they do over the
    // whole grid. The cells left out hold nothing, and with the grid's corner where it was every cell keeps
    // its place, so no stage's result changes.
    int Needed(float origin, int cells, float hi) const {
        const int last = static_cast<int>(std::floor((hi - origin) / m_grid.cellSize)) + m_grid.border + 2;
        return std::clamp(last + 1, 1, cells);
    }

    bool Fail(const std::string& what) {
        m_context.log(RC_LOG_ERROR, "%s", what.c_str());
        return false;
    }

    void Store(int tx, int tz, const rcConfig& cfg, const rcPolyMesh& polys, const rcPolyMeshDetail& detail,
               BakedTile& out) const {
        out.x = tx;
        out.y = tz;
        rcVcopy(out.bmin, polys.bmin);
        rcVcopy(out.bmax, polys.bmax);
        out.bmin[1] -= m_nudge;
        out.cellSize = cfg.cs;
        out.cellHeight = cfg.ch;
        out.walkableHeight = m_config.agentHeight;
        out.walkableRadius = m_config.agentRadius;
        out.walkableClimb = m_config.agentClimb;
        out.maxVertsPerPoly = polys.nvp;
        out.vertexCount = polys.nverts;
        out.polyCount = polys.npolys;
        out.vertices.assign(polys.verts, polys.verts + 3 * polys.nverts);
        out.polys.assign(polys.polys, polys.polys + 2 * polys.nvp * polys.npolys);
        out.areas.resize(static_cast<size_t>(polys.npolys));
        for (int i = 0; i < polys.npolys; ++i)
            out.areas[i] = static_cast<uint8_t>(polys.areas[i] - 1);
        out.detailMeshes.assign(detail.meshes, detail.meshes + 4 * detail.nmeshes);
        out.detailVertices.assign(detail.verts, detail.verts + 3 * detail.nverts);
        // rcBuildPolyMeshDetail lifts its vertices one cell above the surface; put them back on it, level
        // with the polygon corners.
        for (size_t i = 1; i < out.detailVertices.size(); i += 3)
            out.detailVertices[i] -= cfg.ch + m_nudge;
        out.detailTriangles.assign(detail.tris, detail.tris + 4 * detail.ntris);
    }

    const TriangleSoup& m_soup;
    const BakeConfig& m_config;
    Grid m_grid;
    std::vector<unsigned char> m_areas;
    std::vector<TriangleBounds> m_bounds;
    ErrorContext m_context;
    float m_min[3] = {};
    float m_max[3] = {};
    float m_nudge = 0.0f;
    std::vector<int> m_tileIndices;
    std::vector<unsigned char> m_tileAreas;
};

int TileOf(float coordinate) {
    return static_cast<int>(std::floor(coordinate / kTileWidth));
}

}  // namespace

BakeResult BakeNavMesh(const TriangleSoup& soup, const BakeConfig& config) {
    BakeResult result;
    if (soup.Empty()) return result;
    TileBaker baker(soup, config, result.errors);
    for (int tz = TileOf(baker.Min()[2]); tz <= TileOf(baker.Max()[2]); ++tz) {
        for (int tx = TileOf(baker.Min()[0]); tx <= TileOf(baker.Max()[0]); ++tx) {
            BakedTile tile;
            if (baker.Bake(tx, tz, tile)) result.mesh.tiles.push_back(std::move(tile));
        }
    }
    return result;
}

}  // namespace engine::detail
