/*
 * Generates a floor plan of twelve furnished rooms, bakes it with default settings and checks that
 * a complete path joins each pair of rooms. Build first lays out the rooms, then adds floors,
 * walls, corridors, crates and pillars to one list of sources, which the test hands to the baker.
 * The last test uses the fixture just for its world and bakes its own floor with a hanging block.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/math/SeededRandom.h"
#include "tests/engine/navigation/NavTestGeometry.h"

namespace engine {
namespace {

using navtest::Box;
using ::testing::IsEmpty;

constexpr float kWallHeight = 3.0f;
constexpr float kWall = 0.3f;
// An agent radius of 0.5 m on each side leaves 1.4 m of mesh in a doorway.
constexpr float kDoor = 2.4f;

// Turns two opposite corners into the centre and size that Box takes: x from -3 to 3 and y from 1
// to 2.5 give centre 0 and 1.75, size 6 and 1.5. Each minimum must be below its maximum.
NavMeshBuildSource Span(float minX, float minY, float minZ, float maxX, float maxY, float maxZ) {
    return Box({(minX + maxX) * 0.5f, (minY + maxY) * 0.5f, (minZ + maxZ) * 0.5f},
               {maxX - minX, maxY - minY, maxZ - minZ});
}

struct Room {
    float minX, minZ, maxX, maxZ;
    float CentreX() const { return (minX + maxX) * 0.5f; }
    float CentreZ() const { return (minZ + maxZ) * 0.5f; }
};

// Rooms of jittered sizes on a grid, walled with a doorway towards each neighbour, joined by floor strips
// that bend once where the doorways do not line up, each with crates and a pillar: the narrowest places an
// agent of 0.5 m must get through are the 2.4 m doorways between 0.3 m walls.
class Rooms : public navtest::NavWorldTest {
protected:
    static constexpr int kColumns = 4;
    static constexpr int kRows = 3;

    void Build() {
        // The fixed seed gives the same layout on each run. Adding or reordering draws changes the
        // rooms that follow.
        SeededRandom random(611);
        auto uniform = [&](float lo, float hi) {
            return lo + static_cast<float>(random.NextDouble()) * (hi - lo);
        };
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                const float width = uniform(8.0f, 12.0f), depth = uniform(12.0f, 19.0f);
                // Cells are 15 by 24 m. The widest room, 12 m, shifted by 1 m reaches 7 m from the
                // cell's centre, so neighbours in a row stay at least 1 m apart.
                const float cx = (column + 0.5f) * 15.0f + uniform(-1.0f, 1.0f);
                const float cz = (row + 0.5f) * 24.0f + uniform(-1.5f, 1.5f);
                rooms.push_back({cx - width / 2, cz - depth / 2, cx + width / 2, cz + depth / 2});
            }
        }
        // Needs the finished room list, since corridors look ahead to rooms i + 1 and i + 4.
        // Linking just forwards builds each corridor once.
        for (int i = 0; i < kColumns * kRows; ++i) {
            const Room& r = rooms[static_cast<size_t>(i)];
            const int column = i % kColumns, row = i / kColumns;
            sources.push_back(Span(r.minX, -0.5f, r.minZ, r.maxX, 0.0f, r.maxZ));
            Wall(r.minX, r.maxX, r.minZ, row > 0, true);
            Wall(r.minX, r.maxX, r.maxZ, row + 1 < kRows, true);
            Wall(r.minZ, r.maxZ, r.minX, column > 0, false);
            Wall(r.minZ, r.maxZ, r.maxX, column + 1 < kColumns, false);
            if (column + 1 < kColumns) Corridor(r, rooms[static_cast<size_t>(i + 1)], true);
            if (row + 1 < kRows) Corridor(r, rooms[static_cast<size_t>(i + kColumns)], false);
            for (int c = 0; c < 3; ++c) {
                // The crate is 1 m wide, so the upper limit of 2.5 m leaves 1.5 m to the wall
                // line, as on the near side.
                const float x = uniform(r.minX + 1.5f, r.maxX - 2.5f),
                            z = uniform(r.minZ + 1.5f, r.maxZ - 2.5f);
                sources.push_back(Span(x, 0.0f, z, x + 1.0f, 1.0f, z + 1.0f));
            }
            sources.push_back(Span(r.CentreX() - 0.4f, 0.0f, r.CentreZ() - 0.4f, r.CentreX() + 0.4f,
                                   kWallHeight, r.CentreZ() + 0.4f));
        }
    }

    std::vector<Room> rooms;
    std::vector<NavMeshBuildSource> sources;

private:
    // A wall from `lo` to `hi` along x (alongX) or z, standing at `at` on the other axis.
    void Wall(float lo, float hi, float at, bool door, bool alongX) {
        const auto piece = [&](float from, float to) {
            sources.push_back(alongX ? Span(from, 0, at - kWall / 2, to, kWallHeight, at + kWall / 2)
                                     : Span(at - kWall / 2, 0, from, at + kWall / 2, kWallHeight, to));
        };
        // The door sits at the wall's middle, which is the room's centre line, where Corridor
        // starts its strips.
        const float mid = (lo + hi) * 0.5f;
        if (!door) return piece(lo, hi);
        piece(lo, mid - kDoor / 2);
        piece(mid + kDoor / 2, hi);
    }
    void Corridor(const Room& a, const Room& b, bool alongX) {
        if (alongX) {
            // Goes straight out to halfway between the rooms, sideways to the other doorway's
            // line, then straight on. Room b must lie on the greater side of a.
            const float za = a.CentreZ(), zb = b.CentreZ(), bend = (a.maxX + b.minX) * 0.5f;
            Strip(a.maxX, za, bend, za), Strip(bend, za, bend, zb), Strip(bend, zb, b.minX, zb);
        } else {
            const float xa = a.CentreX(), xb = b.CentreX(), bend = (a.maxZ + b.minZ) * 0.5f;
            Strip(xa, a.maxZ, xa, bend), Strip(xa, bend, xb, bend), Strip(xb, bend, xb, b.minZ);
        }
    }
    void Strip(float x0, float z0, float x1, float z1) {
        // Half the door plus a wall thickness is 1.5 m. Growing the strip by that much at its ends
        // too fills the corners of the bend and overlaps the room floors.
        const float h = kDoor / 2 + kWall;
        sources.push_back(Span(std::min(x0, x1) - h, -0.5f, std::min(z0, z1) - h, std::max(x0, x1) + h, 0.0f,
                               std::max(z0, z1) + h));
    }
};

TEST_F(Rooms, EveryRoomReachesEveryOtherThroughTheDoorways) {
    Build();
    const std::vector<NavMeshBuildSource> list(sources);
    ASSERT_TRUE(
        NavMesh::AddNavMeshData(NavMeshBuilder::BuildNavMeshData(NavMeshBuildSettings{}, list, "test"))
            .valid());
    std::vector<std::string> missed;
    NavMeshPath path;
    for (size_t a = 0; a < rooms.size(); ++a) {
        for (size_t b = a + 1; b < rooms.size(); ++b) {
            // Steps 1.5 m aside because a pillar, 0.4 m to each side plus the agent's radius,
            // blocks the centre.
            const Vector3 from{rooms[a].CentreX() + 1.5f, 0, rooms[a].CentreZ()};
            const Vector3 to{rooms[b].CentreX() + 1.5f, 0, rooms[b].CentreZ()};
            // Collects failures instead of stopping, so one run names each of the 66 pairs that is
            // cut off.
            if (NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path) != PathStatus::Complete)
                missed.push_back(std::to_string(a) + "->" + std::to_string(b));
        }
    }
    EXPECT_THAT(missed, IsEmpty());
}

TEST_F(Rooms, ABlockHangingAboveTheGroundStillCoversTheFloorUnderIt) {
    // A block from 1 m to 2.5 m over the middle of a floor: only its underside leaves less than an agent's
    // 2 m above the floor, and that underside, unlike the floor's, is not on the ground.
    const std::vector<NavMeshBuildSource> list{navtest::Floor(-10, -10, 10, 10),
                                               Span(-3, 1.0f, -3, 3, 2.5f, 3)};
    NavMesh::AddNavMeshData(NavMeshBuilder::BuildNavMeshData(NavMeshBuildSettings{}, list, "test"));
    NavMeshHit hit;
    // The block's edges are 3 m away and its underside 1 m up, so a 0.5 m search reaches neither
    // open floor nor block.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::AllAreas));
    ASSERT_TRUE(NavMesh::SamplePosition({0, 2.5f, 0}, hit, 0.2f, NavMesh::AllAreas));
    EXPECT_TRUE(NavMesh::SamplePosition({-7, 0, 0}, hit, 0.2f, NavMesh::AllAreas));
}

}  // namespace
}  // namespace engine
