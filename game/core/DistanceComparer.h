#pragma once

#include "engine/math/Vector3.h"

namespace game {

// Orders points by their distance to Target: nearest first, or farthest first when IsDescending.
class DistanceComparer {
public:
    engine::Vector3 Target;
    bool IsDescending = false;

    explicit DistanceComparer(const engine::Vector3& target) : Target(target) {}

    // -1, 0 or 1.
    int Compare(const engine::Vector3& a, const engine::Vector3& b) const;
};

}  // namespace game
