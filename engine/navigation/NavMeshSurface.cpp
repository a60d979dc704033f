/*
 * Collects geometry from the object's subtree, has it baked into a NavMeshData and places that
 * data in the world as an instance. BuildNavMesh feeds SetNavMeshData, which goes through
 * RemoveData and AddData, the same two calls that disabling and enabling make. m_data outlives its
 * instance, so the surface can leave the world and return without a new bake.
 */
#include "engine/navigation/NavMeshSurface.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshSourceProvider.h"
#include "engine/navigation/detail/ColliderSources.h"

namespace engine {

void NavMeshSurface::Fields(FieldTable<NavMeshSurface>& t) {
    t.Add("agentRadius", &NavMeshSurface::agentRadius).Range(0.01, 50.0);
    t.Add("agentHeight", &NavMeshSurface::agentHeight).Range(0.05, 100.0);
    t.Add("stepHeight", &NavMeshSurface::stepHeight).Range(0.0, 50.0);
    t.Add("maxSlope", &NavMeshSurface::maxSlope).Range(0.0, 90.0);
    t.Add("voxelSize", &NavMeshSurface::voxelSize).Range(0.0, 10.0);
    t.Add("minRegionArea", &NavMeshSurface::minRegionArea).Min(0.0);
    t.Add("layerMask", &NavMeshSurface::layerMask);
    t.Method("RemoveData", &NavMeshSurface::RemoveData);
    t.Method("AddData", &NavMeshSurface::AddData);
}

NavMeshBuildSettings NavMeshSurface::buildSettings() const {
    return {agentRadius, agentHeight, stepHeight, maxSlope, voxelSize, minRegionArea};
}

bool NavMeshSurface::BuildNavMesh() {
    std::vector<INavMeshSourceProvider*> providers;
    gameObject().GetComponentsInChildren(providers);
    std::vector<NavMeshBuildSource> sources;
    detail::CollectColliderSources(gameObject(), layerMask, sources);
    for (const INavMeshSourceProvider* provider : providers) {
        // INavMeshSourceProvider does not derive from Component, so the cast finds the component
        // behind a provider. The mask is tested by bit: layer 3 needs the bit of value 8. A
        // provider that is no Component is asked without these checks.
        const auto* component = dynamic_cast<const Component*>(provider);
        if (component &&
            (!component->isActiveAndEnabled() || !(layerMask & (1 << component->gameObject().layer()))))
            continue;
        provider->CollectNavMeshSources(sources);
    }
    const std::string owner = "NavMeshSurface on '" + gameObject().name() + "'";
    NavMeshData data = NavMeshBuilder::BuildNavMeshData(buildSettings(), sources, owner);
    if (data.empty()) {
        Log::Warning("{}: the bake of {} sources gave no walkable ground; the old data is kept", owner,
                     sources.size());
        return false;
    }
    SetNavMeshData(data);
    return true;
}

void NavMeshSurface::SetNavMeshData(const NavMeshData& data) {
    // The old instance has to go first, since AddData returns at once while m_instance is valid.
    RemoveData();
    m_data = data;
    if (isActiveAndEnabled()) AddData();
}

void NavMeshSurface::RemoveData() {
    NavMesh::RemoveNavMeshData(m_instance);
    m_instance = {};
}

void NavMeshSurface::AddData() {
    // A second call while the data is added changes nothing, so the set is not added twice.
    if (m_instance.valid() || m_data.empty()) return;
    m_instance = NavMesh::AddNavMeshData(m_data);
}

}  // namespace engine
