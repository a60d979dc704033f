#pragma once

#include <map>
#include <memory>
#include <utility>

#include "engine/render/Mesh.h"

namespace engine::detail {

// Coarser builds of the round built-in shapes (sphere, capsule, cylinder) for when they are small on the
// screen: as few segments around as keep the outline within half a pixel of a true circle's, so the picture
// stays the same while far shapes cost a fraction of their triangles. Other meshes, and built-in shapes whose
// geometry was changed, are always drawn as they are.
class ShapeDetail {
public:
    // `mesh` itself, or the coarser build of its shape, for a mesh whose bounding sphere is `screenRadius`
    // pixels in radius on the screen. The coarse builds live as long as this object.
    const Mesh& For(const Mesh& mesh, float screenRadius);

    // The segments around a circle of `screenRadius` pixels: the fewest of 8, 12 and 16 whose polygon
    // stays within half a pixel of the circle, else the full build's.
    static int SegmentsFor(float screenRadius);

private:
    std::map<std::pair<PrimitiveType, int>, std::shared_ptr<Mesh>> m_builds;
};

}  // namespace engine::detail
