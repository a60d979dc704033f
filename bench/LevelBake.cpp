// A 40-room level from the content's ruins flow: its generation through the frames plus the navigation
// rebake, and the engine's bake of that level alone (one surface over every tile).
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/assets/Blueprint.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderRegistration.h"
#include "game/world/LevelGenerator.h"
#include "game/world/WorldRegistration.h"
#include "platform/dungeon/DungeonRegistration.h"

namespace {

game::LevelGenerator* MakeGenerator() {
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterNavigationTypes();
    platform::RegisterDungeonTypes();
    game::RegisterWorldTypes();
    engine::GameObject* object = engine::Blueprint::Instantiate(
        "Blueprints/Dungeon/LevelGenerator", engine::Vector3::Zero(), engine::Quaternion());
    auto* generator = object != nullptr ? object->GetComponent<game::LevelGenerator>() : nullptr;
    if (generator == nullptr || generator->Dungeon() == nullptr) return nullptr;
    generator->Dungeon()->flow = engine::Resources::Load<platform::DungeonFlow>("Dungeon/RuinsLarge");
    generator->Dungeon()->tilesPerFrame = 0;
    return generator;
}

bool Generate(game::LevelGenerator& generator, int seed) {
    generator.Dungeon()->seed = seed;
    generator.GenerateRandom();
    for (int frame = 0; frame < 100 && generator.Dungeon()->isGenerating(); ++frame)
        engine::Runtime::Get().Step(1.0f / 60.0f);
    return generator.Status == platform::GenerationStatus::Complete;
}

void GenerateAndBakeFortyRooms(benchmark::State& state) {
    engine::Runtime::Get().Reset();
    game::LevelGenerator* generator = MakeGenerator();
    if (generator == nullptr) {
        state.SkipWithError("no level generator in the content");
        return;
    }
    int seed = 1;
    double tiles = 0;
    for (auto _ : state) {
        if (!Generate(*generator, seed++)) {
            state.SkipWithError("the generation failed");
            break;
        }
        generator->GenerateNavmesh();
        tiles += static_cast<double>(generator->Dungeon()->tiles().size());
    }
    state.counters["tiles"] = tiles / static_cast<double>(state.iterations());
    engine::Runtime::Get().Reset();
}
BENCHMARK(GenerateAndBakeFortyRooms)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BakeFortyRooms(benchmark::State& state) {
    engine::Runtime::Get().Reset();
    game::LevelGenerator* generator = MakeGenerator();
    if (generator == nullptr || !Generate(*generator, 1)) {
        state.SkipWithError("no 40-room level");
        return;
    }
    auto* surface = generator->Dungeon()->rootObject()->GetComponent<engine::NavMeshSurface>();
    for (auto _ : state)
        benchmark::DoNotOptimize(surface->BuildNavMesh());
    state.counters["tiles"] = static_cast<double>(generator->Dungeon()->tiles().size());
    engine::Runtime::Get().Reset();
}
BENCHMARK(BakeFortyRooms)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
