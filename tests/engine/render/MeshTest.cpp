/*
 * Checks the built-in shapes, the mesh operations that edit or combine geometry, and the filter
 * component that hands out a private copy of a mesh. A parameterized suite walks the triangles of
 * each shape to verify size and winding. Other tests follow the mark that says which built-in
 * shape a mesh is, and the rules that keep triangle indices within the vertices. Refused input is
 * observed both through return values and through the test world's log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/render/CreatePrimitive.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PrimitiveMesh.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct ShapeCase {
    PrimitiveType type;
    Vector3 size;
    // Cases that leave this out use the full detail of round shapes.
    int segments = PrimitiveMesh::kRoundSegments;
    friend void PrintTo(const ShapeCase& c, std::ostream* out) {
        // Indexed by the enum's numeric value, so the names must stay in the enumerators' order.
        constexpr const char* kNames[] = {"Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad"};
        *out << kNames[static_cast<int>(c.type)] << " of " << c.segments << " segments";
    }
};

class Primitive : public ::testing::TestWithParam<ShapeCase> {};

// Winding is tested by the cross product of two triangle edges, which must point away from the
// shape's middle. That works because the solids are convex and centred on the origin, as the
// bounds check confirms first.
TEST_P(Primitive, HasItsSizeAndEveryFaceLooksOutwards) {
    const std::shared_ptr<Mesh> mesh = PrimitiveMesh::Create(GetParam().type, GetParam().segments);
    EXPECT_EQ(mesh->primitive(), GetParam().type);
    EXPECT_EQ(mesh->bounds().center, Vector3::Zero());
    const Vector3 size = mesh->bounds().size();
    EXPECT_NEAR(size.x, GetParam().size.x, 1e-4f);
    EXPECT_NEAR(size.y, GetParam().size.y, 1e-4f);
    EXPECT_NEAR(size.z, GetParam().size.z, 1e-4f);
    ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
    ASSERT_EQ(mesh->uv().size(), mesh->vertices().size());
    const auto& v = mesh->vertices();
    const auto& t = mesh->triangles();
    // The plane and the quad have no thickness and pass through the origin, so a triangle's
    // centroid lies in its own plane and its dot product with the face would be 0. For these the
    // stored normal serves as the outward direction.
    const bool flat = GetParam().size.y == 0.0f || GetParam().size.z == 0.0f;
    for (size_t i = 0; i < t.size(); i += 3) {
        const Vector3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
        const Vector3 face = Vector3::Cross(b - a, c - a);
        // Triangles that collapse to almost no area have no usable direction and would fail the
        // strict comparison below.
        if (face.SqrMagnitude() < 1e-12f) continue;  // the poles of round shapes
        const Vector3 outward = flat ? mesh->normals()[t[i]] : (a + b + c) / 3.0f;
        EXPECT_GT(Vector3::Dot(face, outward), 0.0f) << "triangle " << i / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, Primitive,
                         ::testing::Values(ShapeCase{PrimitiveType::Cube, {1, 1, 1}},
                                           ShapeCase{PrimitiveType::Sphere, {1, 1, 1}},
                                           ShapeCase{PrimitiveType::Capsule, {1, 2, 1}},
                                           ShapeCase{PrimitiveType::Cylinder, {1, 2, 1}},
                                           ShapeCase{PrimitiveType::Plane, {10, 0, 10}},
                                           ShapeCase{PrimitiveType::Quad, {1, 1, 0}},
                                           ShapeCase{PrimitiveType::Sphere, {1, 1, 1}, 8},
                                           ShapeCase{PrimitiveType::Capsule, {1, 2, 1}, 8},
                                           ShapeCase{PrimitiveType::Cylinder, {1, 2, 1}, 12}));

TEST(PrimitiveMesh, FewerSegmentsMakeFewerTrianglesOfTheSameShape) {
    for (const PrimitiveType type :
         {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder}) {
        const auto full = PrimitiveMesh::Create(type);
        const auto coarse = PrimitiveMesh::Create(type, 8);
        // Eight segments must save more than half the triangles, while the bounds stay exactly
        // equal.
        EXPECT_LT(coarse->triangles().size() * 2, full->triangles().size());
        EXPECT_EQ(coarse->bounds().size(), full->bounds().size());
    }
    // A cube has no round parts, so the segment count makes no difference.
    EXPECT_EQ(PrimitiveMesh::Create(PrimitiveType::Cube, 8)->triangles().size(),
              PrimitiveMesh::Create(PrimitiveType::Cube)->triangles().size());
}

// Anything that replaces part of a built-in shape's geometry makes it a mesh of its own; a copy is the same
// shape still.
TEST(Mesh, KnowsItsBuiltInShapeUntilItsGeometryChanges) {
    // The setters for vertices, normals, uv and triangles are handed the mesh's own data, so
    // calling them is enough to lose the mark even when no value changes. Combining a single
    // sphere loses it too.
    const std::vector<std::pair<const char*, std::function<void(Mesh&)>>> changes = {
        {"SetVertices", [](Mesh& m) { m.SetVertices(m.vertices()); }},
        {"SetNormals", [](Mesh& m) { m.SetNormals(m.normals()); }},
        {"SetUV", [](Mesh& m) { m.SetUV(m.uv()); }},
        {"SetColors", [](Mesh& m) { m.SetColors(std::vector<Color>(m.vertices().size(), Color::Red())); }},
        {"SetTriangles", [](Mesh& m) { m.SetTriangles(m.triangles()); }},
        {"RecalculateNormals", [](Mesh& m) { m.RecalculateNormals(); }},
        {"Clear", [](Mesh& m) { m.Clear(); }},
        {"CombineMeshes",
         [](Mesh& m) {
             const std::vector<CombineInstance> parts{{PrimitiveMesh::Create(PrimitiveType::Sphere)}};
             m.CombineMeshes(parts);
         }},
    };
    for (const auto& [name, change] : changes) {
        // A fresh sphere for each change; a reused one would have lost its mark in the first round
        // and hide later failures.
        const std::shared_ptr<Mesh> mesh = PrimitiveMesh::Create(PrimitiveType::Sphere);
        change(*mesh);
        EXPECT_EQ(mesh->primitive(), std::nullopt) << name;
    }
    const std::shared_ptr<Mesh> sphere = PrimitiveMesh::Create(PrimitiveType::Sphere);
    sphere->SetName("Ball");
    // Renaming and recomputing the bounds leave the geometry alone, so the mark survives them and
    // the copy below.
    sphere->RecalculateBounds();
    EXPECT_EQ(Mesh(*sphere).primitive(), PrimitiveType::Sphere);
}

TEST(PrimitiveMesh, NamesMapToTypes) {
    EXPECT_EQ(PrimitiveMesh::TypeFromName("Capsule"), PrimitiveType::Capsule);
    // Names are case-sensitive, and an unknown one gives an empty optional.
    EXPECT_EQ(PrimitiveMesh::TypeFromName("cube"), std::nullopt);
}

TEST(Mesh, CombineMeshesMovesEachPartByItsMatrixAndKeepsIndicesApart) {
    test::TestWorld world;
    std::shared_ptr<const Mesh> quad = PrimitiveMesh::Create(PrimitiveType::Quad);
    // The second quad stands edge-on to x after its turn, so it adds no width there. The third
    // entry has no mesh and must be skipped with a warning that gives its zero-based position,
    // without spoiling the others.
    const CombineInstance parts[] = {
        {quad, Matrix4x4::Translate({-5, 0, 0})},
        {quad, Matrix4x4::TRS({5, 0, 0}, Quaternion::Euler(0, 90, 0), Vector3::One())},
        {nullptr, Matrix4x4::Identity()},
    };
    Mesh combined;
    combined.CombineMeshes(parts);
    EXPECT_EQ(combined.vertexCount(), 8);
    EXPECT_EQ(combined.triangles().size(), 12u);
    // Indices 6 to 11 belong to the second quad. They are raised by the 4 vertices of the first,
    // so its initial index 0 becomes 4.
    EXPECT_EQ(combined.triangles()[6], 4);
    // The first quad reaches half a unit left of -5, while the turned one stays at x = 5 exactly.
    EXPECT_NEAR(combined.bounds().min().x, -5.5f, 1e-5f);
    EXPECT_NEAR(combined.bounds().max().x, 5.0f, 1e-5f);
    EXPECT_EQ(combined.normals()[4], Vector3(-1, 0, 0));  // -z turned 90 degrees about y
    EXPECT_THAT(world.log().Warnings(), ElementsAre(HasSubstr("entry 2 has no mesh")));
}

TEST(Mesh, TrianglesThatDoNotFitTheVerticesAreRefused) {
    test::TestWorld world;
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    // Two indices make no whole triangle, and in the next call index 3 is past the last of three
    // vertices. Both calls return false and log an error.
    EXPECT_FALSE(mesh.SetTriangles({0, 1}));
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 3}));
    EXPECT_TRUE(mesh.SetTriangles({0, 1, 2}));
    mesh.RecalculateNormals();
    // The edges (0, 1, 0) and (1, 0, 0) cross to (0, 0, -1), so this order of vertices faces -z.
    EXPECT_EQ(mesh.normals()[0], Vector3(0, 0, -1));
    // Shrinking to one vertex leaves the stored indices out of range. The mesh drops its triangles
    // and logs the third error.
    mesh.SetVertices({{0, 0, 0}});
    EXPECT_TRUE(mesh.triangles().empty());
    EXPECT_EQ(world.log().Errors().size(), 3u);
}

TEST(MeshFilter, MeshGivesTheFilterItsOwnCopy) {
    test::TestWorld world;
    GameObject* a = CreatePrimitive(PrimitiveType::Cube);
    GameObject* b = CreatePrimitive(PrimitiveType::Cube);
    std::shared_ptr<const Mesh> shared = a->GetComponent<MeshFilter>()->sharedMesh;
    // Both filters now point at one mesh, so the edit below would reach the first cube if mesh()
    // did not copy.
    b->GetComponent<MeshFilter>()->sharedMesh = shared;
    Mesh& own = b->GetComponent<MeshFilter>()->mesh();
    own.SetVertices({});
    // A cube has 4 vertices for each of its 6 faces, so that corners can carry different normals;
    // the shared mesh still holds all 24 after the copy is emptied.
    EXPECT_EQ(shared->vertexCount(), 24);
    // The copy is made once: a second call returns the same object, which has also become the
    // filter's shared mesh.
    EXPECT_EQ(&b->GetComponent<MeshFilter>()->mesh(), &own);
    EXPECT_EQ(b->GetComponent<MeshFilter>()->sharedMesh.get(), &own);
    EXPECT_EQ(own.name(), "Cube Instance");
}

}  // namespace
}  // namespace engine
