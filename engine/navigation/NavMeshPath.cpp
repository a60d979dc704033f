/*
 * Copies or clears a path's corners; a copy stops at the shorter of buffer and path, so an empty
 * buffer gives 0.
 */
#include "engine/navigation/NavMeshPath.h"

#include <algorithm>

namespace engine {

int NavMeshPath::GetCornersNonAlloc(std::span<Vector3> out) const {
    const size_t count = std::min(out.size(), m_corners.size());
    std::copy_n(m_corners.begin(), count, out.begin());
    return static_cast<int>(count);
}

void NavMeshPath::ClearCorners() {
    m_status = PathStatus::Invalid;
    m_corners.clear();
}

}  // namespace engine
