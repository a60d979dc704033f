/*
 * Finds the character or hit box behind a collider, and remembers the AI component found for each
 * collider id so that repeated hits avoid the component search.
 */
#include "game/combat/CollisionManager.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/AIControl.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/CharacterHitBox.h"
#include "game/combat/CastIds.h"

namespace game {

void CollisionManager::Awake() {
    Clear();
}

void CollisionManager::Clear() {
    // Assigning an empty map drops the old entries; reserving again makes room for the usual
    // number without rehashing.
    ColliderAiCache = {};
    ColliderAiCache.reserve(kCacheCapacity);
    CastIds::ForgetSwings();
}

CharacterHitBox* CollisionManager::GetHitBoxFromCollider(const engine::Collider& collider) {
    return collider.GetComponent<CharacterHitBox>();
}

CharacterControl* CollisionManager::GetCharFromHiddenCollider(const engine::Collider& collider) {
    if (collider.isTrigger()) return nullptr;
    const engine::Rigidbody* body = collider.attachedRigidbody();
    if (body == nullptr) return nullptr;
    const int id = collider.GetInstanceID();
    const auto cached = ColliderAiCache.find(id);
    AIControl* ai = cached != ColliderAiCache.end() ? cached->second.Get() : nullptr;
    // Reached for an unknown collider and for a cached component that is gone. Failures are not
    // cached, so such colliders are searched each time.
    if (ai == nullptr) {
        ai = body->GetComponent<AIControl>();
        if (ai == nullptr) return nullptr;
        ColliderAiCache[id] = ai;
    }
    return ai->CharacterControl.Get();
}

}  // namespace game
