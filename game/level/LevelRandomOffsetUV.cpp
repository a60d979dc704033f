/*
 * Shifts the textures of a ground material whenever the level's session seed changes, by comparing
 * the seeds on each update.
 */
#include "game/level/LevelRandomOffsetUV.h"

#include <cmath>

#include "engine/core/Log.h"
#include "game/level/LevelController.h"

namespace game {

void LevelRandomOffsetUV::Start() {
    selfRenderer = GetComponent<engine::Renderer>();
    if (!selfRenderer)
        engine::Log::Error("'{}' LevelRandomOffsetUV: no renderer on the object", gameObject().name());
}

void LevelRandomOffsetUV::Update() {
    const LevelController* level = LevelController::Instance();
    engine::Renderer* renderer = selfRenderer.Get();
    if (level == nullptr || renderer == nullptr) return;
    const float seed = static_cast<float>(level->SessionSeed);
    // Seed starts at 0, so a session seed of 0 leaves the material's own offsets.
    if (Seed == seed) return;
    engine::Material* material = renderer->material();
    if (material == nullptr) return;
    // Stored only once a material exists, so until then each update tries again. Seed 2 gives
    // about (-0.91, 0.42) for the main texture and (0.91, -0.42) for the detail.
    Seed = seed;
    const float s = std::sin(seed);
    const float c = std::cos(seed);
    material->SetTextureOffset("_MainTex", {-s, -c});
    material->SetTextureOffset("_DetailAlbedoMap", {s, c});
}

}  // namespace game
