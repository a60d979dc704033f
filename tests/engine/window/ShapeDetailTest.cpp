/*
 * Checks which mesh ShapeDetail hands back for a given radius on the screen: a coarser build for a
 * small round primitive, or the caller's own mesh when it is large or cannot be swapped. For
 * returns a reference, so the tests compare addresses to tell the mesh itself from a replacement.
 */
#include "engine/window/detail/ShapeDetail.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/PrimitiveMesh.h"

namespace engine::detail {
namespace {

class RoundShape : public ::testing::TestWithParam<PrimitiveType> {
protected:
    ShapeDetail detail;
    // The parameter is set before the fixture is constructed, so an initializer may read it.
    std::shared_ptr<Mesh> full = PrimitiveMesh::Create(GetParam());
};

TEST_P(RoundShape, SmallerOnScreenDrawsFewerTrianglesAndNearDrawsTheMeshItself) {
    EXPECT_EQ(&detail.For(*full, 200.0f), full.get());
    size_t previous = 0;
    for (const float radius : {1.0f, 10.0f, 20.0f, 40.0f}) {
        const Mesh& drawn = detail.For(*full, radius);
        EXPECT_EQ(drawn.primitive(), GetParam()) << radius;
        // Equal counts are allowed because neighbouring radii may share one build.
        EXPECT_GE(drawn.triangles().size(), previous) << radius;
        EXPECT_EQ(drawn.bounds().size(), full->bounds().size()) << radius;
        previous = drawn.triangles().size();
    }
    EXPECT_LT(detail.For(*full, 1.0f).triangles().size() * 2, full->triangles().size());
    EXPECT_EQ(&detail.For(*full, 1.0f), &detail.For(*full, 2.0f));  // one build kept for each detail
}

// Between two neighbouring vertices of the widest ring the outline cuts inside the true circle; drawn at its
// radius on the screen a coarse build stays within half a pixel of it.
TEST_P(RoundShape, CoarseOutlineStaysWithinHalfAPixelOfTheCircle) {
    for (float radius = 1.0f; radius <= 60.0f; radius += 0.5f) {
        const Mesh& drawn = detail.For(*full, radius);
        // Once the full mesh itself is drawn, the half pixel bound no longer applies.
        if (&drawn == full.get()) continue;
        const auto& v = drawn.vertices();
        const auto& t = drawn.triangles();
        float widest = 0.0f;
        for (const Vector3& p : v)
            widest = std::max(widest, std::hypot(p.x, p.z));
        // Starts at the ring's radius, so finding no ring edge leaves the two equal and fails the
        // ASSERT_LT below instead of passing unnoticed.
        float inner = widest;
        for (size_t i = 0; i < t.size(); i += 3) {
            for (size_t k = 0; k < 3; ++k) {
                const Vector3 a = v[t[i + k]], b = v[t[i + (k + 1) % 3]];
                const bool onWidestRing = std::fabs(a.y - b.y) < 1e-5f &&
                                          std::hypot(a.x, a.z) > widest - 1e-5f &&
                                          std::hypot(b.x, b.z) > widest - 1e-5f;
                // An edge of the ring is nearest the axis at its midpoint. With 12 edges that is
                // cos(15 degrees) = 0.966 of the radius, a gap of 0.034, or 0.34 pixels at a
                // screen radius of 10.
                if (onWidestRing) inner = std::min(inner, std::hypot((a.x + b.x) * 0.5f, (a.z + b.z) * 0.5f));
            }
        }
        ASSERT_LT(inner, widest) << "no edge round the widest ring at " << radius;
        EXPECT_LE((widest - inner) / widest * radius, 0.5f) << radius;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, RoundShape,
                         ::testing::Values(PrimitiveType::Sphere, PrimitiveType::Capsule,
                                           PrimitiveType::Cylinder));

TEST(ShapeDetail, OtherMeshesAndChangedShapesAreDrawnAsTheyAre) {
    ShapeDetail detail;
    const auto cube = PrimitiveMesh::Create(PrimitiveType::Cube);
    const auto painted = PrimitiveMesh::Create(PrimitiveType::Sphere);
    // Vertex colours make this sphere differ from the stock one, so a coarse stock build could not
    // stand in for it.
    painted->SetColors(std::vector<Color>(painted->vertices().size(), Color::Red()));
    Mesh plain;
    plain.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    plain.SetTriangles({0, 1, 2});
    for (const Mesh* mesh : std::vector<const Mesh*>{cube.get(), painted.get(), &plain})
        EXPECT_EQ(&detail.For(*mesh, 1.0f), mesh);
}

}  // namespace
}  // namespace engine::detail
