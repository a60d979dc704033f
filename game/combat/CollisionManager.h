#pragma once

#include <array>
#include <unordered_map>

#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "game/core/ComponentSingleton.h"

namespace game {

class AIControl;
class CharacterControl;
class CharacterHitBox;

// The scene's collision service: builds the shared layer masks at start and owns the one result buffer of
// the overlap queries that must not allocate (alarm, detonation, placement). One query at a time; its
// results stay valid until the next query, and a query touching more colliders sees only the first
// kColliderCapacity.
class CollisionManager final : public ComponentSingleton<CollisionManager> {
public:
    static constexpr int kColliderCapacity = 250;
    static constexpr int kCacheCapacity = 500;

    std::array<engine::Collider*, kColliderCapacity> Colliders{};
    // Collider instance id to the AI component found on its body's object.
    std::unordered_map<int, engine::Handle<AIControl>> ColliderAiCache;

    // Clear, then the layer masks.
    void Awake() override;

    // Empties the caches (and the weapons' last swings) for the next zone.
    void Clear();
    // The hit box on the collider's object, or nullptr.
    static CharacterHitBox* GetHitBoxFromCollider(const engine::Collider& collider);
    // The character of the AI component on the collider's body's object: nullptr for a trigger, a collider
    // without a body, or a body whose object has no AI component (or one not bound to a character).
    CharacterControl* GetCharFromHiddenCollider(const engine::Collider& collider);
};

}  // namespace game
