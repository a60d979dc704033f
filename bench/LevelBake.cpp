// A 40-room level from the content's ruins flow: its generation through the frames plus the navigation
// rebake; the same with the level populated (the ruins area's encounter drawn for each seed, the tiles'
// spawners sampling the baked mesh and creating the characters); and the engine's bake of that level alone
// (one surface over every tile).
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/assets/Blueprint.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderRegistration.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/CharactersRegistration.h"
#include "game/combat/CombatRegistration.h"
#include "game/core/CoreRegistration.h"
#include "game/core/Provider.h"
#include "game/world/AreaTemplate.h"
#include "game/world/EncounterGenerator.h"
#include "game/world/ISpawnLevel.h"
#include "game/world/LevelGenerator.h"
#include "game/world/WorldRegistration.h"
#include "platform/dungeon/DungeonRegistration.h"

#include "bench/MeshChecksum.h"

namespace {

// Generates levels from game content and times generation, navigation bake and population in three
// combinations. MakeGenerator registers the types before it instantiates the blueprint, then
// replaces the flow and sets the tiles per frame to 0; it returns null when the object or its
// dungeon generator is absent. Generate runs one seed to its end by stepping the shared Runtime,
// and the benches build on these two helpers. The populated bench also supplies a PopulatedLevel,
// through which spawners read the encounter and the generator.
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

// Sets the seed before starting, then steps until the generator stops. The limit of 100 frames
// keeps a stuck generation from hanging the bench; both that case and a failed generation return
// false, because only the Complete status counts.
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
            // SkipWithError does not leave the loop by itself, so the break has to follow it.
            state.SkipWithError("the generation failed");
            break;
        }
        // The bake is called directly and inside the timing, so this result is generation plus
        // bake. The seed moves on each time, which makes it an average over different levels.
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

// One level, from seed 1, is generated before the loop, and the same geometry is baked again in
// every iteration. Generation therefore stays out of the time.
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
    // The label carries a hash of the last baked mesh. Since the seed is fixed, two runs with
    // different labels baked different meshes, even where their times agree.
    state.SetLabel("mesh " + std::to_string(bench::MeshChecksum(surface->navMeshData())));
    engine::Runtime::Get().Reset();
}
// The level as the tiles' spawners see it: the encounter of the place, no saved place, the generator.
class PopulatedLevel final : public engine::Behaviour, public game::ISpawnLevel {
public:
    // Makes this object the level that Provider hands out, so it has to exist before the first
    // generation creates anything that asks for one.
    void Awake() override { game::Provider<game::ISpawnLevel>::Set(*this); }

    const game::ZoneEncounter& SpawnEncounter() const override { return encounter; }
    const game::Location* SpawnLocation() const override { return nullptr; }
    platform::DungeonGenerator* SpawnGenerator() const override { return generator.Get(); }
    void AddUnparentedObject(engine::GameObject& object) override { unparented.emplace_back(&object); }

    // Overwritten before every generation. SpawnEncounter returns a reference to this field, so a
    // reader sees the current draw and not a copy of an earlier one.
    game::ZoneEncounter encounter;
    engine::Handle<platform::DungeonGenerator> generator;
    std::vector<engine::Handle<engine::GameObject>> unparented;
};

// The characters of the last population, destroyed at the end of the next frame.
int DestroyCharacters() {
    std::vector<game::CharacterControl*> characters;
    engine::Object::FindObjectsOfType(characters, true);
    // The whole hierarchy goes, from the root down, not just the object holding the component. The
    // returned number counts character components, so two under one root would count as two.
    for (game::CharacterControl* character : characters)
        engine::Object::Destroy(&character->transform().root().gameObject());
    return static_cast<int>(characters.size());
}

// The timed part covers drawing the encounter, generating, baking and spawning; counting and
// clearing up are paused. The extra types are registered before the area is loaded and the
// generator is created.
void GenerateBakeAndPopulateFortyRooms(benchmark::State& state) {
    engine::Runtime::Get().Reset();
    engine::RegisterAudioTypes();
    game::RegisterCoreTypes();
    game::RegisterCharactersTypes();
    game::RegisterCombatTypes();
    const auto area = engine::Resources::Load<game::AreaTemplate>("Areas/Forest");
    game::LevelGenerator* generator = MakeGenerator();
    if (generator == nullptr || area == nullptr) {
        state.SkipWithError("no level generator or no ruins area in the content");
        return;
    }
    auto* level = engine::GameObject::Create("Level")->AddComponent<PopulatedLevel>();
    level->generator = generator->Dungeon();
    // Baked before the spawners hear of the completion, as the level controller does.
    generator->Dungeon()->SubscribeStatus(
        [generator](platform::DungeonGenerator&, platform::GenerationStatus status) {
            // Runs from inside the frames that Generate steps, so the loop below needs no bake
            // call of its own. The captured pointer must stay valid for as long as the
            // subscription can fire.
            if (status == platform::GenerationStatus::Complete) generator->GenerateNavmesh();
        });
    int seed = 1;
    double tiles = 0, characters = 0;
    for (auto _ : state) {
        // The encounter uses the seed before Generate's argument increments it, so encounter and
        // level share a number: 1 and 1, then 2 and 2. It must be stored before Generate, because
        // spawning happens during that call.
        level->encounter = game::EncounterGenerator().GenerateRandom(
            area.get(), std::make_shared<engine::SeededRandom>(seed));
        if (!Generate(*generator, seed++)) {
            state.SkipWithError("the generation failed");
            break;
        }
        state.PauseTiming();
        tiles += static_cast<double>(generator->Dungeon()->tiles().size());
        characters += DestroyCharacters();
        // Destruction takes effect in a frame, so this untimed step removes the old characters
        // before the next iteration spawns its own. Without it they would still be there when the
        // next generation starts.
        engine::Runtime::Get().Step(1.0f / 60.0f);
        state.ResumeTiming();
    }
    state.counters["tiles"] = tiles / static_cast<double>(state.iterations());
    state.counters["characters"] = characters / static_cast<double>(state.iterations());
    engine::Runtime::Get().Reset();
}
BENCHMARK(GenerateBakeAndPopulateFortyRooms)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

BENCHMARK(BakeFortyRooms)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
