/*
 * Keeps one tiled Detour mesh in step with baked data sets and off-mesh links that come and go at
 * run time. Adding a data set gives each of its tiles a free layer in its grid cell and has
 * PlaceTile build and insert it. Changes to data sets or links then end in RefreshLinks for the
 * cells concerned, where ChooseOwner picks the tile that carries each link and PlaceTile rebuilds
 * just the tiles whose link list differs. The maps of data sets and links must be up to date
 * before RefreshLinks runs, because it works from them alone.
 */
#include "engine/navigation/detail/NavWorld.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/navigation/detail/NavGrid.h"

namespace engine::detail {
namespace {

// Bounds the nodes one path search can hold; a search that runs out of them ends with a partial
// path, so lowering this shortens the reach of long searches.
constexpr int kMaxQueryNodes = 4096;

// The ground polygon of one grid cell nearest a link start, within the reach Detour gives the link's start
// (the link radius across, the tile's step height up and down).
class LinkStartQuery final : public dtPolyQuery {
public:
    LinkStartQuery(const dtNavMeshQuery& query, const float* position, float radius, int cellX, int cellY)
        : m_query(query), m_position(position), m_radius(radius), m_cellX(cellX), m_cellY(cellY) {}

    void process(const dtMeshTile* tile, dtPoly** polys, dtPolyRef* refs, int count) override {
        // The search box can overlap neighbouring tiles, but Detour stores a link only in the tile
        // its start lies in, so polygons of other cells cannot own it.
        if (tile->header->x != m_cellX || tile->header->y != m_cellY) return;
        for (int i = 0; i < count; ++i) {
            if (polys[i]->getType() != DT_POLYTYPE_GROUND) continue;
            float closest[3];
            m_query.closestPointOnPoly(refs[i], m_position, closest, nullptr);
            const float dx = closest[0] - m_position[0], dy = closest[1] - m_position[1],
                        dz = closest[2] - m_position[2];
            // The search box is square, the link's reach is round: with radius 0.5, a point 0.4
            // away on both x and z lies in the box, yet 0.32 > 0.25 rejects it. The height is
            // checked against this tile's own climb, since the box was sized for the largest climb
            // in the cell.
            if (dx * dx + dz * dz > m_radius * m_radius || std::fabs(dy) > tile->header->walkableClimb)
                continue;
            const float distance = dx * dx + dy * dy + dz * dz;
            // Strictly less, so on a tie the polygon met first keeps the link.
            if (distance < m_bestDistance) m_bestDistance = distance, best = tile;
        }
    }

    // Stays null when no polygon is within reach.
    const dtMeshTile* best = nullptr;

private:
    const dtNavMeshQuery& m_query;
    // Borrowed, so the caller's position must outlive the query object.
    const float* m_position;
    float m_radius;
    int m_cellX, m_cellY;
    float m_bestDistance = std::numeric_limits<float>::max();
};

}  // namespace

void NavWorld::MeshDeleter::operator()(dtNavMesh* p) const {
    dtFreeNavMesh(p);
}
void NavWorld::QueryDeleter::operator()(dtNavMeshQuery* p) const {
    dtFreeNavMeshQuery(p);
}

NavWorld::NavWorld() : m_mesh(dtAllocNavMesh()), m_query(dtAllocNavMeshQuery()) {
    // The origin stays zero, which makes Detour's tile coordinates agree with CellOf: cell (0, 0)
    // begins at the world origin.
    dtNavMeshParams params{};
    params.tileWidth = kTileWidth;
    params.tileHeight = kTileWidth;
    params.maxTiles = kMaxTiles;
    params.maxPolys = kMaxPolysPerTile;
    // Both only fail on parameters fixed above, or when out of memory.
    if (dtStatusFailed(m_mesh->init(&params)) || dtStatusFailed(m_query->init(m_mesh.get(), kMaxQueryNodes)))
        std::abort();
}

// Members are destroyed in reverse order of declaration, so the query goes before the mesh it
// points to.
NavWorld::~NavWorld() = default;

NavWorld::Cell NavWorld::CellOf(const float* position) const {
    // Rounds down rather than towards zero: x = -0.5 belongs to cell -1, where a plain cast would
    // put it in cell 0 with the positive side.
    return {static_cast<int>(std::floor(position[0] / kTileWidth)),
            static_cast<int>(std::floor(position[2] / kTileWidth))};
}

int NavWorld::AddDataSet(std::shared_ptr<const BakedNavMesh> data, std::string& error) {
    if (!data || data->tiles.empty()) {
        error = "the data set holds no tiles";
        return 0;
    }
    // Checked for the whole set before anything is placed, so a set that is too large leaves the
    // mesh untouched.
    if (m_loadedTiles + static_cast<int>(data->tiles.size()) > kMaxTiles) {
        error = "it has " + std::to_string(data->tiles.size()) + " tiles and " +
                std::to_string(m_loadedTiles) + " of at most " + std::to_string(kMaxTiles) + " are loaded";
        return 0;
    }
    // Data sets and links draw from the same counter. An id spent on a set that then fails is
    // simply skipped.
    const int id = m_nextId++;
    DataSet set{std::move(data), {}};
    std::set<Cell> cells;
    for (int i = 0; i < static_cast<int>(set.data->tiles.size()); ++i) {
        const BakedTile& tile = set.data->tiles[i];
        // A reference into a std::map stays valid while other cells are added. A cell seen for the
        // first time starts at 0, with every layer free.
        uint32_t& used = m_usedLayers[{tile.x, tile.y}];
        int layer = 0;
        // Finds the lowest free layer: with used = 5 (layers 0 and 2 taken) the loop stops at
        // layer 1, and used becomes 7 once the tile is in.
        while (layer < kMaxLayersPerCell && (used & (1u << layer)))
            ++layer;
        PlacedTile placed{i, layer, 0, {}};
        if (layer == kMaxLayersPerCell) {
            error = "grid cell (" + std::to_string(tile.x) + ", " + std::to_string(tile.y) +
                    ") already holds " + std::to_string(kMaxLayersPerCell) + " data sets";
        } else if (PlaceTile(id, set, placed, error)) {
            // Reserved only after the tile is in the mesh, so a tile that fails has no layer to
            // give back.
            used |= 1u << layer;
            set.tiles.push_back(std::move(placed));
            cells.insert({tile.x, tile.y});
            continue;
        }
        // Reached when the cell is full or PlaceTile fails: the tiles placed so far are taken out
        // again and their layers freed.
        for (PlacedTile& done : set.tiles)
            ReleaseTile(set, done);
        return 0;
    }
    m_dataSets.emplace(id, std::move(set));
    // The set must already be in m_dataSets, as ChooseOwner looks owners up there. Links that
    // start in these cells may now find ground, or a nearer polygon than before.
    RefreshLinks(cells);
    ++m_version;
    return id;
}

bool NavWorld::RemoveDataSet(int id) {
    auto it = m_dataSets.find(id);
    if (it == m_dataSets.end()) return false;
    std::set<Cell> cells;
    for (PlacedTile& placed : it->second.tiles) {
        const BakedTile& tile = it->second.data->tiles[placed.tileIndex];
        cells.insert({tile.x, tile.y});
        ReleaseTile(it->second, placed);
    }
    m_dataSets.erase(it);
    // No link may keep naming the erased set; RefreshLinks then looks for a new owner among the
    // layers left in those cells.
    for (auto& [linkId, link] : m_links)
        if (link.ownerSet == id) link.ownerSet = 0;
    RefreshLinks(cells);
    ++m_version;
    return true;
}

void NavWorld::RemoveAllDataSets() {
    while (!m_dataSets.empty())
        RemoveDataSet(m_dataSets.begin()->first);
}

int NavWorld::AddLink(const LinkDef& def) {
    const int id = m_nextId++;
    // The link starts without an owner. If no mesh lies near its start it stays so, and is
    // considered again whenever its cell is refreshed.
    m_links.emplace(id, Link{def, 0, 0});
    RefreshLinks({CellOf(def.start)});
    ++m_version;
    return id;
}

bool NavWorld::RemoveLink(int id) {
    auto it = m_links.find(id);
    if (it == m_links.end()) return false;
    // Taken before the erase, which destroys the definition it is read from.
    const Cell cell = CellOf(it->second.def.start);
    m_links.erase(it);
    RefreshLinks({cell});
    ++m_version;
    return true;
}

void NavWorld::RemoveAllLinks() {
    if (m_links.empty()) return;
    std::set<Cell> cells;
    for (const auto& [id, link] : m_links)
        cells.insert(CellOf(link.def.start));
    m_links.clear();
    RefreshLinks(cells);
    ++m_version;
}

// The pointer leads into m_links and holds until that link is removed; adding or removing others
// does not move it.
const LinkDef* NavWorld::FindLink(int id) const {
    auto it = m_links.find(id);
    return it == m_links.end() ? nullptr : &it->second.def;
}

// Builds the tile's Detour data from the baked tile and the links listed in placed.links, then
// swaps it in for the one in the mesh. Each listed id must be in m_links. If building the data
// fails, the old tile stays in place; if the mesh refuses the new one, the old is already gone and
// placed.ref is 0.
bool NavWorld::PlaceTile(int setId, DataSet& set, PlacedTile& placed, std::string& error) {
    const BakedTile& tile = set.data->tiles[placed.tileIndex];
    // One flag bit per area, so area 2 gives flag 4 and a query filter can admit or shut out areas
    // one by one. The 16-bit flags have room for areas 0 to 15.
    std::vector<unsigned short> flags(static_cast<size_t>(tile.polyCount));
    for (int i = 0; i < tile.polyCount; ++i)
        flags[i] = static_cast<unsigned short>(1u << tile.areas[i]);

    // Parallel arrays, one entry per link, except that linkVerts takes six floats for each: two
    // links make 12 floats and two entries in the others.
    std::vector<float> linkVerts, linkRadii;
    std::vector<unsigned short> linkFlags;
    std::vector<unsigned char> linkAreas, linkDirs;
    std::vector<unsigned int> linkIds;
    for (int linkId : placed.links) {
        const LinkDef& def = m_links.at(linkId).def;
        linkVerts.insert(linkVerts.end(), def.start, def.start + 3);
        linkVerts.insert(linkVerts.end(), def.end, def.end + 3);
        linkRadii.push_back(def.radius);
        linkFlags.push_back(static_cast<unsigned short>(1u << def.area));
        linkAreas.push_back(def.area);
        linkDirs.push_back(def.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
        // Ties the connection in the mesh back to its entry in m_links.
        linkIds.push_back(static_cast<unsigned int>(linkId));
    }

    dtNavMeshCreateParams params{};
    params.verts = tile.vertices.data();
    params.vertCount = tile.vertexCount;
    params.polys = tile.polys.data();
    params.polyFlags = flags.data();
    params.polyAreas = tile.areas.data();
    params.polyCount = tile.polyCount;
    params.nvp = tile.maxVertsPerPoly;
    params.detailMeshes = tile.detailMeshes.data();
    params.detailVerts = tile.detailVertices.data();
    // Three floats per vertex here, four bytes per triangle below: 30 floats are 10 vertices.
    params.detailVertsCount = static_cast<int>(tile.detailVertices.size() / 3);
    params.detailTris = tile.detailTriangles.data();
    params.detailTriCount = static_cast<int>(tile.detailTriangles.size() / 4);
    params.offMeshConVerts = linkVerts.data();
    params.offMeshConRad = linkRadii.data();
    params.offMeshConFlags = linkFlags.data();
    params.offMeshConAreas = linkAreas.data();
    params.offMeshConDir = linkDirs.data();
    params.offMeshConUserID = linkIds.data();
    params.offMeshConCount = static_cast<int>(linkIds.size());
    // ChooseOwner reads this back from the tile header to find the data set a polygon belongs to.
    params.userId = static_cast<unsigned int>(setId);
    params.tileX = tile.x;
    params.tileY = tile.y;
    params.tileLayer = placed.layer;
    dtVcopy(params.bmin, tile.bmin);
    dtVcopy(params.bmax, tile.bmax);
    params.walkableHeight = tile.walkableHeight;
    params.walkableRadius = tile.walkableRadius;
    params.walkableClimb = tile.walkableClimb;
    params.cs = tile.cellSize;
    params.ch = tile.cellHeight;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    const std::string where = "tile (" + std::to_string(tile.x) + ", " + std::to_string(tile.y) + ")";
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = where + " could not be turned into Detour data";
        return false;
    }
    // The old tile has to leave first, because Detour refuses a second tile at the same x, y and
    // layer.
    DropTile(placed);
    dtTileRef ref = 0;
    // With DT_TILE_FREE_DATA the mesh owns the buffer once the call succeeds and frees it with the
    // tile; after a failure it is still ours to free.
    if (dtStatusFailed(m_mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, &ref))) {
        dtFree(data);
        error = where + " was refused by the Detour mesh";
        return false;
    }
    placed.ref = ref;
    ++m_loadedTiles;
    return true;
}

void NavWorld::DropTile(PlacedTile& placed) {
    // A ref of 0 means not in the mesh, as on first placement, and must not lower the tile count.
    if (!placed.ref) return;
    m_mesh->removeTile(static_cast<dtTileRef>(placed.ref), nullptr, nullptr);
    placed.ref = 0;
    --m_loadedTiles;
}

void NavWorld::ReleaseTile(const DataSet& set, PlacedTile& placed) {
    DropTile(placed);
    const BakedTile& tile = set.data->tiles[placed.tileIndex];
    // Clears just this layer's bit: releasing layer 1 from 7 leaves 5.
    m_usedLayers[{tile.x, tile.y}] &= ~(1u << placed.layer);
}

// Leaves ownerSet at 0 when nothing is within reach, otherwise names the data set and the index of
// its placed tile.
void NavWorld::ChooseOwner(Link& link) const {
    link.ownerSet = 0;
    const Cell cell = CellOf(link.def.start);
    float maxClimb = 0.0f;
    const dtMeshTile* tiles[kMaxLayersPerCell];
    const int count = m_mesh->getTilesAt(cell.first, cell.second, tiles, kMaxLayersPerCell);
    for (int i = 0; i < count; ++i)
        maxClimb = std::max(maxClimb, tiles[i]->header->walkableClimb);
    if (count == 0) return;

    dtQueryFilter all;
    all.setIncludeFlags(0xffff);
    LinkStartQuery nearest(*m_query, link.def.start, link.def.radius, cell.first, cell.second);
    // The box must reach as far as the most generous tile allows. With climbs of 0.3 and 0.5 it
    // extends 0.5 up and down, and LinkStartQuery still rejects a polygon of the 0.3 tile that is
    // 0.4 away in height.
    const float extents[3] = {link.def.radius, maxClimb, link.def.radius};
    m_query->queryPolygons(link.def.start, extents, &all, &nearest);
    if (!nearest.best) return;
    const auto set = m_dataSets.find(static_cast<int>(nearest.best->header->userId));
    if (set == m_dataSets.end()) return;
    for (int i = 0; i < static_cast<int>(set->second.tiles.size()); ++i) {
        const PlacedTile& placed = set->second.tiles[i];
        const BakedTile& tile = set->second.data->tiles[placed.tileIndex];
        // Cell and layer together name one tile, since a layer of a cell is reserved for a single
        // tile at a time.
        if (tile.x == cell.first && tile.y == cell.second && placed.layer == nearest.best->header->layer) {
            link.ownerSet = set->first;
            link.ownerTile = i;
            return;
        }
    }
}

// Works in two passes per cell: first every link starting there chooses its owner, then each
// tile's list is compared with what was chosen.
void NavWorld::RefreshLinks(const std::set<Cell>& cells) {
    for (const Cell& cell : cells) {
        std::map<std::pair<int, int>, std::vector<int>> wanted;  // (set, placed tile) -> link ids, ascending
        for (auto& [id, link] : m_links) {
            if (CellOf(link.def.start) != cell) continue;
            ChooseOwner(link);
            if (link.ownerSet) wanted[{link.ownerSet, link.ownerTile}].push_back(id);
        }
        // Visits all tiles of the cell, not just the new owners, so that a link also leaves its
        // former tile: if link 7 moves from one tile to another, the first list goes from {7} to
        // empty, the second from empty to {7}, and both are rebuilt.
        for (auto& [setId, set] : m_dataSets) {
            for (int i = 0; i < static_cast<int>(set.tiles.size()); ++i) {
                PlacedTile& placed = set.tiles[i];
                const BakedTile& tile = set.data->tiles[placed.tileIndex];
                if (Cell{tile.x, tile.y} != cell) continue;
                auto found = wanted.find({setId, i});
                std::vector<int> links = found == wanted.end() ? std::vector<int>{} : found->second;
                // Both lists are in ascending id order, so plain equality tells whether anything
                // changed. An unchanged tile is not rebuilt here.
                if (links == placed.links) continue;
                const std::vector<int> before = placed.links;
                placed.links = std::move(links);
                std::string error;
                if (PlaceTile(setId, set, placed, error)) continue;
                // Keep the tile walkable without its new links rather than lose it.
                placed.links = before;
                if (onError) onError(error + "; its off-mesh links are left as they were");
                if (!placed.ref && !PlaceTile(setId, set, placed, error) && onError) onError(error);
            }
        }
    }
}

}  // namespace engine::detail
