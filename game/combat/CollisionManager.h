#pragma once

#include <array>

#include "engine/physics/Collider.h"
#include "game/core/ComponentSingleton.h"

namespace game {

// The scene's collision service: builds the shared layer masks at start and owns the one result buffer of
// the overlap queries that must not allocate (alarm, detonation, placement). One query at a time; its
// results stay valid until the next query, and a query touching more colliders sees only the first
// kColliderCapacity.
class CollisionManager final : public ComponentSingleton<CollisionManager> {
public:
    static constexpr int kColliderCapacity = 250;

    std::array<engine::Collider*, kColliderCapacity> Colliders{};

    void Awake() override;
};

}  // namespace game
