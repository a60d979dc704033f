#pragma once

#include "game/core/TransformSnapshot.h"

namespace game {

// Anything in the world that can say where it stands: characters, triggers, usable objects, anchors.
class ISceneObjectTransform {
public:
    virtual ~ISceneObjectTransform() = default;
    virtual TransformSnapshot transformSnapshot() const = 0;
};

}  // namespace game
