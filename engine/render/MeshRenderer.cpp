/*
 * Finds the world bounds of the mesh on the same object, caching the filter handle so that later
 * calls skip the component search.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
    MeshFilter* filter = m_filter.Get();
    if (filter == nullptr) {
        filter = GetComponent<MeshFilter>();
        m_filter = filter;
    }
    return PlacedBounds(transform(), filter && filter->sharedMesh ? filter->sharedMesh->bounds() : Bounds());
}

}  // namespace engine
