/*
 * Compares two points by distance to Target; at distances 2 and 5 the result is -1, or 1 when
 * IsDescending.
 */
#include "game/core/DistanceComparer.h"

namespace game {

namespace {

int ThreeWay(float a, float b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

int DistanceComparer::Compare(const engine::Vector3& a, const engine::Vector3& b) const {
    const float toA = engine::Vector3::Distance(a, Target);
    const float toB = engine::Vector3::Distance(b, Target);
    return IsDescending ? ThreeWay(toB, toA) : ThreeWay(toA, toB);
}

}  // namespace game
