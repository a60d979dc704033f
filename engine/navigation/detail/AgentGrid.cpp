#include "engine/navigation/detail/AgentGrid.h"

#include <cmath>
#include <limits>

namespace engine::detail {

std::int64_t AgentGrid::Coordinate(float metres) const {
    return static_cast<std::int64_t>(std::floor(metres / m_cellSize));
}

void AgentGrid::Fill(std::span<const GridPoint> points, float cellSize) {
    m_cellSize = cellSize;
    m_columns = m_rows = 0;
    if (points.empty()) return;
    float minX = std::numeric_limits<float>::max(), minZ = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxZ = maxX;
    for (const GridPoint& p : points) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
    }
    const auto extent = [this](float lo, float hi) { return Coordinate(hi) - Coordinate(lo) + 1; };
    const auto most = 4 * static_cast<std::int64_t>(points.size()) + 16;
    while (extent(minX, maxX) * extent(minZ, maxZ) > most)
        m_cellSize *= 2.0f;
    m_originX = Coordinate(minX), m_originZ = Coordinate(minZ);
    m_columns = extent(minX, maxX), m_rows = extent(minZ, maxZ);

    // A counting sort: counts per cell, summed into where each cell's run ends, then each point put at the
    // back of its run, last point first, so that every run end moves back to where its run begins and the
    // points keep their order within a cell.
    m_cellStart.assign(static_cast<size_t>(m_columns * m_rows + 1), 0);
    m_cellOf.resize(points.size());
    for (size_t k = 0; k < points.size(); ++k) {
        const std::int64_t cell =
            (Coordinate(points[k].x) - m_originX) * m_rows + Coordinate(points[k].z) - m_originZ;
        m_cellOf[k] = static_cast<int>(cell);
        ++m_cellStart[static_cast<size_t>(cell)];
    }
    for (size_t c = 1; c < m_cellStart.size(); ++c)
        m_cellStart[c] += m_cellStart[c - 1];
    m_sorted.resize(points.size());
    for (size_t k = points.size(); k-- > 0;)
        m_sorted[static_cast<size_t>(--m_cellStart[static_cast<size_t>(m_cellOf[k])])] = points[k].index;
}

}  // namespace engine::detail
