/*
 * Gives a filter a mesh it may change, copying the shared one on demand; m_instance and sharedMesh
 * point to the same object afterwards.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

Mesh& MeshFilter::mesh() {
    // Assigning another sharedMesh makes the pointers differ, so the next call copies again.
    if (!m_instance || m_instance != sharedMesh) {
        m_instance = sharedMesh ? std::make_shared<Mesh>(*sharedMesh) : std::make_shared<Mesh>();
        m_instance->SetName(sharedMesh ? sharedMesh->name() + " Instance" : "Mesh Instance");
        sharedMesh = m_instance;
    }
    return *m_instance;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    m_instance = std::move(mesh);
    sharedMesh = m_instance;
}

}  // namespace engine
