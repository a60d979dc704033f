/*
 * Hashes impact requests by folding field hashes one after another into a seed.
 */
#include "game/effects/CollisionQueue.h"

#include <functional>

namespace game {

namespace {

void Combine(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

// Equal floats give equal hashes (0 and -0 alike).
std::size_t FloatHash(float value) {
    return std::hash<float>{}(value == 0.0f ? 0.0f : value);
}

}  // namespace

std::size_t CollisionQueueHash::operator()(const CollisionQueue& request) const {
    std::size_t seed = FloatHash(request.position.x);
    // Position y and the two kinds count only in operator==, so requests differing just there
    // share a hash and still stay distinct.
    Combine(seed, FloatHash(request.position.z));
    Combine(seed, FloatHash(request.magnitude));
    Combine(seed, std::hash<int>{}(request.frame));
    return seed;
}

}  // namespace game
