/*
 * Bakes small floors, walls and ramps into navigation meshes, adds them to the world and checks
 * what paths, nearest-point samples, rays, triangulations and links report. Fixtures put shared
 * geometry in place before a test body runs, and the bodies then query it through static NavMesh
 * calls, so the mesh lives in shared state and a handle serves to remove data again. Expected
 * positions follow from the geometry: the mesh stops an agent radius, usually 0.5 m, short of
 * walls and drops, and tolerances leave room for the bake's cells. The closing tests give the
 * baker broken or empty input and read the captured log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/LogCapture.h"
#include "tests/engine/navigation/NavTestGeometry.h"

namespace engine {
namespace {

using navtest::Box;
using navtest::Floor;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class NavMeshQuery : public navtest::NavWorldTest {};
class NavMeshBake : public navtest::NavWorldTest {};

// A 20 m square floor with a wall 2 m thick and 10 m long across its middle (x -1..1, z -5..5).
class WalledFloor : public navtest::NavWorldTest {
protected:
    void SetUp() override {
        // An override replaces the base SetUp, so the base version has to be called by hand, ahead
        // of adding data.
        NavWorldTest::SetUp();
        instance =
            NavMesh::AddNavMeshData(navtest::Bake({Floor(-10, -10, 10, 10), Box({0, 1, 0}, {2, 2, 10})}));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can take the
        // mesh as present.
        ASSERT_TRUE(instance.valid());
    }
    // The strict comparisons leave the faces themselves outside, so a path touching x = 1 does not
    // count as crossing.
    static bool InsideWall(const Vector3& p) { return std::fabs(p.x) < 1.0f && std::fabs(p.z) < 5.0f; }

    NavMeshDataInstance instance;
    NavMeshPath path;
};

TEST_F(WalledFloor, PathGoesRoundTheWall) {
    ASSERT_EQ(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path), PathStatus::Complete);
    const auto corners = path.corners();
    // A detour needs at least one turn between its two ends, hence three corners. Stopping here
    // also keeps front() and back() off an empty list.
    ASSERT_GE(corners.size(), 3u);
    EXPECT_LT(navtest::Horizontal(corners.front(), {-5, 0, 0}), 0.05f);
    EXPECT_LT(navtest::Horizontal(corners.back(), {5, 0, 0}), 0.05f);
    for (size_t i = 1; i < corners.size(); ++i) {
        // About a hundred samples per segment: on a leg of 7.4 m that is one every 7 cm, far finer
        // than the 2 m wall.
        for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
            const Vector3 p = Vector3::Lerp(corners[i - 1], corners[i], t);
            EXPECT_FALSE(InsideWall(p)) << "segment " << i << " crosses the wall at " << p.x << ", " << p.z;
        }
    }
    // Round the end of the wall (z = ±5) and its agent-radius margin: well over the straight 10 m.
    EXPECT_GT(navtest::Length(corners), 2.0f * std::sqrt(5.0f * 5.0f + 5.5f * 5.5f) - 0.5f);
}

TEST_F(WalledFloor, CornersCopyIntoAShortBufferFromTheStart) {
    ASSERT_EQ(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path), PathStatus::Complete);
    Vector3 buffer[2];
    // The path has three or more corners and the buffer holds two. The call fills what fits and
    // returns the number written, not the path's full count.
    ASSERT_EQ(path.GetCornersNonAlloc(buffer), 2);
    EXPECT_EQ(buffer[0], path.corners()[0]);
    EXPECT_EQ(buffer[1], path.corners()[1]);
}

TEST_F(WalledFloor, PathToAPointFarOffTheMeshIsInvalidAndEmpty) {
    // Fills the path first, so that the empty corners below prove that a failed query clears an
    // earlier result. The second target hangs 30 m above the floor.
    ASSERT_EQ(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path), PathStatus::Complete);
    EXPECT_EQ(NavMesh::CalculatePath({-5, 0, 0}, {5, 30, 0}, NavMesh::AllAreas, path), PathStatus::Invalid);
    EXPECT_THAT(path.corners(), IsEmpty());
    EXPECT_EQ(path.status(), PathStatus::Invalid);
}

TEST_F(WalledFloor, RaycastStopsAtTheWallAndRunsFreeBesideIt) {
    NavMeshHit hit;
    // Raycast returns true when something stops the ray. From x = -5 to the mesh edge at x = -1.5
    // is 3.5 m, and the normal points back towards the start.
    EXPECT_TRUE(NavMesh::Raycast({-5, 0, 0}, {5, 0, 0}, hit, NavMesh::AllAreas));
    EXPECT_TRUE(hit.hit);
    // The mesh ends an agent radius (0.5 m) before the wall's face at x = -1.
    EXPECT_NEAR(hit.position.x, -1.5f, 0.2f);
    EXPECT_NEAR(hit.position.z, 0.0f, 0.01f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 0.05f);
    EXPECT_NEAR(hit.distance, 3.5f, 0.2f);

    // At z = 7 the ray clears the wall's end at z = 5 and its 0.5 m margin. A free ray still fills
    // the hit: the flag is false and the position is the ray's end.
    EXPECT_FALSE(NavMesh::Raycast({-5, 0, 7}, {5, 0, 7}, hit, NavMesh::AllAreas));
    EXPECT_FALSE(hit.hit);
    EXPECT_LT(navtest::Horizontal(hit.position, {5, 0, 7}), 0.01f);
}

TEST_F(WalledFloor, RemovedDataLeavesNothingToFindAndCanBeAddedAgain) {
    NavMeshHit hit;
    NavMesh::RemoveNavMeshData(instance);
    EXPECT_FALSE(instance.valid());
    EXPECT_FALSE(NavMesh::SamplePosition({-5, 0, 0}, hit, 1.0f, NavMesh::AllAreas));
    EXPECT_EQ(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path), PathStatus::Invalid);
    NavMesh::RemoveNavMeshData(instance);  // a second removal does nothing

    const NavMeshDataInstance again = NavMesh::AddNavMeshData(navtest::Bake({Floor(-10, -10, 10, 10)}));
    EXPECT_TRUE(again.valid());
    // The new handle must differ from the old one, or a stale handle would name the new data.
    EXPECT_NE(again, instance);
    EXPECT_TRUE(NavMesh::SamplePosition({-5, 0, 0}, hit, 1.0f, NavMesh::AllAreas));
}

struct SampleCase {
    const char* name;
    Vector3 query;
    float maxDistance;
    bool found;
    Vector3 expected;  // when found, within 0.1 m
    // GoogleTest finds this friend by argument-dependent lookup and prints the case's name instead
    // of the struct's raw bytes.
    friend void PrintTo(const SampleCase& c, std::ostream* out) { *out << c.name; }
};
class SamplePositionNearTheWall : public WalledFloor, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(SamplePositionNearTheWall, FindsTheNearestMeshPointWithinTheDistanceOnly) {
    const SampleCase& c = GetParam();
    NavMeshHit hit;
    ASSERT_EQ(NavMesh::SamplePosition(c.query, hit, c.maxDistance, NavMesh::AllAreas), c.found);
    EXPECT_EQ(hit.hit, c.found);
    // A miss has no position to compare, so the rows that expect one leave the last field empty.
    if (!c.found) return;
    EXPECT_LT(Vector3::Distance(hit.position, c.expected), 0.1f);
    // The distance is measured from the query point with height included: a query 0.8 m above the
    // floor reports 0.8.
    EXPECT_NEAR(hit.distance, Vector3::Distance(c.query, hit.position), 1e-4f);
    EXPECT_LE(hit.distance, c.maxDistance);
    EXPECT_EQ(hit.mask, 1 << NavMesh::WalkableArea);
}

// Each reach is chosen to fall clearly on one side of the true distance. From x = -0.6 in the wall
// to the mesh edge at -1.5 is 0.9 m, so 0.5 misses and 1.0 finds it. From x = -10.4 to an edge
// between -9.5 and -9.25 is 0.9 to 1.15 m, so 0.8 misses and 1.2 finds it. The names become part
// of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, SamplePositionNearTheWall,
    ::testing::Values(SampleCase{"OnTheFloor", {-5, 0, 3}, 0.2f, true, {-5, 0, 3}},
                      SampleCase{"AboveTheFloorWithinReach", {-5, 0.8f, 3}, 1.0f, true, {-5, 0, 3}},
                      SampleCase{"AboveTheFloorOutOfReach", {-5, 1.5f, 3}, 1.0f, false, {}},
                      SampleCase{"InsideTheWallOutOfReach", {-0.6f, 0, 0}, 0.5f, false, {}},
                      SampleCase{"InsideTheWallWithinReach", {-0.6f, 0, 0}, 1.0f, true, {-1.5f, 0, 0}},
                      // The mesh stops the agent radius short of a drop, give or take a 1/4 m cell.
                      SampleCase{"BeyondTheFloorEdge", {-10.4f, 0, 0}, 1.2f, true, {-9.25f, 0, 0}},
                      SampleCase{"BeyondTheFloorEdgeOutOfReach", {-10.4f, 0, 0}, 0.8f, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavMeshQuery, PathToAnUnreachableIslandIsPartialAndEndsAtTheNearestReachablePoint) {
    // The main floor ends at x = 10 (its mesh an agent radius, 0.5 m, before); the island starts at x = 14.
    NavMesh::AddNavMeshData(navtest::Bake({Floor(-10, -5, 10, 5), Floor(14, -5, 24, 5)}));
    NavMeshPath path;
    // Both floors belong to one data set, yet the gap keeps them apart. The assertion guards the
    // back() calls below, which need at least one corner.
    ASSERT_EQ(NavMesh::CalculatePath({0, 0, 0}, {19, 0, 0}, NavMesh::AllAreas, path), PathStatus::Partial);
    EXPECT_NEAR(path.corners().back().x, 9.5f, 0.2f);
    EXPECT_NEAR(path.corners().back().z, 0.0f, 0.2f);
}

// Three strips in a row: walkable, jump (area 2), walkable.
class JumpStrip : public navtest::NavWorldTest {
protected:
    // The strips meet exactly at x = -2 and x = 2, so just the area changes there. The returned
    // handle is dropped, and the data stays in the world without it.
    void SetUp() override {
        NavWorldTest::SetUp();
        NavMesh::AddNavMeshData(navtest::Bake(
            {Floor(-12, -4, -2, 4), Floor(-2, -4, 2, 4, NavMesh::JumpArea), Floor(2, -4, 12, 4)}));
    }
};

struct MaskCase {
    int mask;
    PathStatus across;
    friend void PrintTo(const MaskCase& c, std::ostream* out) {
        *out << "mask " << c.mask << ": "
             << (c.across == PathStatus::Complete  ? "Complete"
                 : c.across == PathStatus::Partial ? "Partial"
                                                   : "Invalid");
    }
};
class PathAcrossTheJumpStrip : public JumpStrip, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(PathAcrossTheJumpStrip, NeedsTheJumpBitInTheMask) {
    NavMeshPath path;
    EXPECT_EQ(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, GetParam().mask, path), GetParam().across);
}

// A mask has one bit per area: 1 is walkable, 4 is jump (1 << 2) and 5 is both. With 1 the path
// starts but stops at the strip. With 4 the start at x = -8 is on ground that the mask excludes,
// so there is no path at all.
INSTANTIATE_TEST_SUITE_P(Table, PathAcrossTheJumpStrip,
                         ::testing::Values(MaskCase{1, PathStatus::Partial},
                                           MaskCase{5, PathStatus::Complete},
                                           MaskCase{NavMesh::AllAreas, PathStatus::Complete},
                                           MaskCase{4, PathStatus::Invalid}));

TEST_F(JumpStrip, SamplingSkipsAreasOutsideTheMaskAndReportsTheArea) {
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 3.0f, NavMesh::AllAreas));
    EXPECT_EQ(hit.mask, 1 << NavMesh::JumpArea);
    // From x = 0.5 the walkable strips are 1.5 m away on the right and 2.5 m on the left. Both are
    // within reach, so the result must be the nearer one, at x = 2.
    ASSERT_TRUE(NavMesh::SamplePosition({0.5f, 0, 0}, hit, 3.0f, 1));
    EXPECT_EQ(hit.mask, 1);
    EXPECT_GT(hit.position.x, 1.9f);
    // The jump strip reaches 2 m to either side of the origin, so a 1 m search finds no walkable
    // ground.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 1.0f, 1));
}

TEST_F(JumpStrip, RaycastStopsWhereTheMaskEnds) {
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::Raycast({-8, 0, 0}, {8, 0, 0}, hit, 1));
    // The border of an area is not an obstacle, so no agent radius is taken off and the ray stops
    // at x = -2 itself.
    EXPECT_NEAR(hit.position.x, -2.0f, 0.2f);
    EXPECT_FALSE(NavMesh::Raycast({-8, 0, 0}, {8, 0, 0}, hit, 5));
}

TEST_F(NavMeshQuery, NotWalkableGeometryBlocksButGivesNoGround) {
    NavMesh::AddNavMeshData(navtest::Bake({Floor(-10, -10, 10, 10), Box({0, 0.1f, 0}, {4, 0.2f, 4}, 1)}));
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0.2f, 0}, hit, 5.0f, NavMesh::AllAreas));
    // The block covers x and z from -2 to 2. A point lies off that square when the larger of its
    // two absolute coordinates is at least 2.
    EXPECT_GE(std::max(std::fabs(hit.position.x), std::fabs(hit.position.z)), 2.0f);
}

// Two floors side by side as separate data sets, 3 m apart, joined only by links.
class TwoPlatforms : public navtest::NavWorldTest {
protected:
    // The floors end at x = -1.5 and 1.5 and their meshes 0.5 m earlier, at about -2 and 2, so the
    // link ends at -2.5 and 2.5 rest on mesh at both sides.
    void SetUp() override {
        NavWorldTest::SetUp();
        left = NavMesh::AddNavMeshData(navtest::Bake({Floor(-12, -4, -1.5f, 4)}));
        right = NavMesh::AddNavMeshData(navtest::Bake({Floor(1.5f, -4, 12, 4)}));
    }
    static NavMeshLinkData Gap(bool bidirectional, int area = NavMesh::JumpArea) {
        return {{-2.5f, 0, 0}, {2.5f, 0, 0}, 1.0f, bidirectional, area};
    }
    NavMeshDataInstance left, right;
    NavMeshPath path;
};

TEST_F(TwoPlatforms, SeparateDataSetsDoNotJoinWithoutALink) {
    EXPECT_EQ(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, NavMesh::AllAreas, path), PathStatus::Partial);
}

TEST_F(TwoPlatforms, ALinkJoinsThemWithItsEndsAsCorners) {
    const NavMeshLinkInstance link = NavMesh::AddLink(Gap(true));
    ASSERT_TRUE(link.valid());
    ASSERT_EQ(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, NavMesh::AllAreas, path), PathStatus::Complete);
    // The four corners are the start, the link's two ends and the target. All lie on z = 0, so no
    // other turn is needed.
    ASSERT_THAT(path.corners(), SizeIs(4));
    EXPECT_LT(Vector3::Distance(path.corners()[1], {-2.5f, 0, 0}), 0.01f);
    EXPECT_LT(Vector3::Distance(path.corners()[2], {2.5f, 0, 0}), 0.01f);
    EXPECT_EQ(NavMesh::CalculatePath({8, 0, 0}, {-8, 0, 0}, NavMesh::AllAreas, path), PathStatus::Complete);

    NavMesh::RemoveLink(link);
    // The handle is const and still has to read as invalid once the link is gone.
    EXPECT_FALSE(link.valid());
    EXPECT_EQ(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, NavMesh::AllAreas, path), PathStatus::Partial);
}

TEST_F(TwoPlatforms, AOneWayLinkIsNotUsedBackwards) {
    NavMesh::AddLink(Gap(false));
    EXPECT_EQ(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, NavMesh::AllAreas, path), PathStatus::Complete);
    EXPECT_EQ(NavMesh::CalculatePath({8, 0, 0}, {-8, 0, 0}, NavMesh::AllAreas, path), PathStatus::Partial);
}

TEST_F(TwoPlatforms, ALinkNeedsItsAreaInTheMask) {
    NavMesh::AddLink(Gap(true));
    EXPECT_EQ(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, 1, path), PathStatus::Partial);
    EXPECT_EQ(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, 5, path), PathStatus::Complete);
}

TEST_F(TwoPlatforms, ALinkAddedBeforeItsGroundJoinsOnceTheGroundArrives) {
    NavMesh::RemoveNavMeshData(left);
    NavMesh::AddLink(Gap(true));
    // The target at x = -8 is now 10 m from the nearest mesh, so the result is Invalid. Partial
    // would need a target that is on the mesh but cannot be reached.
    EXPECT_EQ(NavMesh::CalculatePath({8, 0, 0}, {-8, 0, 0}, NavMesh::AllAreas, path), PathStatus::Invalid);
    NavMesh::AddNavMeshData(navtest::Bake({Floor(-12, -4, -1.5f, 4)}));
    EXPECT_EQ(NavMesh::CalculatePath({8, 0, 0}, {-8, 0, 0}, NavMesh::AllAreas, path), PathStatus::Complete);
    EXPECT_EQ(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, NavMesh::AllAreas, path), PathStatus::Complete);
}

TEST_F(TwoPlatforms, ALinkSurvivesTheRemovalOfAnotherDataSetUnderItsStart) {
    // A second floor stacked under the left platform's cell, then taken away again.
    NavMesh::AddLink(Gap(true));
    // This floor covers the same rectangle as the left platform, so the link's start has two data
    // sets to rest on. Removing one must leave it joined to the other.
    const NavMeshDataInstance cellar = NavMesh::AddNavMeshData(navtest::Bake({Floor(-12, -4, -1.5f, 4)}));
    NavMesh::RemoveNavMeshData(cellar);
    EXPECT_EQ(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, NavMesh::AllAreas, path), PathStatus::Complete);
}

TEST_F(NavMeshQuery, TriangulationSharesVerticesAcrossTilesSoOnlyTheOutlineIsBoundary) {
    // 40 m square over the four 32 m grid tiles that meet at the origin.
    NavMesh::AddNavMeshData(navtest::Bake({Floor(-20, -20, 20, 20)}));
    const NavMeshTriangulation triangles = NavMesh::CalculateTriangulation();
    ASSERT_FALSE(triangles.indices.empty());
    ASSERT_EQ(triangles.indices.size(), 3 * triangles.areas.size());
    // Counts how many triangles use each edge. The smaller index goes first in the key, so
    // neighbours that list the edge in opposite directions share one entry. An edge used once is a
    // boundary; if tiles kept their own copies of border vertices, the seams along x = 0 and z = 0
    // would show up here.
    std::map<std::pair<int, int>, int> edges;
    for (size_t t = 0; t < triangles.indices.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            const int a = triangles.indices[t + k], b = triangles.indices[t + (k + 1) % 3];
            ++edges[{std::min(a, b), std::max(a, b)}];
        }
    }
    for (const auto& [edge, uses] : edges) {
        if (uses != 1) continue;
        const Vector3& a = triangles.vertices[edge.first];
        const Vector3& b = triangles.vertices[edge.second];
        // The mesh ends near 19.5, an agent radius inside the floor's edge at 20, so 19 leaves
        // room for a cell. Both ends must pass on the same axis.
        const bool onOutline = (std::fabs(a.x) > 19.0f && std::fabs(b.x) > 19.0f) ||
                               (std::fabs(a.z) > 19.0f && std::fabs(b.z) > 19.0f);
        EXPECT_TRUE(onOutline) << "inner boundary edge (" << a.x << ", " << a.z << ") - (" << b.x << ", "
                               << b.z << ")";
    }
    for (int area : triangles.areas)
        EXPECT_EQ(area, NavMesh::WalkableArea);
}

struct BakeRegionCase {
    float agentRadius;  // m; 0.35 gives cells of 2/11 m, whose sums round
    float offsetX, offsetZ;
};
class BakeBesideOtherGeometry : public navtest::NavWorldTest,
                                public ::testing::WithParamInterface<BakeRegionCase> {
protected:
    // Where the mesh is, height and all, at points over the floor with the ramp.
    static std::vector<NavMeshHit> Sampled(const std::vector<NavMeshBuildSource>& sources) {
        // Sampled runs twice within a test. Without the reset the second pass would also find the
        // first pass's mesh.
        Runtime::Get().Reset();
        NavMeshBuildSettings settings;
        settings.agentRadius = GetParam().agentRadius;
        NavMesh::AddNavMeshData(NavMeshBuilder::BuildNavMeshData(settings, sources, "test"));
        std::vector<NavMeshHit> hits;
        for (float x = 3.0f; x < 13.0f; x += 0.37f) {
            for (float z = 3.0f; z < 13.0f; z += 0.37f) {
                NavMeshHit hit;
                // The return value is not needed, because misses are stored too. That keeps index
                // i on the same point in both lists.
                NavMesh::SamplePosition({GetParam().offsetX + x, 1.0f, GetParam().offsetZ + z}, hit, 2.0f,
                                        NavMesh::AllAreas);
                hits.push_back(hit);
            }
        }
        return hits;
    }
};

TEST_P(BakeBesideOtherGeometry, GivesTheSameMeshWhereverElseTheTileHoldsGeometry) {
    // A floor with a ramp in one corner of a grid tile, baked alone and with a platform in the tile's far
    // corner: the bake works over the part of the tile that holds geometry, and that must not show.
    const Vector3 at{GetParam().offsetX, 0, GetParam().offsetZ};
    // The ramp's sloping top gives heights that vary from point to point, so a small shift of the
    // grid would show in y as well.
    NavMeshBuildSource ramp;
    ramp.transform = Matrix4x4::TRS(at + Vector3(7, 0.3f, 9), Quaternion::Euler(-12, 0, 0), Vector3::One());
    ramp.size = {3, 0.6f, 5};
    std::vector<NavMeshBuildSource> sources{Box(at + Vector3(8, -0.25f, 8), {10, 0.5f, 10}), ramp};
    const std::vector<NavMeshHit> alone = Sampled(sources);
    // The platform starts at x = 25 in the same 32 m tile, while samples end near 13 and reach 2
    // m, so it cannot be hit itself.
    sources.push_back(Box(at + Vector3(27, 0.75f, 27), {4, 0.5f, 4}));
    const std::vector<NavMeshHit> beside = Sampled(sources);
    ASSERT_EQ(alone.size(), beside.size());
    int found = 0;
    for (size_t i = 0; i < alone.size(); ++i) {
        ASSERT_EQ(alone[i].hit, beside[i].hit) << i;
        if (!alone[i].hit) continue;
        ++found;
        // Equality is exact on purpose: even a rounding difference between the two bakes counts as
        // a failure.
        EXPECT_EQ(alone[i].position.x, beside[i].position.x) << i;
        EXPECT_EQ(alone[i].position.y, beside[i].position.y) << i;
        EXPECT_EQ(alone[i].position.z, beside[i].position.z) << i;
    }
    // Without this the test would pass if both bakes came out empty.
    EXPECT_GT(found, static_cast<int>(alone.size()) / 2);
}

// The last case moves the geometry by whole 32 m tiles, to negative coordinates, which keeps its
// place within a tile.
INSTANTIATE_TEST_SUITE_P(Table, BakeBesideOtherGeometry,
                         ::testing::Values(BakeRegionCase{0.5f, 0, 0}, BakeRegionCase{0.35f, 0, 0},
                                           BakeRegionCase{0.35f, -32, -64}));

TEST_F(NavMeshBake, BrokenSourcesAreLoggedAndLeftOut) {
    const std::vector<Vector3> vertices{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    const std::vector<int> indices{0, 1, 7};
    NavMeshBuildSource mesh;
    mesh.shape = NavMeshBuildSourceShape::Mesh;
    mesh.vertices = vertices;
    mesh.indices = indices;
    NavMeshBuildSource nan = Floor(-5, -5, 5, 5);
    nan.transform = Matrix4x4::Translate({NAN, 0, 0});

    ScopedLogCapture log;
    const std::vector<NavMeshBuildSource> sources{mesh, nan, Floor(-5, -5, 5, 5, 99)};
    NavMeshBuildSettings settings;
    settings.agentRadius = -1.0f;
    const NavMeshData data = NavMeshBuilder::BuildNavMeshData(settings, sources, "Level");
    EXPECT_FALSE(data.empty());  // the third source, with the area replaced by walkable
    // ElementsAre fixes number and order: the setting is reported first, then the sources in list
    // order. One more or one fewer warning fails the test.
    EXPECT_THAT(log.Warnings(), ::testing::ElementsAre(HasSubstr("agentRadius = -1"), HasSubstr("index 7"),
                                                       HasSubstr("not a number"), HasSubstr("area 99")));
}

TEST_F(NavMeshBake, EmptyDataIsRefusedWithAnError) {
    ScopedLogCapture log;
    EXPECT_FALSE(NavMesh::AddNavMeshData(NavMeshData{}).valid());
    EXPECT_THAT(log.Errors(), ::testing::ElementsAre(HasSubstr("empty")));
}

}  // namespace
}  // namespace engine
