#pragma once

#include <optional>

namespace app {

// Seeds the run's randomness. With `seed` (--seed) the engine random starts from it and GUIDs are drawn from
// the engine random too, so the whole run repeats. Without it the engine random starts from a seed drawn
// from the system's entropy source, and GUIDs come from that source. Returns the engine random's seed.
int SeedRandomness(std::optional<int> seed);

}  // namespace app
