/*
 * Reaches a hit's transform through its collider and orders hits for sorting.
 */
#include "engine/physics/RaycastHit.h"

#include <tuple>

#include "engine/physics/Collider.h"

namespace engine {

Transform* RaycastHit::transform() const {
    return collider != nullptr ? &collider->transform() : nullptr;
}

bool RaycastHitComparer::operator()(const RaycastHit& a, const RaycastHit& b) const {
    // Ties fall through: at equal distance, id 5 comes before id 9.
    return std::tie(a.distance, a.colliderId, a.triangleIndex) <
           std::tie(b.distance, b.colliderId, b.triangleIndex);
}

}  // namespace engine
