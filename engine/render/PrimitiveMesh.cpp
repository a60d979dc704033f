/*
 * Builds the built-in shapes as meshes centred on the origin. Create picks a Make function, which
 * fills a Builder with flat grids, surfaces of revolution and discs, and Finish moves the
 * collected arrays into a new Mesh. The helpers append to the same arrays and index from the count
 * at their start, so several can be combined in one shape. Each Builder serves a single mesh,
 * because Finish empties it.
 */
#include "engine/render/PrimitiveMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Collects vertices and triangles; every helper winds its faces clockwise seen from outside.
struct Builder {
    int segments = PrimitiveMesh::kRoundSegments;  // around the y axis
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;

    // Returns the index of the new vertex. Pushing to all three arrays together keeps normals and
    // uv the same length as the vertices.
    int Add(const Vector3& position, const Vector3& normal, const Vector2& texcoord) {
        vertices.push_back(position);
        normals.push_back(normal);
        uv.push_back(texcoord);
        return static_cast<int>(vertices.size()) - 1;
    }

    // A quad (a, up, up + right, right): its face normal is Cross(up, right).
    void Quad(int a, int up, int upRight, int right) {
        // The two triangles share the diagonal from a to upRight. Keeping this order of corners is
        // what makes the face point the right way.
        triangles.insert(triangles.end(), {a, up, upRight, a, upRight, right});
    }

    // A flat grid of size (along `right`) x (along `up`) about `center`, facing Cross(up, right).
    void Grid(const Vector3& center, const Vector3& up, const Vector3& right, int cells) {
        // The lengths of up and right set the size of the grid, so the cross product has to be
        // normalized: for the 10 by 10 plane its length is 100.
        const Vector3 normal = Vector3::Cross(up, right).Normalized();
        const int first = static_cast<int>(vertices.size());
        for (int i = 0; i <= cells; ++i) {
            for (int j = 0; j <= cells; ++j) {
                const float u = static_cast<float>(j) / static_cast<float>(cells);
                const float v = static_cast<float>(i) / static_cast<float>(cells);
                Add(center + right * (u - 0.5f) + up * (v - 0.5f), normal, {u, v});
            }
        }
        // Each row has one more vertex than cells. With 10 cells the stride is 11, so cell (1, 2)
        // starts at first + 13 and the grid has 121 vertices.
        const int row = cells + 1;
        for (int i = 0; i < cells; ++i) {
            for (int j = 0; j < cells; ++j) {
                const int a = first + i * row + j;
                Quad(a, a + row, a + row + 1, a + 1);
            }
        }
    }

    // A surface of revolution about y through the profile points, from the bottom up; each point is
    // (radius, height) with its outward normal in the same (radial, y) plane.
    void Lathe(const std::vector<Vector2>& profile, const std::vector<Vector2>& profileNormals) {
        const int first = static_cast<int>(vertices.size());
        const int rings = static_cast<int>(profile.size());
        for (int i = 0; i < rings; ++i) {
            // The last column repeats the position of the first with u = 1 instead of 0. Sharing
            // one column would squeeze the whole texture backwards into the final segment.
            for (int j = 0; j <= segments; ++j) {
                const float angle = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
                const float c = std::cos(angle);
                const float s = std::sin(angle);
                const Vector2 p = profile[static_cast<size_t>(i)];
                const Vector2 n = profileNormals[static_cast<size_t>(i)];
                Add({p.x * c, p.y, p.x * s}, Vector3(n.x * c, n.y, n.x * s).Normalized(),
                    {static_cast<float>(j) / static_cast<float>(segments),
                     static_cast<float>(i) / static_cast<float>(rings - 1)});
            }
        }
        const int row = segments + 1;
        for (int i = 0; i + 1 < rings; ++i) {
            for (int j = 0; j < segments; ++j) {
                const int a = first + i * row + j;
                // The angle grows from +x towards +z, so at angle 0 up is +y and right is +z, and
                // their cross product is +x, which is outward. Where a profile point has radius 0,
                // one triangle of each quad shrinks to nothing.
                Quad(a, a + row, a + row + 1, a + 1);
            }
        }
    }

    // A disc of `radius` at `height`, facing +y when `up`, else -y.
    void Disc(float radius, float height, bool up) {
        const Vector3 normal = up ? Vector3::Up() : Vector3::Down();
        // The centre has its own vertex, followed directly by the segments + 1 rim vertices, which
        // is why the rim starts at center + 1.
        const int center = Add({0.0f, height, 0.0f}, normal, {0.5f, 0.5f});
        for (int j = 0; j <= segments; ++j) {
            const float angle = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
            Add({radius * std::cos(angle), height, radius * std::sin(angle)}, normal,
                {0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle)});
        }
        for (int j = 0; j < segments; ++j) {
            const int ring = center + 1 + j;
            if (up) {
                // Seen from above, the rim runs the other way round than a clockwise face needs,
                // so the upward disc swaps its two rim vertices.
                triangles.insert(triangles.end(), {center, ring + 1, ring});
            } else {
                triangles.insert(triangles.end(), {center, ring, ring + 1});
            }
        }
    }

    // Points of a half circle of `radius` about (0, centerY), from angle `from` to `to` (radians from the
    // equator, positive up), appended to the profile.
    static void Arc(std::vector<Vector2>& profile, std::vector<Vector2>& normals, float radius, float centerY,
                    float from, float to, int steps) {
        // Both ends are included, giving steps + 1 points. With radius 0.5, centerY -0.5 and angle
        // -PI/2 the first point is (0, -1), the bottom of the capsule.
        for (int i = 0; i <= steps; ++i) {
            const float angle = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
            const Vector2 n{std::cos(angle), std::sin(angle)};
            profile.push_back({radius * n.x, centerY + radius * n.y});
            normals.push_back(n);
        }
    }

    // Vertices go in before triangles, since SetTriangles checks each index against them. It also
    // computes the bounds, so no separate call is needed.
    std::shared_ptr<Mesh> Finish(const char* name) {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetName(name);
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUV(std::move(uv));
        mesh->SetTriangles(std::move(triangles));
        return mesh;
    }
};

std::shared_ptr<Mesh> MakeCube() {
    Builder b;
    const std::array<Vector3, 6> faces{Vector3::Right(), Vector3::Left(),    Vector3::Up(),
                                       Vector3::Down(),  Vector3::Forward(), Vector3::Back()};
    for (const Vector3& normal : faces) {
        // The up vector must not be parallel to the normal, or the cross product below would be
        // zero; the top and bottom faces therefore use forward.
        const Vector3 up = std::fabs(normal.y) > 0.5f ? Vector3::Forward() : Vector3::Up();
        const Vector3 right = Vector3::Cross(normal, up);
        // Each face gets its own four vertices, 24 in all, because a corner shared by three faces
        // could hold only one normal and the edges would look rounded.
        b.Grid(normal * 0.5f, up, right, 1);
    }
    return b.Finish("Cube");
}

// Rings per hemisphere of a sphere or a capsule's end for the segments around: as fine along as around.
int HemisphereRings(int segments) {
    // For 24 segments this gives 8 rings of 11.25 degrees each, against 15 degrees around.
    return std::max(1, segments / 3);
}

std::shared_ptr<Mesh> MakeSphere(int segments) {
    Builder b;
    b.segments = segments;
    std::vector<Vector2> profile, normals;
    // One arc from pole to pole: 24 segments make 16 steps, so 17 rings of 25 vertices, 425 in
    // total.
    Builder::Arc(profile, normals, 0.5f, 0.0f, -Mathf::PI / 2, Mathf::PI / 2, 2 * HemisphereRings(segments));
    b.Lathe(profile, normals);
    return b.Finish("Sphere");
}

std::shared_ptr<Mesh> MakeCapsule(int segments) {
    Builder b;
    b.segments = segments;
    std::vector<Vector2> profile, normals;
    // The lower arc ends at height -0.5 and the upper one starts at 0.5, both with radius 0.5.
    // Lathe joins these two rings into the straight side, so the capsule spans heights -1 to 1.
    Builder::Arc(profile, normals, 0.5f, -0.5f, -Mathf::PI / 2, 0.0f, HemisphereRings(segments));
    Builder::Arc(profile, normals, 0.5f, 0.5f, 0.0f, Mathf::PI / 2, HemisphereRings(segments));
    b.Lathe(profile, normals);
    return b.Finish("Capsule");
}

std::shared_ptr<Mesh> MakeCylinder(int segments) {
    Builder b;
    b.segments = segments;
    // The side has only horizontal normals, and the discs add their own rim vertices with vertical
    // ones, which keeps the edge sharp.
    b.Lathe({{0.5f, -1.0f}, {0.5f, 1.0f}}, {{1.0f, 0.0f}, {1.0f, 0.0f}});
    b.Disc(0.5f, 1.0f, true);
    b.Disc(0.5f, -1.0f, false);
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> MakePlane() {
    Builder b;
    // Forward crossed with right is up, so the plane faces +y. Its 10 cells a side are 1 unit wide
    // each.
    b.Grid(Vector3::Zero(), Vector3::Forward() * 10.0f, Vector3::Right() * 10.0f, 10);
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> MakeQuad() {
    Builder b;
    // Up crossed with right points along -z, so the quad faces backwards.
    b.Grid(Vector3::Zero(), Vector3::Up(), Vector3::Right(), 1);
    return b.Finish("Quad");
}

}  // namespace

std::optional<PrimitiveType> PrimitiveMesh::TypeFromName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, PrimitiveType>, 6> names{{
        {"Sphere", PrimitiveType::Sphere},
        {"Capsule", PrimitiveType::Capsule},
        {"Cylinder", PrimitiveType::Cylinder},
        {"Cube", PrimitiveType::Cube},
        {"Plane", PrimitiveType::Plane},
        {"Quad", PrimitiveType::Quad},
    }};
    // The match is exact and case-sensitive: "Cube" is found, while "cube" gives nullopt.
    for (const auto& [text, type] : names) {
        if (text == name) return type;
    }
    return std::nullopt;
}

std::shared_ptr<Mesh> PrimitiveMesh::Create(PrimitiveType type) {
    return Create(type, kRoundSegments);
}

std::shared_ptr<Mesh> PrimitiveMesh::Create(PrimitiveType type, int segments) {
    // Three segments are the fewest that enclose a volume. The cube, plane and quad ignore the
    // number.
    segments = std::max(3, segments);
    std::shared_ptr<Mesh> mesh;
    switch (type) {
        case PrimitiveType::Sphere:
            mesh = MakeSphere(segments);
            break;
        case PrimitiveType::Capsule:
            mesh = MakeCapsule(segments);
            break;
        case PrimitiveType::Cylinder:
            mesh = MakeCylinder(segments);
            break;
        case PrimitiveType::Cube:
            mesh = MakeCube();
            break;
        case PrimitiveType::Plane:
            mesh = MakePlane();
            break;
        case PrimitiveType::Quad:
            mesh = MakeQuad();
            break;
    }
    // Set last, because the Mesh setters used while building count as geometry changes, which end
    // a mesh's standing as a primitive.
    mesh->m_primitive = type;
    return mesh;
}

}  // namespace engine
