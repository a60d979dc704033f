#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/ISceneObjectTransform.h"

namespace game {

// A scene object on offer to a character (a usable object, an interaction trigger), with its collider.
class ISceneObjectTransformWithCollder : public ISceneObjectTransform {
public:
    virtual engine::Collider* Collider() const = 0;
    virtual engine::GameObject* sceneObject() const = 0;
};

}  // namespace game
