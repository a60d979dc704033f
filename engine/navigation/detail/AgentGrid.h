#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine::detail {

struct GridPoint {
    float x = 0.0f;  // m
    float z = 0.0f;
    int index = 0;  // handed back by AgentGrid::ForEachNear
};

// Points sorted into square cells over the x-z plane for neighbour searches: a counting sort into a grid
// over the points' bounds, so that each row of three cells round a point is one run of the sorted list.
class AgentGrid {
public:
    // cellSize in m, > 0; points spread far apart get larger cells, at most about four cells a point.
    void Fill(std::span<const GridPoint> points, float cellSize);

    // Calls visit(index) for every point in the 3 x 3 cells round the one holding (x, z): every point
    // within one cell size of it along both axes, and some farther. Within a cell, in the order filled.
    template <class Visit>
    void ForEachNear(float x, float z, Visit visit) const {
        if (m_columns == 0) return;
        const std::int64_t cx = Coordinate(x) - m_originX, cz = Coordinate(z) - m_originZ;
        const std::int64_t z0 = std::max<std::int64_t>(cz - 1, 0), z1 = std::min(cz + 1, m_rows - 1);
        if (z0 > z1) return;
        for (std::int64_t column = std::max<std::int64_t>(cx - 1, 0);
             column <= std::min(cx + 1, m_columns - 1); ++column) {
            const int end = m_cellStart[static_cast<size_t>(column * m_rows + z1 + 1)];
            for (int k = m_cellStart[static_cast<size_t>(column * m_rows + z0)]; k < end; ++k)
                visit(m_sorted[static_cast<size_t>(k)]);
        }
    }

    float cellSize() const { return m_cellSize; }

private:
    std::int64_t Coordinate(float metres) const;

    float m_cellSize = 1.0f;  // m
    std::int64_t m_originX = 0, m_originZ = 0;
    std::int64_t m_columns = 0, m_rows = 0;  // cells along x and z; 0 when there is no point
    std::vector<int> m_cellStart;            // per cell (x major), where its run begins; one more at the end
    std::vector<int> m_cellOf;               // per point, its cell
    std::vector<int> m_sorted;               // point indices by cell
};

}  // namespace engine::detail
