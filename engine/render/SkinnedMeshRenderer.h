#pragma once

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a mesh bent by a rig of bones. Its box is `localBounds` in the space of rootBone (of its own
// object when there is no root bone), which the animation keeps up to date.
class SkinnedMeshRenderer final : public Renderer {
public:
    std::shared_ptr<const Mesh> sharedMesh;
    Handle<Transform> rootBone;
    std::vector<Handle<Transform>> bones;
    bool updateWhenOffscreen = false;

    Bounds bounds() const override;

    static void Fields(FieldTable<SkinnedMeshRenderer>& t) {
        BaseFields(t);
        t.Add("mesh", &SkinnedMeshRenderer::sharedMesh);
        t.Add("rootBone", &SkinnedMeshRenderer::rootBone);
        t.Add("bones", &SkinnedMeshRenderer::bones);
        t.Add("localBounds", &SkinnedMeshRenderer::localBounds);
        t.Add("updateWhenOffscreen", &SkinnedMeshRenderer::updateWhenOffscreen);
    }
};

}  // namespace engine
