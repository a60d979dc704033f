// Navigation budget for one level: the bake of a generated-looking level of 40 rooms over 120 m by 120 m
// (with every room-to-room path on the result), and 64 or 256 agents following paths through it for 1,000
// frames of 1/60 s. The agents' end places are summed in a checksum that must be the same every iteration.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Hash.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/detail/BakedNavMesh.h"

#include "bench/MeshChecksum.h"

namespace {

using namespace engine;

// Builds one fixed level out of boxes, bakes it into a navigation mesh, checks the paths between
// its rooms and times agents walking through it. Level turns random but seeded rooms into build
// sources, and TheLevel shares the single instance between both benches. BakeLevel keeps its last
// mesh for the checksum and the path count. AgentsFollowingPaths bakes afresh in each iteration
// and replays the same walk. The grid constants fix the cell size, and every room, wall and
// corridor is derived from them.
constexpr int kColumns = 8;
constexpr int kRows = 5;
constexpr float kCellWidth = 120.0f / kColumns;  // 15 m
constexpr float kCellDepth = 120.0f / kRows;     // 24 m
constexpr float kWallHeight = 3.0f;
constexpr float kWall = 0.3f;
// Width of the doorway gap. Strip adds a wall thickness on each side, so corridor floors are 2.4 +
// 0.6 = 3 m wide.
constexpr float kDoor = 2.4f;

struct Room {
    float minX, minZ, maxX, maxZ;
    float CentreX() const { return (minX + maxX) * 0.5f; }
    float CentreZ() const { return (minZ + maxZ) * 0.5f; }
};

// Converts two corners into the centre and full size that the source takes, so each minimum must
// be below its maximum. A floor from -0.5 to 0 gets centre height -0.25 and height 0.5.
NavMeshBuildSource Box(float minX, float minY, float minZ, float maxX, float maxY, float maxZ) {
    NavMeshBuildSource box;
    box.transform = Matrix4x4::Translate({(minX + maxX) * 0.5f, (minY + maxY) * 0.5f, (minZ + maxZ) * 0.5f});
    box.size = {maxX - minX, maxY - minY, maxZ - minZ};
    return box;
}

// Rooms on a jittered grid, each walled with doorways to its neighbours, joined by walled corridors, with
// crates and a pillar inside: about the shape and triangle count of a generated dungeon.
class Level {
public:
    // Every random number comes from one generator with a fixed seed, so adding, removing or
    // reordering a draw changes everything after it, and with it the mesh checksum. The standard
    // does not fix how the distribution maps numbers, so another standard library may build a
    // different level.
    Level() {
        std::mt19937 random(20240611u);
        auto uniform = [&](float lo, float hi) {
            return std::uniform_real_distribution<float>(lo, hi)(random);
        };
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                // The ranges keep neighbours apart. Along x, centres are at least 15 - 2 = 13 m
                // apart and half widths sum to at most 12, leaving 1 m; along z, 24 - 3 - 19
                // leaves 2 m. Larger rooms or more jitter would let them overlap.
                const float width = uniform(8.0f, 12.0f), depth = uniform(12.0f, 19.0f);
                const float cx = (column + 0.5f) * kCellWidth + uniform(-1.0f, 1.0f);
                const float cz = (row + 0.5f) * kCellDepth + uniform(-1.5f, 1.5f);
                rooms.push_back({cx - width / 2, cz - depth / 2, cx + width / 2, cz + depth / 2});
            }
        }
        // A second pass, because corridors need the rooms to the right and in the next row to be
        // placed already. Rooms are stored row by row, so index 10 is column 2, row 1.
        for (int i = 0; i < kColumns * kRows; ++i) {
            const Room& r = rooms[i];
            const int column = i % kColumns, row = i / kColumns;
            sources.push_back(Box(r.minX, -0.5f, r.minZ, r.maxX, 0.0f, r.maxZ));
            // A doorway is cut only where a neighbour exists, which leaves the outer edge of the
            // level closed.
            WallX(r.minX, r.maxX, r.minZ, row > 0);
            WallX(r.minX, r.maxX, r.maxZ, row + 1 < kRows);
            WallZ(r.minZ, r.maxZ, r.minX, column > 0);
            WallZ(r.minZ, r.maxZ, r.maxX, column + 1 < kColumns);
            // Corridors are added only towards higher columns and rows, so each neighbouring pair
            // is joined once: 35 along x and 32 along z.
            if (column + 1 < kColumns) CorridorX(r, rooms[i + 1]);
            if (row + 1 < kRows) CorridorZ(r, rooms[i + kColumns]);
            // Crates are 1 m cubes. The upper limit of 2.5 m includes the cube itself, so each
            // side keeps 1.5 m to the wall line. Nothing stops crates from overlapping each other
            // or the pillar.
            for (int c = 0; c < 3; ++c) {
                const float x = uniform(r.minX + 1.5f, r.maxX - 2.5f),
                            z = uniform(r.minZ + 1.5f, r.maxZ - 2.5f);
                sources.push_back(Box(x, 0.0f, z, x + 1.0f, 1.0f, z + 1.0f));
            }
            sources.push_back(Box(r.CentreX() - 0.4f, 0.0f, r.CentreZ() - 0.4f, r.CentreX() + 0.4f,
                                  kWallHeight, r.CentreZ() + 0.4f));
        }
    }

    std::vector<Room> rooms;
    std::vector<NavMeshBuildSource> sources;

private:
    // A wall along x at z, with a doorway in the middle when `door`.
    void WallX(float minX, float maxX, float z, bool door) {
        const float mid = (minX + maxX) * 0.5f;
        if (!door) {
            sources.push_back(Box(minX, 0, z - kWall / 2, maxX, kWallHeight, z + kWall / 2));
            return;
        }
        // The gap is centred on the wall: one from 0 to 10 becomes pieces from 0 to 3.8 and from
        // 6.2 to 10. Corridors start at the room's centre line, so the two must move together.
        sources.push_back(Box(minX, 0, z - kWall / 2, mid - kDoor / 2, kWallHeight, z + kWall / 2));
        sources.push_back(Box(mid + kDoor / 2, 0, z - kWall / 2, maxX, kWallHeight, z + kWall / 2));
    }
    void WallZ(float minZ, float maxZ, float x, bool door) {
        const float mid = (minZ + maxZ) * 0.5f;
        if (!door) {
            sources.push_back(Box(x - kWall / 2, 0, minZ, x + kWall / 2, kWallHeight, maxZ));
            return;
        }
        sources.push_back(Box(x - kWall / 2, 0, minZ, x + kWall / 2, kWallHeight, mid - kDoor / 2));
        sources.push_back(Box(x - kWall / 2, 0, mid + kDoor / 2, x + kWall / 2, kWallHeight, maxZ));
    }
    // Corridors run from one room's doorway to the next; where doorways do not line up they bend once.
    void CorridorX(const Room& a, const Room& b) {
        // Goes straight to halfway between the rooms, across to the other room's centre line, then
        // straight on. When the centre lines agree, the middle strip shrinks to a square that the
        // others already cover.
        const float za = a.CentreZ(), zb = b.CentreZ(), x0 = a.maxX, x1 = b.minX, bend = (x0 + x1) * 0.5f;
        Strip(x0, za, bend, za);
        Strip(bend, za, bend, zb);
        Strip(bend, zb, x1, zb);
    }
    void CorridorZ(const Room& a, const Room& b) {
        const float xa = a.CentreX(), xb = b.CentreX(), z0 = a.maxZ, z1 = b.minZ, bend = (z0 + z1) * 0.5f;
        Strip(xa, z0, xa, bend);
        Strip(xa, bend, xb, bend);
        Strip(xb, bend, xb, z1);
    }
    void Strip(float x0, float z0, float x1, float z1) {
        // The strip grows by 1.5 m in every direction, its ends included. That fills the corners
        // at a bend and pushes the floor into both rooms, so no seam is left in the doorway.
        // Taking minimum and maximum lets a strip run either way.
        const float h = kDoor / 2 + kWall;
        sources.push_back(Box(std::min(x0, x1) - h, -0.5f, std::min(z0, z1) - h, std::max(x0, x1) + h, 0.0f,
                              std::max(z0, z1) + h));
    }
};

const Level& TheLevel() {
    // Built on the first call and kept until the program ends, so references to it stay valid and
    // both benches use identical geometry.
    static const Level level;
    return level;
}

// Paths between every pair of room centres on the baked mesh: how many are found whole, and their length.
void CountRoomToRoomPaths(benchmark::State& state, const Level& level, const NavMeshData& data) {
    Runtime::Get().Reset();
    NavMesh::AddNavMeshData(data);
    NavMeshPath path;
    int found = 0, pairs = 0;
    double length = 0;
    for (size_t a = 0; a < level.rooms.size(); ++a) {
        // Starting at a + 1 takes each pair once and in one direction: 40 rooms give 780 pairs.
        for (size_t b = a + 1; b < level.rooms.size(); ++b) {
            ++pairs;
            const Room& from = level.rooms[a];
            const Room& to = level.rooms[b];
            // The pillar fills 0.4 m around each room's centre, so both ends are moved 1.5 m along
            // x to stand beside it. A partial path counts as missed.
            if (NavMesh::CalculatePath({from.CentreX() + 1.5f, 0, from.CentreZ()},
                                       {to.CentreX() + 1.5f, 0, to.CentreZ()}, NavMesh::AllAreas,
                                       path) != PathStatus::Complete) {
                continue;
            }
            ++found;
            for (size_t i = 1; i < path.corners().size(); ++i)
                length += Vector3::Distance(path.corners()[i - 1], path.corners()[i]);
        }
    }
    state.counters["paths_found"] = found;
    state.counters["paths_missed"] = pairs - found;
    state.counters["path_m"] = length;
    Runtime::Get().Reset();
}

void BakeLevel(benchmark::State& state) {
    const Level& level = TheLevel();
    int polys = 0, tiles = 0;
    // Declared outside the loop so that the last bake is still there for the checksum and the path
    // check, both of which run untimed.
    NavMeshData data;
    for (auto _ : state) {
        data = NavMeshBuilder::BuildNavMeshData(NavMeshBuildSettings{}, level.sources, "bench");
        benchmark::DoNotOptimize(data);
        tiles = data.tileCount();
        // Cleared each time, otherwise the counter would add up the polygons of all five bakes.
        polys = 0;
        for (const auto& tile : data.baked()->tiles)
            polys += tile.polyCount;
    }
    state.counters["sources"] = static_cast<double>(level.sources.size());
    state.counters["tiles"] = tiles;
    state.counters["polys"] = polys;
    state.SetLabel("mesh " + std::to_string(bench::MeshChecksum(data)));
    CountRoomToRoomPaths(state, level, data);
}
BENCHMARK(BakeLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

// Each iteration rebuilds the world with the timer paused and then times 1,000 frames, including
// the choice of new destinations.
void AgentsFollowingPaths(benchmark::State& state) {
    const bool avoidance = state.range(0) != 0;
    const int agentCount = static_cast<int>(state.range(1));
    const Level& level = TheLevel();
    constexpr int kFrames = 1000;
    double replans = 0;
    int checksum = 0;
    bool firstRun = true;
    for (auto _ : state) {
        state.PauseTiming();
        Runtime::Get().Reset();
        NavMesh::AddNavMeshData(
            NavMeshBuilder::BuildNavMeshData(NavMeshBuildSettings{}, level.sources, "bench"));
        // Start rooms and later destinations draw from this same sequence. An agent arriving one
        // frame earlier therefore changes which rooms the others get, which makes the checksum
        // react to small differences in movement.
        std::mt19937 random(7u);
        auto room = [&] {
            return level.rooms[std::uniform_int_distribution<int>(0, kColumns * kRows - 1)(random)];
        };
        std::vector<NavMeshAgent*> agents;
        for (int i = 0; i < agentCount; ++i) {
            const Room r = room();
            GameObject* object = GameObject::Create("Agent");
            // Up to four abreast along a room's near wall, a second row behind them for the larger crowds.
            object->transform().SetPosition(
                {r.minX + 1.0f + (i % 4) * 0.8f, 0, r.minZ + 1.0f + (i / 64) * 0.8f});
            NavMeshAgent* agent = object->AddComponent<NavMeshAgent>();
            agent->obstacleAvoidance = avoidance;
            agents.push_back(agent);
        }
        state.ResumeTiming();
        for (int frame = 0; frame < kFrames; ++frame) {
            for (NavMeshAgent* agent : agents) {
                // An agent is left alone while more than 0.1 m of its path remains. One without a
                // path, or nearly at its end, draws a new room, which may be the one it is in.
                if (agent->hasPath() && agent->remainingDistance() > 0.1f) continue;
                const Room r = room();
                agent->SetDestination({r.CentreX() + 1.5f, 0, r.CentreZ()});
                ++replans;
            }
            Runtime::Get().Step(1.0f / 60.0f);
        }
        state.PauseTiming();
        // Each step multiplies by 31 before adding, so the result depends on the order of the
        // agents as well as on their places.
        int ends = 0;
        for (const NavMeshAgent* agent : agents)
            ends = Hash::Add(Hash::Multiply(ends, 31), Hash::Vector(agent->transform().position()));
        // The first run has nothing to compare with; each later one is held against the run before
        // it.
        if (!firstRun && ends != checksum) state.SkipWithError("the agents moved differently in a later run");
        checksum = ends;
        firstRun = false;
        // The next iteration begins with PauseTiming, which needs a running timer, so the timer is
        // restarted even though nothing is left to measure.
        state.ResumeTiming();
    }
    state.SetLabel("checksum " + std::to_string(checksum));
    // Total time divided by all frames: three iterations are 3,000 frames, so 6 seconds would give
    // 0.002 seconds, or 2 ms, per frame.
    state.counters["ms_per_frame"] = benchmark::Counter(
        static_cast<double>(kFrames) * state.iterations(),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
    state.counters["destinations"] = replans / static_cast<double>(state.iterations());
    Runtime::Get().Reset();
}
// Arguments: avoidance on (1) or off (0), and the number of agents.
BENCHMARK(AgentsFollowingPaths)
    ->ArgsProduct({{1, 0}, {64, 256}})
    ->ArgNames({"avoidance", "agents"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
