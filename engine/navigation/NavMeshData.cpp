/*
 * Answers size queries on a shared bake, treating a missing bake as one without tiles.
 */
#include "engine/navigation/NavMeshData.h"

#include "engine/navigation/detail/BakedNavMesh.h"

namespace engine {

bool NavMeshData::empty() const {
    return !m_baked || m_baked->tiles.empty();
}

int NavMeshData::tileCount() const {
    return m_baked ? static_cast<int>(m_baked->tiles.size()) : 0;
}

}  // namespace engine
