#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/navigation/detail/BakedNavMesh.h"
#include "engine/navigation/detail/NavGrid.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine::detail {

// An off-mesh connection as the world keeps it; positions in world space, metres.
struct LinkDef {
    float start[3] = {};
    float end[3] = {};
    float radius = 0.5f;  // the ends join the mesh within this horizontal distance
    bool bidirectional = true;
    uint8_t area = 0;
};

// Every data set added and every link, held in one tiled Detour mesh so that links may join data sets.
// Data sets are stacked as layers of the shared grid (NavGrid.h); a link is stored in the one tile whose
// polygon lies nearest its start, and that tile's Detour data is made again when its links change.
// Ids handed out are positive and never reused. version() moves on every change, and every polygon
// reference taken before a change must be looked up again after it.
class NavWorld {
public:
    NavWorld();
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // 0 and a reason when the data set does not fit (all or nothing).
    int AddDataSet(std::shared_ptr<const BakedNavMesh> data, std::string& error);
    // False when the id is not added.
    bool RemoveDataSet(int id);
    void RemoveAllDataSets();
    bool HasDataSet(int id) const { return m_dataSets.count(id) != 0; }

    int AddLink(const LinkDef& link);
    bool RemoveLink(int id);
    void RemoveAllLinks();
    // Null when the id is not added.
    const LinkDef* FindLink(int id) const;

    // Travel cost per metre in each area, >= 1 (Detour's search assumes no cheaper step than 1).
    std::array<float, kAreaCount> areaCosts{1.0f, 1.0f, 2.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
                                            1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    // Failures the world cannot hand back to a caller (a tile that could not be made again).
    std::function<void(const std::string&)> onError;

    uint64_t version() const { return m_version; }
    int dataSetCount() const { return static_cast<int>(m_dataSets.size()); }
    const dtNavMesh& mesh() const { return *m_mesh; }
    dtNavMeshQuery& query() const { return *m_query; }

private:
    struct PlacedTile {
        int tileIndex = 0;  // into the data set's tiles
        int layer = 0;
        uint64_t ref = 0;        // dtTileRef
        std::vector<int> links;  // owned link ids, ascending
    };
    struct DataSet {
        std::shared_ptr<const BakedNavMesh> data;
        std::vector<PlacedTile> tiles;
    };
    struct Link {
        LinkDef def;
        int ownerSet = 0;  // 0: not stored in any tile (no mesh near its start)
        int ownerTile = 0;
    };
    using Cell = std::pair<int, int>;

    bool PlaceTile(int setId, DataSet& set, PlacedTile& placed, std::string& error);
    // Takes the tile out of the Detour mesh; its layer stays reserved.
    void DropTile(PlacedTile& placed);
    // Takes the tile out and frees its layer.
    void ReleaseTile(const DataSet& set, PlacedTile& placed);
    void RefreshLinks(const std::set<Cell>& cells);
    void ChooseOwner(Link& link) const;
    Cell CellOf(const float* position) const;

    struct MeshDeleter {
        void operator()(dtNavMesh* p) const;
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* p) const;
    };
    std::unique_ptr<dtNavMesh, MeshDeleter> m_mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> m_query;
    std::map<int, DataSet> m_dataSets;
    std::map<int, Link> m_links;
    std::map<Cell, uint32_t> m_usedLayers;  // bit per layer
    int m_loadedTiles = 0;
    int m_nextId = 1;
    uint64_t m_version = 1;
};

}  // namespace engine::detail
