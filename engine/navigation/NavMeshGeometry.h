#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/navigation/NavMeshSourceProvider.h"

namespace engine {

// Geometry given to navigation bakes only: a box, or triangles, in the object's local space.
class NavMeshGeometry final : public Behaviour, public INavMeshSourceProvider {
public:
    NavMeshBuildSourceShape shape = NavMeshBuildSourceShape::Box;
    Vector3 center;                 // m, local: where the box or the mesh's origin sits
    Vector3 size = Vector3::One();  // m, local: the box's full size
    std::vector<Vector3> vertices;  // Mesh: local space
    std::vector<int> indices;       // Mesh: three per triangle, clockwise seen from the walkable side
    int area = 0;                   // 0 walkable, 1 not walkable, 2 jump, ... up to 15

    static void Fields(FieldTable<NavMeshGeometry>& t);
    void CollectNavMeshSources(std::vector<NavMeshBuildSource>& out) const override;
};

}  // namespace engine
