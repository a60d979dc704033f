/*
 * Draws the player's random start point from the collider box found at Awake; without a collider
 * the box has no size, so the sample is the marker's own position.
 */
#include "game/world/PlayerStartBoundsPositon.h"

#include "engine/core/Transform.h"
#include "engine/math/Random.h"

namespace game {

void PlayerStartBoundsPositon::Awake() {
    m_box = GetComponent<engine::BoxCollider>();
}

engine::Bounds PlayerStartBoundsPositon::Bounds() const {
    if (const engine::BoxCollider* box = m_box.Get()) return box->bounds();
    return engine::Bounds(transform().position(), engine::Vector3());
}

engine::Vector3 PlayerStartBoundsPositon::SamplePosition() const {
    const engine::Bounds bounds = Bounds();
    const engine::Vector3 min = bounds.min();
    const engine::Vector3 max = bounds.max();
    // Separate statements fix the order in which the shared random sequence is used.
    const float x = engine::Random::Range(min.x, max.x);
    const float y = engine::Random::Range(min.y, max.y);
    const float z = engine::Random::Range(min.z, max.z);
    return {x, y, z};
}

}  // namespace game
