/*
 * Adds the data set on enable and removes it on disable, with m_Instance pairing the two calls; a
 * set assigned while enabled is not added until the next enable.
 */
#include "game/world/NavMeshUpdateOnEnable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"

namespace game {

void NavMeshUpdateOnEnable::OnEnable() {
    if (m_NavMeshData.empty()) {
        engine::Log::Warning("NavMeshUpdateOnEnable on '{}': no navigation data to add", gameObject().name());
        return;
    }
    m_Instance = engine::NavMesh::AddNavMeshData(m_NavMeshData);
}

void NavMeshUpdateOnEnable::OnDisable() {
    engine::NavMesh::RemoveNavMeshData(m_Instance);
    m_Instance = {};
}

}  // namespace game
