#pragma once

#include "engine/math/Vector3.h"

namespace game {

// Where a scene object is, where it faces and how it moves, read at one moment (metres, unit forward, m/s).
struct TransformSnapshot {
    engine::Vector3 position;
    engine::Vector3 forward;
    engine::Vector3 velocity;
};

}  // namespace game
