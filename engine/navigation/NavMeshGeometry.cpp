/*
 * Describes the component's shape as one bake source, placed by the object's transform.
 */
#include "engine/navigation/NavMeshGeometry.h"

#include "engine/core/Transform.h"

namespace engine {

void NavMeshGeometry::Fields(FieldTable<NavMeshGeometry>& t) {
    t.Add("shape", &NavMeshGeometry::shape);
    t.Add("center", &NavMeshGeometry::center);
    t.Add("size", &NavMeshGeometry::size);
    t.Add("vertices", &NavMeshGeometry::vertices);
    t.Add("indices", &NavMeshGeometry::indices);
    t.Add("area", &NavMeshGeometry::area).Range(0.0, 15.0);
}

void NavMeshGeometry::CollectNavMeshSources(std::vector<NavMeshBuildSource>& out) const {
    NavMeshBuildSource source;
    source.shape = shape;
    // The centre offset applies first, in local space, so the object's rotation and scale act on
    // it too.
    source.transform = transform().localToWorldMatrix() * Matrix4x4::Translate(center);
    source.size = size;
    // Spans over this component's own vectors: they must not change until the bake is done.
    source.vertices = vertices;
    source.indices = indices;
    source.area = area;
    out.push_back(source);
}

}  // namespace engine
