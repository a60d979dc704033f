#pragma once

#include <unordered_set>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "game/characters/ISceneObjectTransformWithCollder.h"

namespace game {

class CharacterControl;

// A trigger volume that only the player counts for. Any other collider that touches it is remembered and
// ignored from then on (a character's hit box also stops colliding with the trigger). While the player is
// inside, the trigger reports the position it had when the player entered.
class UnitTrigger : public engine::Behaviour, public ISceneObjectTransformWithCollder {
public:
    engine::GameObject* sceneObject() const override { return &gameObject(); }
    TransformSnapshot transformSnapshot() const override;

    void Start() override;

    // The player's torso hit box is a target (its character in `character`); anything else is not, and is
    // not looked at again.
    bool ValidateTarget(engine::Collider& other, CharacterControl*& character);
    bool IsStarted() const { return m_started; }

    virtual void OnEnter(CharacterControl& character);
    virtual void OnStay(CharacterControl& /*character*/) {}
    virtual void OnExit(CharacterControl& character);

private:
    bool m_started = false;
    std::unordered_set<int> m_ignored;  // instance ids of colliders that are not the player
    engine::Vector3 m_fixedPosition;    // zero while nobody is inside
};

}  // namespace game
