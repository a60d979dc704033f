/*
 * Sets the engine random's state and the GUID source together, so the two always match the way the
 * seed was obtained.
 */
#include "app/RandomSeed.h"

#include <random>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "game/core/Guid.h"

namespace app {

int SeedRandomness(std::optional<int> seed) {
    // Tests for presence, not value, so a seed of 0 counts as given.
    if (seed) {
        game::Guid::SetSource(game::Guid::Source::EngineRandom);
        engine::Random::InitState(*seed);
        return *seed;
    }
    std::random_device entropy;
    const int drawn = static_cast<int>(entropy());
    game::Guid::SetSource(game::Guid::Source::Entropy);
    engine::Random::InitState(drawn);
    engine::Log::Info("engine random seeded with {} from the system's entropy (--seed {} repeats the run)",
                      drawn, drawn);
    return drawn;
}

}  // namespace app
