/*
 * Filters the colliders that touch a trigger down to the player's torso and freezes the reported
 * position while the player is inside. OnEnter stores the position, transformSnapshot reads it and
 * OnExit clears it to zero.
 */
#include "game/characters/UnitTrigger.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/CharacterHitBox.h"

namespace game {

TransformSnapshot UnitTrigger::transformSnapshot() const {
    TransformSnapshot snapshot;
    // A zero vector stands for "nothing stored", so a squared length below 1e-10 (a length under
    // 1e-5) falls back to the live position.
    snapshot.position = m_fixedPosition.SqrMagnitude() < 1e-10f ? transform().position() : m_fixedPosition;
    return snapshot;
}

void UnitTrigger::Start() {
    m_started = true;
}

bool UnitTrigger::ValidateTarget(engine::Collider& other, CharacterControl*& character) {
    character = nullptr;
    // Before Start nothing is remembered, so a collider met too early can still be judged on a
    // later contact.
    if (!m_started || m_ignored.contains(other.GetInstanceID())) return false;
    const CharacterHitBox* box = other.GetComponent<CharacterHitBox>();
    CharacterControl* owner = box != nullptr ? box->Character.Get() : nullptr;
    if (owner != nullptr && box->HitPart == HitPart::Torso && owner->IsPlayer()) {
        character = owner;
        return true;
    }
    if (box != nullptr) {
        const engine::Collider* own = Collider();
        const engine::Collider* part = box->Collider.Get();
        if (own != nullptr && part != nullptr) engine::Physics::IgnoreCollision(*own, *part);
    }
    // The player's other hit boxes land here too, so one body is not accepted once per part.
    m_ignored.insert(other.GetInstanceID());
    return false;
}

void UnitTrigger::OnEnter(CharacterControl& /*character*/) {
    m_fixedPosition = transform().position();
}

void UnitTrigger::OnExit(CharacterControl& /*character*/) {
    m_fixedPosition = engine::Vector3::Zero();
}

}  // namespace game
