#pragma once

#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// Triangles in a mesh's local space (m), three vertex indices a triangle.
struct CollisionMesh {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
};

// A collider made of a mesh in its object's local space (scaled with it). Non-convex meshes are for static
// level geometry (and kinematic bodies): they collide as surfaces, with no inside. A convex one stands for
// the hull of its vertices, and is what a dynamic body needs (a non-convex mesh on a dynamic body is taken as
// its hull, with a warning). Queries report the triangle a non-convex mesh is hit on.
class MeshCollider final : public Collider {
public:
    const std::shared_ptr<const CollisionMesh>& mesh() const { return m_mesh; }
    // Checks every index; a mesh with an index outside its vertices, or a count that is not a multiple of 3,
    // is refused with an error and the collider keeps its mesh. nullptr leaves it without a shape.
    bool SetMesh(std::shared_ptr<const CollisionMesh> mesh);
    bool convex() const { return m_convex; }
    void SetConvex(bool convex);

    static void Fields(FieldTable<MeshCollider>& t);

private:
    void Describe(detail::ShapeGeometry& out) const override;

    std::shared_ptr<const CollisionMesh> m_mesh;
    bool m_convex = false;
};

}  // namespace engine
