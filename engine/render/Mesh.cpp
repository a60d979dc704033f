/*
 * Stores a mesh's vertex arrays and triangle list, and loads, edits, copies and combines them. The
 * setters keep one firm rule, that every triangle index refers to an existing vertex, while
 * normals, uv and colours of the wrong length only cause a warning. Vertices therefore have to be
 * set before the triangles that use them. Replacing geometry or attributes also resets
 * m_primitive, which only copying carries over.
 */
#include "engine/render/Mesh.h"

#include <filesystem>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/detail/RenderAssetFiles.h"

namespace engine {

namespace {

bool IndicesFit(const std::vector<int>& triangles, size_t vertexCount) {
    for (int index : triangles) {
        // The negative test comes first because the cast would turn -1 into a huge unsigned
        // number.
        if (index < 0 || static_cast<size_t>(index) >= vertexCount) return false;
    }
    return true;
}

template <class T>
void WarnIfCountDiffers(const Mesh& mesh, const std::vector<T>& values, const char* what) {
    // An empty array means the mesh doesn't have that attribute, so it passes without a warning.
    if (!values.empty() && values.size() != mesh.vertices().size()) {
        Log::Warning("Mesh '{}': {} {} for {} vertices", mesh.name(), values.size(), what,
                     mesh.vertices().size());
    }
}

}  // namespace

// Returns nullptr, after reporting through the reader, for an unknown primitive or triangles that
// don't fit. A primitive name takes precedence, and any arrays in the same file are then ignored.
std::shared_ptr<Mesh> Mesh::FromJson(const Json& json, JsonReader& reader) {
    detail::MeshFile file;
    ReadJsonValue(json, file, reader);
    std::shared_ptr<Mesh> mesh;
    if (!file.primitive.empty()) {
        const std::optional<PrimitiveType> type = PrimitiveMesh::TypeFromName(file.primitive);
        if (!type) {
            const JsonPath::Scope field = reader.Field("primitive");
            reader.Problem(fmt::format("'{}' is no primitive (Cube, Sphere, Capsule, Cylinder, Plane, Quad)",
                                       file.primitive),
                           "no mesh");
            return nullptr;
        }
        mesh = PrimitiveMesh::Create(*type);
    } else {
        mesh = std::make_shared<Mesh>();
        // Vertices go in first: the later setters compare their counts with them, and SetTriangles
        // would refuse indices into a mesh that is still empty.
        mesh->SetVertices(std::move(file.vertices));
        mesh->SetUV(std::move(file.uv));
        mesh->SetColors(std::move(file.colors));
        if (!mesh->SetTriangles(std::move(file.triangles))) {
            const JsonPath::Scope field = reader.Field("triangles");
            reader.Problem("the triangles do not fit the vertices", "no mesh");
            return nullptr;
        }
        if (file.normals.empty()) {
            // Has to follow SetTriangles, since the normals are worked out from the triangles.
            mesh->RecalculateNormals();
        } else {
            mesh->SetNormals(std::move(file.normals));
        }
    }
    // Applies to both branches, so a mesh loaded from a primitive is named after its file and not
    // after the shape.
    mesh->SetName(std::filesystem::path(reader.source()).stem().string());
    return mesh;
}

// Triangles survive if they still fit, which lets vertices be moved without setting the indices
// again. The bounds stay as they were until SetTriangles or RecalculateBounds runs.
void Mesh::SetVertices(std::vector<Vector3> vertices) {
    m_vertices = std::move(vertices);
    m_primitive.reset();
    if (!IndicesFit(m_triangles, m_vertices.size())) {
        Log::Error("Mesh '{}': the triangles index past the new {} vertices; triangles cleared", name(),
                   m_vertices.size());
        // Clearing keeps the index rule, on which RecalculateNormals relies when it reads vertices
        // unchecked.
        m_triangles.clear();
    }
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    m_normals = std::move(normals);
    m_primitive.reset();
    WarnIfCountDiffers(*this, m_normals, "normals");
}

void Mesh::SetUV(std::vector<Vector2> uv) {
    m_uv = std::move(uv);
    m_primitive.reset();
    WarnIfCountDiffers(*this, m_uv, "uv");
}

void Mesh::SetColors(std::vector<Color> colors) {
    m_colors = std::move(colors);
    m_primitive.reset();
    WarnIfCountDiffers(*this, m_colors, "colours");
}

// Both checks run before anything is stored, so a refused list leaves the mesh as it was. Seven
// indices fail the first check; index 4 in a mesh of 4 vertices fails the second. An empty list
// passes and removes all triangles.
bool Mesh::SetTriangles(std::vector<int> triangles) {
    if (triangles.size() % 3 != 0) {
        Log::Error("Mesh '{}': {} triangle indices is not a multiple of 3; triangles unchanged", name(),
                   triangles.size());
        return false;
    }
    if (!IndicesFit(triangles, m_vertices.size())) {
        Log::Error("Mesh '{}': a triangle index is outside the {} vertices; triangles unchanged", name(),
                   m_vertices.size());
        return false;
    }
    m_triangles = std::move(triangles);
    m_primitive.reset();
    RecalculateBounds();
    return true;
}

void Mesh::RecalculateBounds() {
    if (m_vertices.empty()) {
        m_bounds = Bounds();
        return;
    }
    // Starts as a zero-size box on the first vertex. Growing a default box instead could pull in a
    // point that isn't part of the mesh.
    m_bounds = Bounds(m_vertices.front(), Vector3::Zero());
    for (const Vector3& vertex : m_vertices)
        m_bounds.Encapsulate(vertex);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(m_vertices.size(), Vector3::Zero());
    // Writing the test as i + 2 < size avoids subtracting from an unsigned size, which would wrap
    // round for an empty list.
    for (size_t i = 0; i + 2 < m_triangles.size(); i += 3) {
        const auto a = static_cast<size_t>(m_triangles[i]);
        const auto b = static_cast<size_t>(m_triangles[i + 1]);
        const auto c = static_cast<size_t>(m_triangles[i + 2]);
        // The cross product is left at its full length, twice the triangle's area, so larger faces
        // weigh more in a shared vertex's normal. For (0,0,0), (2,0,0), (0,2,0) it is (0,0,4), and
        // the area is 2.
        const Vector3 face = Vector3::Cross(m_vertices[b] - m_vertices[a], m_vertices[c] - m_vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& normal : normals)
        normal = normal.Normalized();
    m_normals = std::move(normals);
    m_primitive.reset();
}

void Mesh::Clear() {
    m_vertices.clear();
    m_normals.clear();
    m_uv.clear();
    m_colors.clear();
    m_triangles.clear();
    m_bounds = Bounds();
    m_primitive.reset();
}

// Copies all arrays, so editing the copy leaves the source alone. Asset starts afresh and only the
// name is carried over.
Mesh::Mesh(const Mesh& source)
    : Asset(),
      indexFormat(source.indexFormat),
      m_vertices(source.m_vertices),
      m_normals(source.m_normals),
      m_uv(source.m_uv),
      m_colors(source.m_colors),
      m_triangles(source.m_triangles),
      m_bounds(source.m_bounds),
      m_primitive(source.m_primitive) {
    SetName(source.name());
}

// Replaces this mesh's contents with all instances joined in order. Entries without a mesh are
// skipped with a warning, and an empty span leaves an empty mesh.
void Mesh::CombineMeshes(std::span<const CombineInstance> instances, bool useMatrices) {
    bool allNormals = true;
    bool allUv = true;
    bool allColors = true;
    for (const CombineInstance& instance : instances) {
        if (!instance.mesh) continue;
        const size_t count = instance.mesh->m_vertices.size();
        // An attribute is kept only if every mesh has one value per vertex. If one of three meshes
        // lacks uv, the result has none, because a partial array would no longer line up with the
        // vertices.
        allNormals = allNormals && instance.mesh->m_normals.size() == count;
        allUv = allUv && instance.mesh->m_uv.size() == count;
        allColors = allColors && instance.mesh->m_colors.size() == count;
    }
    // Built aside first: this mesh may be one of the instances.
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<int> triangles;
    for (size_t n = 0; n < instances.size(); ++n) {
        const Mesh* mesh = instances[n].mesh.get();
        if (!mesh) {
            Log::Warning("Mesh '{}': CombineMeshes entry {} has no mesh; skipped", name(), n);
            continue;
        }
        const Matrix4x4& matrix = instances[n].transform;
        // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2
        // turns a normal along (1, 1, 0) into (0.5, 1, 0) before it is normalised.
        const Matrix4x4 normalMatrix = matrix.Inverse().Transpose();
        // Taken before this mesh's vertices are added, so it is the shift for its indices: after a
        // first mesh of 24 vertices, index 0 of the second becomes 24.
        const int base = static_cast<int>(vertices.size());
        for (const Vector3& vertex : mesh->m_vertices) {
            vertices.push_back(useMatrices ? matrix.MultiplyPoint3x4(vertex) : vertex);
        }
        if (allNormals) {
            for (const Vector3& normal : mesh->m_normals) {
                normals.push_back(useMatrices ? normalMatrix.MultiplyVector(normal).Normalized() : normal);
            }
        }
        if (allUv) uv.insert(uv.end(), mesh->m_uv.begin(), mesh->m_uv.end());
        if (allColors) colors.insert(colors.end(), mesh->m_colors.begin(), mesh->m_colors.end());
        for (int index : mesh->m_triangles)
            triangles.push_back(base + index);
    }
    // Only from here on is this mesh changed, once all instances have been read. The arrays are
    // assigned directly, since the shifted indices already fit the joined vertices.
    m_vertices = std::move(vertices);
    m_normals = allNormals ? std::move(normals) : std::vector<Vector3>{};
    m_uv = allUv ? std::move(uv) : std::vector<Vector2>{};
    m_colors = allColors ? std::move(colors) : std::vector<Color>{};
    m_triangles = std::move(triangles);
    m_primitive.reset();
    RecalculateBounds();
}

}  // namespace engine
