#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace game {

// The values that made a generated navigation link, kept on the link's object for inspection.
class NavLinkDebugRecord final : public engine::Behaviour {
public:
    engine::Vector3 midpoint;     // of the edge
    engine::Vector3 normal;       // of the edge, away from the walkable side
    engine::Vector3 top;          // where the downward probe started
    engine::Vector3 bottom;       // where it would have ended
    engine::Vector3 raisedStart;  // midpoint raised by the agent height
    engine::Vector3 raisedEnd;    // landing raised by the agent height
    engine::Vector3 landing;      // on the navigation mesh
    engine::Vector3 physicsHit;   // where the probe met ground
};

}  // namespace game
