/*
 * Picks the transform anew on each call, so a change of root bone takes effect at once.
 */
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

Bounds SkinnedMeshRenderer::bounds() const {
    const Transform* root = rootBone.Get();
    return PlacedBounds(root ? *root : transform(), localBounds);
}

}  // namespace engine
