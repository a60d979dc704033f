#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Json.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/Asset.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/PrimitiveType.h"

namespace engine {

class Mesh;

enum class IndexFormat { UInt16, UInt32 };

// One mesh placed by a matrix, for Mesh::CombineMeshes.
struct CombineInstance {
    std::shared_ptr<const Mesh> mesh;
    Matrix4x4 transform = Matrix4x4::Identity();
};

// Triangle geometry in the mesh's local space, metres. Front faces wind clockwise seen from the front.
// Normals, uv and colours are per vertex when present (empty when not).
class Mesh : public Asset {
public:
    Mesh() = default;
    // A copy of the geometry and name; no content path.
    Mesh(const Mesh& source);
    Mesh& operator=(const Mesh&) = delete;

    // The JSON form in content/ (detail/RenderAssetFiles.h, MeshFile); problems go through `reader`.
    static std::shared_ptr<Mesh> FromJson(const Json& json, JsonReader& reader);

    const std::vector<Vector3>& vertices() const { return m_vertices; }
    // Keeps the triangles only when they still index inside the new vertices (else they are cleared, logged).
    void SetVertices(std::vector<Vector3> vertices);
    const std::vector<Vector3>& normals() const { return m_normals; }
    void SetNormals(std::vector<Vector3> normals);
    const std::vector<Vector2>& uv() const { return m_uv; }
    void SetUV(std::vector<Vector2> uv);
    const std::vector<Color>& colors() const { return m_colors; }
    void SetColors(std::vector<Color> colors);
    const std::vector<int>& triangles() const { return m_triangles; }
    // Three indices a triangle, each into the vertices; anything else is logged and changes nothing.
    // Recalculates the bounds.
    bool SetTriangles(std::vector<int> triangles);
    int vertexCount() const { return static_cast<int>(m_vertices.size()); }

    // The box around the vertices as of the last RecalculateBounds or SetTriangles (or as set).
    const Bounds& bounds() const { return m_bounds; }
    void SetBounds(const Bounds& bounds) { m_bounds = bounds; }
    void RecalculateBounds();
    // Each vertex's normal from the area-weighted normals of the triangles using it.
    void RecalculateNormals();
    void Clear();

    // Replaces this mesh by the given meshes, each moved by its matrix when useMatrices (normals by the
    // inverse transpose); a null mesh is skipped with a warning. Normals, uv and colours are kept only when
    // every mesh has them.
    void CombineMeshes(std::span<const CombineInstance> instances, bool useMatrices = true);

    // The built-in shape this mesh was made as (PrimitiveMesh), until its geometry changes; copies keep it.
    std::optional<PrimitiveType> primitive() const { return m_primitive; }

    // Kept for the viewer: meshes over 65535 vertices need UInt32.
    IndexFormat indexFormat = IndexFormat::UInt16;

private:
    friend struct PrimitiveMesh;

    std::vector<Vector3> m_vertices;
    std::vector<Vector3> m_normals;
    std::vector<Vector2> m_uv;
    std::vector<Color> m_colors;
    std::vector<int> m_triangles;
    Bounds m_bounds;
    std::optional<PrimitiveType> m_primitive;
};

}  // namespace engine
