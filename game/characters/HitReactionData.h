#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace game {

// The last hit a character took, fed to its hit reaction.
struct HitReactionData {
    engine::Handle<engine::Collider> Collider;
    engine::Vector3 Force;
    engine::Vector3 Point;
};

}  // namespace game
