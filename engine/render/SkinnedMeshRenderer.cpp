#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

Bounds SkinnedMeshRenderer::bounds() const {
    const Transform* root = rootBone.Get();
    return TransformBounds((root ? *root : transform()).localToWorldMatrix(), localBounds);
}

}  // namespace engine
