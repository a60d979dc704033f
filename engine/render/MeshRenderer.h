#pragma once

#include "engine/core/Handle.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws the mesh of the MeshFilter on its object.
class MeshRenderer final : public Renderer {
public:
    // The filter's mesh bounds as placed now; a point at the object's position without a filter or mesh.
    Bounds bounds() const override;

    static void Fields(FieldTable<MeshRenderer>& t) { BaseFields(t); }

private:
    // The first MeshFilter on the object, looked up again only once it is gone (none is ever put before
    // one already there).
    mutable Handle<MeshFilter> m_filter;
};

}  // namespace engine
