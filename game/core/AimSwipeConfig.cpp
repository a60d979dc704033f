/*
 * Turns time since a shot and distance to the target into 0..1 factors for the sway.
 */
#include "game/core/AimSwipeConfig.h"

#include "engine/math/Mathf.h"

namespace game {

float AimSwipeConfig::FadeAt(float secondsSinceShot) const {
    // Returning early also avoids dividing by zero; with a fade of 0.5, 0.25 seconds gives 0.5.
    if (!(AimSwipeFade > 0.0f)) return 1.0f;
    return engine::Mathf::Clamp01(secondsSinceShot / AimSwipeFade);
}

float AimSwipeConfig::DistanceFactor(float distance) const {
    if (!(AimSwipeDistance > 0.0f)) return 1.0f;
    return engine::Mathf::Clamp01(distance / AimSwipeDistance);
}

}  // namespace game
