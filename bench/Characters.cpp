// 64 characters (the player and 63 opponents) in the test level, ticked by their rosters for 1,000 frames
// with navigation (a new destination for each every two seconds) and animation on. Prints the median,
// mean and 95th-percentile frame cost, then the same run with parts switched off to show where the time
// goes. Run from the build tree; the content folder is found as the game finds it (SURVIVAL_CONTENT_DIR).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/assets/Blueprint.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderRegistration.h"
#include "game/characters/AIControl.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/CharactersRegistration.h"
#include "game/core/CoreRegistration.h"

namespace {

constexpr int kCharacters = 64;
constexpr int kFrames = 1000;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kTestLevelBuildIndex = 1;

struct Options {
    const char* name;
    bool animation = true;
    bool navigation = true;
    bool aggroSpheres = true;  // the AI children's sphere colliders stay in the physics world
};

struct Result {
    double median = 0, mean = 0, p95 = 0;  // ms per frame
};

// A point on one of the two floors of the test level.
engine::Vector3 RandomFloorPoint() {
    const bool far = engine::Random::Value() < 0.3f;
    return {engine::Random::Range(-7.0f, 7.0f), 0.0f,
            far ? engine::Random::Range(6.5f, 13.5f) : engine::Random::Range(-9.5f, 3.0f)};
}

Result Run(const Options& options) {
    engine::Runtime& runtime = engine::Runtime::Get();
    runtime.Reset();
    engine::Random::InitState(7);
    if (!engine::SceneManager::LoadSceneNow(kTestLevelBuildIndex)) {
        std::fprintf(stderr, "the test level could not be loaded\n");
        std::exit(1);
    }
    runtime.Step(kFrame);  // the bake and the player's and first opponent's placement
    const std::shared_ptr<engine::Blueprint> opponent =
        engine::Resources::Load<engine::Blueprint>("Blueprints/Characters/Opponent");
    for (int i = 2; i < kCharacters; ++i)
        opponent->Instantiate(RandomFloorPoint(), engine::Quaternion::Identity());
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
    std::vector<double> costs;
    costs.reserve(kFrames);
    for (int frame = 0; frame < kFrames; ++frame) {
        if (options.navigation && frame % 120 == 0) {
            for (game::CharacterControl* character : characters)
                if (game::AIControl* ai = character->AiControl.Get(); ai != nullptr && character->Flags.IsAI)
                    ai->SetDestination(RandomFloorPoint());
        }
        const auto start = std::chrono::steady_clock::now();
        runtime.Step(kFrame);
        costs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    if (characters.size() != static_cast<std::size_t>(kCharacters))
        std::fprintf(stderr, "expected %d characters, found %zu\n", kCharacters, characters.size());
    Result result;
    result.mean = std::accumulate(costs.begin(), costs.end(), 0.0) / static_cast<double>(costs.size());
    std::sort(costs.begin(), costs.end());
    result.median = costs[costs.size() / 2];
    result.p95 = costs[costs.size() * 95 / 100];
    runtime.Reset();
    return result;
}

}  // namespace

int main() {
    engine::RegisterPhysicsTypes();
    engine::RegisterNavigationTypes();
    engine::RegisterRenderTypes();
    engine::RegisterAudioTypes();
    game::RegisterCoreTypes();
    game::RegisterCharactersTypes();
    const Options runs[] = {
        {"all on", true, true, true},
        {"aggro spheres off", true, true, false},
        {"animation off", false, true, true},
        {"standing (no destinations)", true, false, true},
        {"standing, spheres off", true, false, false},
    };
    std::printf("%d characters, %d frames of %.4f s in the test level (goal: 1.0 ms median on one core)\n",
                kCharacters, kFrames, static_cast<double>(kFrame));
    for (const Options& options : runs) {
        const Result r = Run(options);
        std::printf("%-28s median %.3f ms  mean %.3f ms  p95 %.3f ms\n", options.name, r.median, r.mean,
                    r.p95);
    }
    return 0;
}
