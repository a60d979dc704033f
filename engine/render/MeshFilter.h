#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/render/Mesh.h"

namespace engine {

// Holds the mesh its object's MeshRenderer draws (and a MeshCollider may take).
class MeshFilter final : public Component {
public:
    std::shared_ptr<const Mesh> sharedMesh;

    // This filter's own copy of sharedMesh, made on first use ("<name> Instance") and made the shared mesh;
    // an empty mesh when there is none. Changing it changes no other filter.
    Mesh& mesh();
    // Takes `mesh` as its own (no copy is made on the next mesh()).
    void SetMesh(std::shared_ptr<Mesh> mesh);

    static void Fields(FieldTable<MeshFilter>& t) { t.Add("mesh", &MeshFilter::sharedMesh); }

private:
    std::shared_ptr<Mesh> m_instance;
};

}  // namespace engine
