/*
 * Checks the edges taken from a navigation mesh: which ones count as its boundary, when two are
 * equal, how far a point is from their line and which way they face. The first tests feed
 * CreateEdges hand-made triangle lists, and the last one feeds it the triangulation of a baked
 * floor. An edge from the set carries its end points; the normal, length and rotation are read
 * after ComputeDerivedData has run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSurface.h"
#include "game/world/NavEdge.h"
#include "tests/game/world/NavTestLevel.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using engine::Vector3;

// Five corners in the ground plane: 1-2 is the edge the triangles below share.
engine::NavMeshTriangulation Triangles(std::vector<int> indices) {
    engine::NavMeshTriangulation t;
    t.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}, {-1, 0, 1}};
    t.indices = std::move(indices);
    // There is one area per whole triangle: five indices give 5 / 3 = 1 area, and the two left
    // over belong to no triangle.
    t.areas.assign(t.indices.size() / 3, 0);
    return t;
}

struct BoundaryCase {
    const char* name;
    std::vector<int> indices;
    int edges;
    // Whether edge 1-2 is expected in the result.
    bool sharedEdgeStays;
};

class Boundary : public ::testing::TestWithParam<BoundaryCase> {};

TEST_P(Boundary, KeepsTheEdgesUsedByAnOddNumberOfTriangles) {
    const engine::NavMeshTriangulation t = Triangles(GetParam().indices);
    const NavEdgeSet edges = NavEdge::CreateEdges(t);
    EXPECT_EQ(static_cast<int>(edges.size()), GetParam().edges);
    EXPECT_EQ(edges.count(NavEdge::TriangleToEdge(t, 1, 2)) == 1, GetParam().sharedEdgeStays);
}

// An edge drops out when its uses pair up. Two triangles have six sides; the shared edge takes up
// two of them and vanishes, leaving 4. Three triangles have nine sides; the shared edge takes up
// three and stays once, giving 6 + 1 = 7. Index 9 is out of range because there are only five
// vertices.
INSTANTIATE_TEST_SUITE_P(
    Triangles, Boundary,
    ::testing::Values(BoundaryCase{"OneTriangle", {0, 1, 2}, 3, true},
                      BoundaryCase{"SharedInOppositeDirections", {0, 1, 2, 2, 1, 3}, 4, false},
                      BoundaryCase{"SharedInTheSameDirection", {0, 1, 2, 1, 2, 3}, 4, false},
                      BoundaryCase{"SharedByThree", {0, 1, 2, 2, 1, 3, 1, 2, 4}, 7, true},
                      BoundaryCase{"TrailingIndicesAreNoTriangle", {0, 1, 2, 3, 4}, 3, true},
                      BoundaryCase{"AnIndexOutsideTheVerticesDropsItsTriangle", {0, 1, 2, 2, 1, 9}, 3, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NavEdgeIdentity, EitherOrderOfTheEndsIsTheSameEdgeWithTheSameHash) {
    const NavEdge ab{{1, 2, 3}, {4, 5, 6}};
    const NavEdge ba{{4, 5, 6}, {1, 2, 3}};
    const NavEdge other{{1, 2, 3}, {4, 5, 7}};
    EXPECT_EQ(ab, ba);
    EXPECT_EQ(NavEdgeHash{}(ab), NavEdgeHash{}(ba));
    EXPECT_FALSE(ab == other);
}

TEST(NavEdgeLine, DistanceIsToTheInfiniteLineAndOnEdgeMeansUnderAMillimetreSquared) {
    const Vector3 a{0, 0, 0}, b{2, 0, 0};
    EXPECT_FLOAT_EQ(NavEdge::DistanceSqToPointOnLine(a, b, {5, 0, 0}), 0.0f);  // beyond the end
    EXPECT_FLOAT_EQ(NavEdge::DistanceSqToPointOnLine(a, b, {1, 2, 0}), 4.0f);
    // The point is off the x axis by -1 in y and 1 in z, so the squared distance is 1 + 1 = 2.
    EXPECT_FLOAT_EQ(NavEdge::DistanceSqToPointOnLine(a, b, {1, -1, 1}), 2.0f);
    EXPECT_FLOAT_EQ(NavEdge::DistanceSqToPointOnLine(a, a, {0, 3, 4}), 25.0f);  // a point for a line

    const NavEdge edge{a, b};
    // The limit is on the squared distance: 0.03 squared is 0.0009 and passes, while 0.04 squared
    // is 0.0016 and does not. The x of -3 lies beyond the edge's end, which does not matter for a
    // line.
    EXPECT_TRUE(edge.IsPointOnEdge({-3, 0.03f, 0}));
    EXPECT_FALSE(edge.IsPointOnEdge({1, 0, 0.04f}));
    EXPECT_EQ(edge.GetMidpoint(), Vector3(1, 0, 0));
}

TEST(NavEdgeSide, TheNormalOfEveryBoundaryEdgeOfAFloorPointsAwayFromIt) {
    test::TestWorld world;
    engine::GameObject& level = world.Spawn("Level");
    level.AddComponent<engine::NavMeshSurface>();
    worldtest::AddFloor(level, "Floor", 0, 0, 10, 6);
    ASSERT_TRUE(level.GetComponent<engine::NavMeshSurface>()->BuildNavMesh());

    const NavEdgeSet edges = NavEdge::CreateEdges(engine::NavMesh::CalculateTriangulation());
    // A side of the floor may be split into several edges, so four is the least and not the exact
    // count.
    ASSERT_GE(edges.size(), 4u);
    const Vector3 centre{5, 0, 3};
    for (NavEdge edge : edges) {
        edge.ComputeDerivedData();
        // The floor is a convex rectangle around this centre, so a normal that faces outward has a
        // positive dot product with this vector.
        const Vector3 outward = edge.GetMidpoint() - centre;
        EXPECT_GT(Vector3::Dot(edge.m_Normal, outward), 0.0f)
            << "edge at " << edge.GetMidpoint().x << ", " << edge.GetMidpoint().z;
        EXPECT_NEAR(edge.m_Normal.y, 0.0f, 1e-6f);
        EXPECT_NEAR(edge.m_Length, Vector3::Distance(edge.m_StartPos, edge.m_EndPos), 1e-5f);
        // Both vectors have length one, so a dot product of 1 means that the rotation turns
        // forward onto the normal.
        EXPECT_NEAR(Vector3::Dot(edge.m_Away * Vector3::Forward(), edge.m_Normal), 1.0f, 1e-4f);
    }
}

}  // namespace
}  // namespace game
