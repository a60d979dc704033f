/*
 * Accepts a shared triangle mesh only after checking its indices, and describes it for physics as
 * local-space data plus the object's position, rotation and scale.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/detail/ShapeGeometry.h"

namespace engine {

bool MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> mesh) {
    if (mesh != nullptr) {
        if (mesh->triangles.size() % 3 != 0) {
            Log::Error(
                "MeshCollider on '{}': {} triangle indices is not a multiple of 3; the mesh is not taken",
                gameObject().name(), mesh->triangles.size());
            return false;
        }
        const int vertexCount = static_cast<int>(mesh->vertices.size());
        // Every index is checked before m_mesh is touched, so a refused mesh leaves the current
        // one in place. With 4 vertices, 0 to 3 pass and 4 is refused.
        for (std::size_t i = 0; i < mesh->triangles.size(); ++i) {
            const int index = mesh->triangles[i];
            if (index < 0 || index >= vertexCount) {
                Log::Error(
                    "MeshCollider on '{}': triangle index {} (entry {}) is outside the {} vertices; the mesh "
                    "is not taken",
                    gameObject().name(), index, i, vertexCount);
                return false;
            }
        }
    }
    // Also reached with nullptr, which skips the checks and removes the shape.
    m_mesh = std::move(mesh);
    ShapeChanged();
    return true;
}

void MeshCollider::SetConvex(bool convex) {
    m_convex = convex;
    ShapeChanged();
}

void MeshCollider::Fields(FieldTable<MeshCollider>& t) {
    BaseFields(t);
    t.Add("convex", &MeshCollider::m_convex);
}

void MeshCollider::Describe(detail::ShapeGeometry& out) const {
    if (m_mesh == nullptr) {
        out.kind = detail::ShapeGeometry::Kind::None;
        return;
    }
    const Transform& t = transform();
    out.kind = detail::ShapeGeometry::Kind::Mesh;
    out.centre = t.position();
    out.rotation = t.rotation();
    // Borrowed, not shared: the pointer is good only while something, such as m_mesh, still owns
    // the mesh. The vertices stay unscaled, so the scale travels beside them.
    out.mesh = m_mesh.get();
    out.scale = t.lossyScale();
    out.convex = m_convex;
}

}  // namespace engine
