// Characters in the test level (the player and opponents), ticked by their rosters for 1,000 frames with
// navigation and animation on. The one-team runs give 63 opponents of one team a new destination every two
// seconds (between them they decide for themselves: they idle and wander); the fighting runs split 63 or
// 255 opponents into two hostile teams that find, choose and flee or chase each other on their own. Prints
// the median, mean and 95th-percentile frame cost of each run, one-team ones with parts switched off to show
// where the time goes, and the cost ratio of the two fighting runs. Every game type is named as the game
// names them, so the level's faction, damage and collision managers run and the characters carry the
// weapons their templates give: a fighting run deals damage and kills. The fight of 256 runs twice: in the
// one arena, four times as crowded as the fight of 64 (every character meets four times as many), and in four
// copies of the arena side by side with 64 in each, as crowded as the fight of 64; the ratio to 64 is given
// for both. Frame costs are given as wall time and as the process's CPU time, since the machine may be
// shared. Run from the build tree; the content folder is found as the game finds it (SURVIVAL_CONTENT_DIR).
// Arguments, when given, pick the runs whose names contain one of them (`bench_Characters fighting` runs the
// fighting ones only).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/assets/Blueprint.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderRegistration.h"
#include "engine/ui/UiSystem.h"
#include "game/characters/AIControl.h"
#include "game/characters/CharacterControl.h"
#include "game/level/LevelRegistration.h"

namespace {

constexpr int kCharacters = 64;
constexpr int kCrowd = 256;
constexpr int kFrames = 1000;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kTestLevelBuildIndex = 1;
constexpr float kArenaSpacing = 20.0f;  // between the centres of arena copies along x; the arena is 17 m wide

struct Options {
    const char* name;
    int characters = kCharacters;
    bool fighting = false;  // opponents of two hostile teams, no scripted destinations
    bool animation = true;
    bool navigation = true;
    bool aggroSpheres = true;  // the AI children's sphere colliders stay in the physics world
    int arenas = 1;  // copies of the test level's floors and walls side by side, the characters shared out
};

struct Costs {
    double median = 0, mean = 0, p95 = 0;  // ms per frame
};

struct Result {
    Costs wall, cpu;
    int deaths = 0;
    double healthLost = 0;  // by every character together, the dead counting their full health
};

Costs Summarize(std::vector<double> costs) {
    Costs result;
    result.mean = std::accumulate(costs.begin(), costs.end(), 0.0) / static_cast<double>(costs.size());
    std::sort(costs.begin(), costs.end());
    result.median = costs[costs.size() / 2];
    result.p95 = costs[costs.size() * 95 / 100];
    return result;
}

// A point on one of the two floors of the test level, or of its copy number `arena`.
engine::Vector3 RandomFloorPoint(int arena = 0) {
    const bool far = engine::Random::Value() < 0.3f;
    return {static_cast<float>(arena) * kArenaSpacing + engine::Random::Range(-7.0f, 7.0f), 0.0f,
            far ? engine::Random::Range(6.5f, 13.5f) : engine::Random::Range(-9.5f, 3.0f)};
}

// Copies of the level's geometry (its floors, walls and navigation surface) and of its gap link, each
// kArenaSpacing further along x, before the first frame bakes them.
void AddArenas(int arenas) {
    for (const char* name : {"Geometry", "GapJump"}) {
        const engine::GameObject* original = engine::GameObject::Find(name);
        if (original == nullptr) {
            std::fprintf(stderr, "the test level has no '%s' to copy\n", name);
            std::exit(1);
        }
        const engine::Vector3 origin = original->transform().position();
        for (int arena = 1; arena < arenas; ++arena)
            engine::Object::Instantiate(*original,
                                        origin + engine::Vector3(arena * kArenaSpacing, 0.0f, 0.0f),
                                        original->transform().rotation());
    }
}

Result Run(const Options& options) {
    engine::Runtime& runtime = engine::Runtime::Get();
    runtime.Reset();
    engine::Random::InitState(7);
    if (!engine::SceneManager::LoadSceneNow(kTestLevelBuildIndex)) {
        std::fprintf(stderr, "the test level could not be loaded\n");
        std::exit(1);
    }
    AddArenas(options.arenas);
    runtime.Step(kFrame);  // the bake and the player's and first opponent's placement
    const std::shared_ptr<engine::Blueprint> opponent =
        engine::Resources::Load<engine::Blueprint>("Blueprints/Characters/Opponent");
    for (int i = 2; i < options.characters; ++i) {
        // The player and the level's own opponent stand in the first arena: it takes two fewer.
        const int arena = i * options.arenas / options.characters;
        engine::GameObject* object =
            opponent->Instantiate(RandomFloorPoint(arena), engine::Quaternion::Identity());
        if (options.fighting)
            if (game::CharacterControl* character = object->GetComponentInChildren<game::CharacterControl>())
                character->StaticFields.Team = 1 + i % 2;
    }
    runtime.Step(kFrame);

    std::vector<game::CharacterControl*> characters;
    engine::Object::FindObjectsOfType(characters, false);
    for (game::CharacterControl* character : characters) {
        character->SyncNavmeshAgent();
        if (!options.animation)
            if (engine::Animator* animator = character->Animator()) animator->SetEnabled(false);
        if (!options.aggroSpheres)
            if (game::AIControl* ai = character->AiControl.Get(); ai != nullptr && ai->SelfCollider)
                ai->SelfCollider->SetEnabled(false);
    }
    std::vector<engine::Handle<game::CharacterControl>> handles(characters.begin(), characters.end());
    std::vector<double> wall, cpu;
    wall.reserve(kFrames);
    cpu.reserve(kFrames);
    for (int frame = 0; frame < kFrames; ++frame) {
        if (options.navigation && !options.fighting && frame % 120 == 0) {
            for (game::CharacterControl* character : characters)
                if (game::AIControl* ai = character->AiControl.Get(); ai != nullptr && character->Flags.IsAI)
                    ai->SetDestination(RandomFloorPoint());
        }
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        runtime.Step(kFrame);
        const std::clock_t cpuEnd = std::clock();
        wall.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        cpu.push_back(1000.0 * static_cast<double>(cpuEnd - cpuStart) / CLOCKS_PER_SEC);
    }
    if (characters.size() != static_cast<std::size_t>(options.characters))
        std::fprintf(stderr, "expected %d characters, found %zu\n", options.characters, characters.size());
    Result result{Summarize(std::move(wall)), Summarize(std::move(cpu))};
    for (const engine::Handle<game::CharacterControl>& handle : handles) {
        const game::CharacterControl* character = handle.Get();
        if (character == nullptr || character->IsDead()) {
            ++result.deaths;
            if (character == nullptr) continue;
        }
        result.healthLost += std::clamp(character->StaticFields.MaxHealth - character->StaticFields.Health,
                                        0.0f, character->StaticFields.MaxHealth);
    }
    runtime.Reset();
    return result;
}

bool Picked(const char* name, int argc, char** argv) {
    if (argc < 2) return true;
    for (int i = 1; i < argc; ++i)
        if (std::strstr(name, argv[i]) != nullptr) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    engine::RegisterPhysicsTypes();
    engine::RegisterNavigationTypes();
    engine::RegisterRenderTypes();
    engine::RegisterAudioTypes();
    engine::UiSystem::Install();
    game::RegisterGameTypes();
    const Options runs[] = {
        {"one team, all on"},
        {"one team, aggro spheres off", kCharacters, false, true, true, false},
        {"one team, animation off", kCharacters, false, false, true, true},
        {"one team, no destinations", kCharacters, false, true, false, true},
        {"one team, no dest., spheres off", kCharacters, false, true, false, false},
        {"fighting, 64", kCharacters, true},
        {"fighting, 256", kCrowd, true},
        {"fighting, 256, four arenas", kCrowd, true, true, true, true, 4},
        {"fighting, 256, spheres off", kCrowd, true, true, true, false},
    };
    std::printf("%d frames of %.4f s in the test level (goal: 1.0 ms median for 64 on one core)\n", kFrames,
                static_cast<double>(kFrame));
    const Result* fighting64 = nullptr;
    std::vector<std::pair<const Options*, Result>> done;
    done.reserve(std::size(runs));
    for (const Options& options : runs) {
        if (!Picked(options.name, argc, argv)) continue;
        const Result& r = done.emplace_back(&options, Run(options)).second;
        std::printf(
            "%-30s %3d characters  median %.3f ms  mean %.3f ms  p95 %.3f ms  | CPU median %.3f ms  "
            "mean %.3f ms  p95 %.3f ms  | %d dead, %.0f health lost\n",
            options.name, options.characters, r.wall.median, r.wall.mean, r.wall.p95, r.cpu.median,
            r.cpu.mean, r.cpu.p95, r.deaths, r.healthLost);
        if (options.fighting && options.characters == kCharacters) fighting64 = &r;
    }
    for (const auto& [options, r] : done) {
        if (fighting64 == nullptr || !options->fighting || !options->aggroSpheres ||
            options->characters != kCrowd)
            continue;
        std::printf("%s / fighting, 64: median ratio %.2f, CPU %.2f (goal: at most 4.5)\n", options->name,
                    r.wall.median / fighting64->wall.median, r.cpu.median / fighting64->cpu.median);
    }
    return 0;
}
