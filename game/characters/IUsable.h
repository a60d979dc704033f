/*
 * Declares the contract between a usable world object and the character using it: the object
 * exposes its trigger, its use duration and its current user, and is told when a use runs and when
 * it ends.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "game/characters/UsableUserState.h"
#include "game/core/ISceneObjectTransform.h"

namespace game {

class CharacterControl;

// A world object a character can use (a container, a workbench).
class IUsable : public ISceneObjectTransform {
public:
    virtual engine::SphereCollider* Collider() const = 0;
    virtual float UseDuration() const = 0;  // s
    virtual engine::GameObject* sceneObject() const = 0;
    virtual CharacterControl* CurrentUser() const = 0;
    // Takes a pointer so that null can release the object.
    virtual void SetCurrentUser(CharacterControl* user) = 0;
    virtual void UseEnd(CharacterControl& user) = 0;
    virtual void Use(CharacterControl& user) = 0;
    virtual bool RequiresFacing() const = 0;
    virtual void SetRequiresFacing(bool required) = 0;
    // The type is qualified because the method's own name hides it inside the class.
    virtual game::UsableUserState UsableUserState() const = 0;
    virtual void SetUsableUserState(const game::UsableUserState& state) = 0;
};

}  // namespace game
