// The level generator's cost for a 40-room level: planning alone (the layout, no objects) and the whole
// generation through the frames (objects placed, post-processing, Complete).
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "platform/dungeon/DungeonFlow.h"
#include "platform/dungeon/DungeonGenerator.h"
#include "platform/dungeon/LevelPlanner.h"

namespace {

// Rooms with four doorways and corridors with two: a 28-tile main path and four branches of three tiles.
std::shared_ptr<platform::DungeonFlow> FortyRoomFlow() {
    // Equal minimum and maximum leave one size for a full plan: 28 main tiles plus 4 branches of 3
    // make 40. The doorways sit on the edges of the bounds, at 5 from the centre of a 10 by 10
    // room and at 4 along the 8-long corridor, so keep both in step when resizing a tile.
    return platform::DungeonFlow::FromText(R"({
        "tiles": [
          {"name": "Room", "bounds": {"center": {"x": 0, "y": 2, "z": 0}, "size": {"x": 10, "y": 4, "z": 10}},
           "doorways": [{"position": {"x": 0, "y": 0, "z": 5}, "direction": {"x": 0, "y": 0, "z": 1}},
                        {"position": {"x": 5, "y": 0, "z": 0}, "direction": {"x": 1, "y": 0, "z": 0}},
                        {"position": {"x": 0, "y": 0, "z": -5}, "direction": {"x": 0, "y": 0, "z": -1}},
                        {"position": {"x": -5, "y": 0, "z": 0}, "direction": {"x": -1, "y": 0, "z": 0}}]},
          {"name": "Corridor",
           "bounds": {"center": {"x": 0, "y": 2, "z": 0}, "size": {"x": 4, "y": 4, "z": 8}},
           "doorways": [{"position": {"x": 0, "y": 0, "z": 4}, "direction": {"x": 0, "y": 0, "z": 1}},
                        {"position": {"x": 0, "y": 0, "z": -4}, "direction": {"x": 0, "y": 0, "z": -1}}]}
        ],
        "startTiles": ["Room"],
        "mainPathTiles": [{"tile": "Room", "weight": 3}, "Corridor"],
        "branchTiles": ["Room", "Corridor"],
        "mainPathLength": {"min": 28, "max": 28},
        "branchCount": {"min": 4, "max": 4},
        "branchLength": {"min": 3, "max": 3},
        "maxAttempts": 50
    })",
                                           "bench flow");
}

// The flow is parsed once before the loop, while each iteration plans with a new seed, so the time
// is an average over many layouts rather than the cost of one.
void PlanFortyRooms(benchmark::State& state) {
    const std::shared_ptr<platform::DungeonFlow> flow = FortyRoomFlow();
    int seed = 0;
    std::size_t tiles = 0;
    for (auto _ : state) {
        platform::LevelPlanner planner(*flow, seed++);
        // Branches are planned only onto a finished main path. A plan that fails still adds
        // whatever tiles it holds, so an average below 40 shows that some plans came out short.
        if (planner.PlanMainPath()) planner.PlanBranches();
        tiles += planner.plan().tiles.size();
        benchmark::DoNotOptimize(planner.plan().tiles.data());
    }
    state.counters["tiles"] = static_cast<double>(tiles) / static_cast<double>(state.iterations());
}
BENCHMARK(PlanFortyRooms)->Unit(benchmark::kMicrosecond);

// The object, its component and the flow are set up once; each iteration then reuses the same
// generator with the next seed, so clearing the previous level is part of what an iteration can
// cost.
void GenerateFortyRooms(benchmark::State& state) {
    engine::Runtime& runtime = engine::Runtime::Get();
    runtime.Reset();
    auto* generator = engine::GameObject::Create("Generator")->AddComponent<platform::DungeonGenerator>();
    generator->flow = FortyRoomFlow();
    generator->tilesPerFrame = static_cast<int>(state.range(0));
    int frames = 0;
    int seed = 0;
    std::size_t tiles = 0;
    for (auto _ : state) {
        generator->seed = seed++;
        generator->Generate();
        // Generate only starts the work, and the frames carry it on until the generator reports
        // that it has stopped. The loop has no frame limit, and the frames counter shows how many
        // steps a level took on average.
        while (generator->isGenerating()) {
            runtime.Step(1.0f / 60.0f);
            ++frames;
        }
        tiles += generator->tiles().size();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["tiles"] = static_cast<double>(tiles) / iterations;
    state.counters["frames"] = static_cast<double>(frames) / iterations;
    runtime.Reset();
}
// 0: every tile in one frame; 10: the default.
BENCHMARK(GenerateFortyRooms)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
