#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return TransformBounds(transform().localToWorldMatrix(),
                           filter && filter->sharedMesh ? filter->sharedMesh->bounds() : Bounds());
}

}  // namespace engine
